// Turning recurring items into transactions: which occurrences are due, how
// an approved occurrence is stored and moves its item on, and what Process
// and Process as Today do with the current item.
#include <algorithm>

#include "recurring/recurrence_rules.h"
#include "store/data_module.h"

namespace {

std::unique_ptr<TTransaction> MakeOccurrence(jet::Dataset& row, int atid, int stype, TDateTime date) {
  auto occurrence = std::make_unique<TTransaction>();
  occurrence->tdate = date;
  occurrence->inflow = row.AsFloat(QStringLiteral("inflow"));
  occurrence->outflow = row.AsFloat(QStringLiteral("outflow"));
  occurrence->catid = row.AsInteger(QStringLiteral("catid"));
  occurrence->typeid_ = row.AsInteger(QStringLiteral("typeid"));
  occurrence->notes = row.AsString(QStringLiteral("notes"));
  occurrence->atid = atid;
  occurrence->stype = stype;
  return occurrence;
}

bool OnOrBeforeEnd(TDateTime date, TDateTime end) { return end == 0 || WholeDay(date) <= WholeDay(end); }

// The date a held item moves on to when its occurrence is booked now: none
// when it is not due yet, past its end, or its code has no next date.
std::optional<TDateTime> HeldItemNextDate(const TSchedule& item) {
  if (WholeDay(item.tdate) > Today() || !OnOrBeforeEnd(item.tdate, item.tend)) return std::nullopt;
  return NextOccurrence(item.stype, item.tdate);
}

}  // namespace

int Tdm::CollectItemOccurrences(jet::Dataset* table, int atid, const TOccurrenceCallback& callback) {
  const bool onItem = !table->Eof() && table->AsInteger(QStringLiteral("atid")) == atid;
  if (!onItem && !table->Locate(QStringLiteral("atid"), atid)) return 0;
  const int stype = table->AsInteger(QStringLiteral("stype"));
  if (IsRandomItem(stype) || table->AsInteger(QStringLiteral("hold")) != 0) return 0;

  const TDateTime e = EndDayOrNever(table->Field(QStringLiteral("tend")));
  const TDateTime today = Today();
  int count = 0;
  // Ends: every step moves u at least one day later (a step that does not is
  // refused), and u never passes today, so there are at most as many steps as
  // days from the first u to today, and NextOccurrence refuses dates outside
  // years 1 to 9999.
  for (TDateTime u = WholeDay(table->AsFloat(QStringLiteral("tnext"))); u <= today && u <= e;) {
    const std::optional<TDateTime> n = NextOccurrence(stype, u);
    if (!n) break;
    callback(MakeOccurrence(*table, atid, stype, u));
    ++count;
    if (*n <= u) break;
    u = *n;
  }
  return count;
}

int Tdm::CollectDueOccurrences(int atid, const TOccurrenceCallback& callback) {
  jet::Dataset tbSchedule(dbConnection);
  tbSchedule.SetTableName(QStringLiteral("schedule"));
  tbSchedule.Open();
  int total = 0;
  if (atid > 0) {
    if (tbSchedule.Locate(QStringLiteral("atid"), atid)) total = CollectItemOccurrences(&tbSchedule, atid, callback);
  } else {
    for (tbSchedule.First(); !tbSchedule.Eof(); tbSchedule.Next())
      total += CollectItemOccurrences(&tbSchedule, tbSchedule.AsInteger(QStringLiteral("atid")), callback);
  }
  tbSchedule.Close();
  return total;
}

// The occurrence and its item's next date are one change of the file: a
// failure (or the end of the program) between them would book the same day
// again at the next approval.
bool Tdm::ApproveOccurrence(TTransaction* occurrence) {
  if (!IsConnected()) return false;
  const TUndoHistory::Step step(undoHistory_, kStepApprove);
  jet::TransactionGuard guard(dbConnection);
  if (InsertTransaction(occurrence) <= 0) return false;
  const QString next = DateToIso(NextScheduleDate(occurrence->stype, occurrence->tdate));
  // "tnext<" keeps the next date from moving back when an earlier occurrence
  // is approved after a later one.
  dbConnection.Execute(QStringLiteral("UPDATE schedule set tnext=") + QStringLiteral("#") + next + QStringLiteral("#") +
                       QStringLiteral(" where atid=") + QString::number(occurrence->atid) + QStringLiteral(" and tnext<") +
                       QStringLiteral("#") + next + QStringLiteral("#"));
  guard.Commit();
  dataChanged = true;
  return true;
}

TOccurrenceList Tdm::DueOccurrences(int atid) {
  TOccurrenceList list;
  CollectDueOccurrences(atid, [&](std::unique_ptr<TTransaction> occurrence) { list.push_back(std::move(occurrence)); });
  // The approval list is sorted by its first column, the recurrence name;
  // each item's occurrences keep their date order.
  std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) {
    return CompareTextLocale(ScheduleTypeName(a->stype), ScheduleTypeName(b->stype)) < 0;
  });
  return list;
}

QList<int> Tdm::ApproveOccurrences(const TOccurrenceList& occurrences, const QSet<int>& skipped) {
  QList<int> stored;
  const TUndoHistory::Step step(undoHistory_, kStepApprove);
  for (int i = 0; i < int(occurrences.size()); ++i)
    if (!skipped.contains(i) && ApproveOccurrence(occurrences[size_t(i)].get())) stored << occurrences[size_t(i)]->tid;
  return stored;
}

TProcessResult Tdm::ProcessSelectedItem(jet::Dataset* dataset, std::optional<TDateTime> date) {
  if (!dataset) dataset = &quSchedule();
  if (!IsConnected() || !dataset->Active() || dataset->Eof()) return {};
  const TUndoHistory::Step step(undoHistory_, kStepProcess);
  TSchedule item;
  ReadSchedule(&item, dataset);
  const bool random = IsRandomItem(item.stype);
  if (random) item.tdate = Today();
  if (date) item.tdate = WholeDay(*date);

  if (random) return BookItemOccurrence(&item, TItemWrite::Keep, dataset);  // the item stays as it is
  if (item.hold) {
    // A held item with nothing to book stays as it is stored.
    if (!HeldItemNextDate(item)) return {};
    return BookItemOccurrence(&item, TItemWrite::Update, dataset);
  }
  if (!UpdateSchedule(&item, dataset)) return {};
  return {Dialogs.ExecuteApproveDialog ? Dialogs.ExecuteApproveDialog(item.tid) : 0, 0};
}

TProcessResult Tdm::BookItemOccurrence(TSchedule* item, TItemWrite write, jet::Dataset* dataset) {
  if (!IsConnected()) return {};
  if (!dataset) dataset = &quSchedule();
  TTransaction transaction;
  ScheduleToTransaction(item, &transaction);
  const bool random = IsRandomItem(item->stype);
  const std::optional<TDateTime> next = random ? std::nullopt : HeldItemNextDate(*item);
  const bool book = random || next;
  if (!book && write == TItemWrite::Keep) return {};
  const TDateTime occurrenceDate = item->tdate;
  if (next) item->tdate = *next;
  try {
    jet::TransactionGuard guard(dbConnection);
    const bool written = write == TItemWrite::Keep || (write == TItemWrite::Add ? AddSchedule(item, dataset) : UpdateSchedule(item, dataset));
    if (!written) {
      item->tdate = occurrenceDate;
      return {};
    }
    if (book) {
      transaction.atid = item->tid;  // a new item has its id only now
      InsertTransaction(&transaction);
    }
    guard.Commit();
  } catch (...) {
    // The item, and its row in the dataset, go back to what the file holds.
    item->tdate = occurrenceDate;
    if (write != TItemWrite::Keep && dataset->Active()) dataset->Requery();
    throw;
  }
  if (!book) return {};
  return {transaction.tid, transaction.tdate};
}

TProcessResult Tdm::ProcessSelectedItemAsToday(jet::Dataset* dataset) { return ProcessSelectedItem(dataset, Now()); }
