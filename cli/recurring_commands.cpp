// Recurring item commands: add, list, the due occurrences, approve, process.
#include "cli/commands.h"
#include "recurring/recurrence_rules.h"
#include "recurring/schedule_list.h"
#include "store/data_module.h"

namespace cli {
namespace {

// One output line; tabs and line breaks inside a value would split it.
int ParseScheduleName(const QString& name) {
  // Names match without regard to letter case. A name's position in RecurrenceNames is turned into
  // the stored type by ScheduleIndexToType, so the list position and the stored value may differ.
  const QStringList names = RecurrenceNames();
  for (int i = 0; i < names.size(); ++i)
    if (names[i].compare(name, Qt::CaseInsensitive) == 0) return ScheduleIndexToType(i);
  throw CliError(QStringLiteral("--schedule takes one of: ") + names.join(QStringLiteral(", ")), kUsage);
}

// Only the exact lower-case words are accepted.
int ParseKind(const QString& kind) {
  if (kind == QLatin1String("expense")) return kKindExpense;
  if (kind == QLatin1String("income")) return kKindIncome;
  throw CliError(QStringLiteral("--kind takes expense or income"), kUsage);
}

// The --item option: the id of an existing recurring item, or 0 when absent.
int ItemOption(Tdm& dm, const Args& args) {
  // 0 stands for "no item" and is passed on as it is by the due and approve commands.
  if (!args.Has(QStringLiteral("item"))) return 0;
  bool ok = false;
  const int atid = args.Option(QStringLiteral("item")).toInt(&ok);
  // Non-numeric, zero and negative values are usage errors. Since atid is a parsed integer, only
  // digits reach the query below.
  if (!ok || atid <= 0) throw CliError(QStringLiteral("--item takes a recurring item id"), kUsage);
  // A well-formed id with no schedule row is a plain failure with exit code 1, not a usage error.
  if (dm.QueryValue(QStringLiteral("SELECT count(*) from schedule where atid=") + QString::number(atid)).toInt() == 0)
    throw CliError(QStringLiteral("no such recurring item: ") + QString::number(atid));
  return atid;
}

// Positions are 0-based indexes into the due list. Repeats collapse in the set, and an empty part
// such as in "1,,2" is a usage error. With an empty due list, every --skip is rejected.
QSet<int> SkippedPositions(const Args& args, int count) {
  QSet<int> skipped;
  if (!args.Has(QStringLiteral("skip"))) return skipped;
  for (const QString& part : args.Option(QStringLiteral("skip")).split(QLatin1Char(','))) {
    bool ok = false;
    const int position = part.trimmed().toInt(&ok);
    if (!ok || position < 0 || position >= count)
      throw CliError(QStringLiteral("--skip takes positions 0 to %1 of the due list").arg(count - 1), kUsage);
    skipped.insert(position);
  }
  return skipped;
}

void PrintIds(const QList<int>& ids) {
  for (int id : ids) Out() << id << '\n';
}

}  // namespace

int CmdRecurringAdd(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  TSchedule item;
  item.tdate = ParseIsoDate(args.Required(QStringLiteral("start")), QStringLiteral("start"));
  item.stype = ParseScheduleName(args.Required(QStringLiteral("schedule")));
  item.typeid_ = ParseKind(args.Required(QStringLiteral("kind")));
  const double amount = ParseAmount(args.Required(QStringLiteral("amount")));
  (item.typeid_ == kKindIncome ? item.inflow : item.outflow) = amount;
  // The category option is resolved to a position within the kind's categories, and that position
  // is then mapped to a category id.
  item.catid = dm->CategoryIdAt(item.typeid_, CategoryPosition(*dm, item.typeid_, args.Option(QStringLiteral("category"))));
  item.notes = args.Option(QStringLiteral("notes"));
  if (args.Has(QStringLiteral("end"))) item.tend = ParseIsoDate(args.Option(QStringLiteral("end")), QStringLiteral("end"));
  item.hold = args.Has(QStringLiteral("hold"));
  // The recurring list is refreshed before AddSchedule runs. The id printed afterwards is the
  // item's tid once the add has returned.
  dm->RefreshRecurringList();
  if (!dm->AddSchedule(&item)) throw CliError(QStringLiteral("the recurring item could not be stored"));
  Out() << item.tid << '\n';
  return kSuccess;
}

int CmdRecurringList(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  dm->RefreshRecurringList();
  jet::Dataset& list = dm->quSchedule();
  // The dataset is walked from First to Eof. The next date is blank unless ShowsNextDate allows
  // it, and the end date is blank when tend is empty.
  for (list.First(); !list.Eof(); list.Next()) {
    const TScheduleListRow row = ReadScheduleListRow(list);
    PrintLine({QString::number(row.atid), ScheduleKindText(row.typeid_), row.name, ScheduleTypeText(row, dm->ScheduleNames),
               ShowsNextDate(row) ? DateToIso(*row.tnext) : QString(), row.tend ? DateToIso(*row.tend) : QString(),
               MachineAmount(row.inflow), MachineAmount(row.outflow), QString::number(row.hold), row.notes});
  }
  return kSuccess;
}

int CmdRecurringDue(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  // Each occurrence is one line: schedule type name, date, category name, inflow, outflow and
  // notes.
  const TOccurrenceList due = dm->DueOccurrences(ItemOption(*dm, args));
  for (const auto& occurrence : due)
    PrintLine({dm->ScheduleTypeName(occurrence->stype), DateToIso(occurrence->tdate), dm->CategoryName(ckAll, occurrence->catid),
               MachineAmount(occurrence->inflow), MachineAmount(occurrence->outflow), occurrence->notes});
  return kSuccess;
}

int CmdRecurringApprove(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  const TOccurrenceList due = dm->DueOccurrences(ItemOption(*dm, args));
  // The skip positions are checked against the size of the same due list that is approved, so each
  // position names one of its occurrences.
  PrintIds(dm->ApproveOccurrences(due, SkippedPositions(args, int(due.size()))));
  return kSuccess;
}

int CmdRecurringProcess(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  const int atid = ItemOption(*dm, args);
  // Processing needs a specific item, so a missing --item is a usage error here even though
  // ItemOption allows it.
  if (atid == 0) throw CliError(QStringLiteral("missing --item"), kUsage);
  dm->RefreshRecurringList(atid);

  // The approval is confirmed with every occurrence ticked.
  QList<int> approved;
  // The approval dialog is replaced by a callback that approves the item's due occurrences. It
  // keeps the new ids and returns the last one, or 0 when none was approved.
  dm->Dialogs.ExecuteApproveDialog = [&](int item) {
    approved = dm->ApproveOccurrences(dm->DueOccurrences(item));
    return approved.isEmpty() ? 0 : approved.last();
  };
  const TProcessResult result = args.Has(QStringLiteral("as-today")) ? dm->ProcessSelectedItemAsToday() : dm->ProcessSelectedItem();
  // Prints the approved ids when the approval callback stored any. Otherwise it prints result.tid
  // when that is positive, and nothing otherwise.
  PrintIds(!approved.isEmpty() ? approved : (result.tid > 0 ? QList<int>{result.tid} : QList<int>{}));
  return kSuccess;
}

}  // namespace cli
