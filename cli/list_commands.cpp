// The transaction list as the window shows it: one month or one day,
// searched and sorted by the same code.
#include "cli/commands.h"
#include "store/data_module.h"

namespace cli {
namespace {

// A parsed --sort value: a field name plus its direction, which is ascending by default.
struct ListSort {
  QString field;
  bool descending = false;
};

// "name" or "name:asc" sorts ascending and "name:desc" descending. Everything after the first
// colon counts as the direction, so "name:desc:x" is rejected, as is "name:up".
ListSort ParseSort(const QString& text) {
  ListSort sort;
  sort.field = text.section(QLatin1Char(':'), 0, 0);
  const QString direction = text.section(QLatin1Char(':'), 1);
  if (!direction.isEmpty() && direction != QLatin1String("desc") && direction != QLatin1String("asc"))
    throw CliError(QStringLiteral("--sort takes FIELD or FIELD:desc"), kUsage);
  sort.descending = direction == QLatin1String("desc");
  if (!IsTransactionField(sort.field))
    throw CliError(QStringLiteral("--sort takes one of tdate, name, notes, inflow, outflow, tid, atid, catid, typeid, reference, account"),
                   kUsage);
  return sort;
}

void SetPeriod(Tdm& dm, const Args& args) {
  // The month sets the period first. --day then narrows it to one day, but only when MonthKey
  // shows that the day lies in that month.
  const double month = ParseIsoMonth(args.Required(QStringLiteral("month")), QStringLiteral("month"));
  dm.SetMonthPeriod(month);
  if (!args.Has(QStringLiteral("day"))) return;
  const double day = ParseIsoDate(args.Option(QStringLiteral("day")), QStringLiteral("day"));
  if (MonthKey(day) != MonthKey(month)) throw CliError(QStringLiteral("--day must lie in --month"), kUsage);
  dm.SetDayPeriod(day);
}

}  // namespace

int CmdList(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  SetPeriod(*dm, args);
  if (args.Has(QStringLiteral("sort"))) {
    const ListSort sort = ParseSort(args.Option(QStringLiteral("sort")));
    // The sort and the search text are both set before the refresh below, so the rows read
    // afterwards reflect both.
    dm->SortTransactionList(UserSortFields(sort.field), sort.descending);
  }
  dm->SetSearchText(ssTransactions, args.Option(QStringLiteral("search")));
  dm->RefreshTransactionList(0);
  const TTransactionList& list = dm->tmTransactions;
  for (int i = 0; i < list.RecordCount(); ++i) {
    const TTransactionRow& row = list.Row(i);
    PrintLine({QString::number(row.tid), DateToIso(row.tdate), row.name, row.notes, MachineAmount(row.inflow),
               MachineAmount(row.outflow), QString::number(row.typeid_), QString::number(row.atid), row.reference});
  }
  return kSuccess;
}

}  // namespace cli
