// Recurring items in the schedule table: the row mapping, adding, updating
// and deleting them, and the recurring list dataset.
#include "recurring/recurrence_rules.h"
#include "recurring/schedule_list.h"
#include "store/data_module.h"

jet::Dataset& Tdm::quSchedule() {
  if (!quSchedule_) {
    quSchedule_ = std::make_unique<jet::Dataset>(dbConnection);
    quSchedule_->SetSQL(kScheduleListSql);
    quSchedule_->SetUpdateTable(QStringLiteral("schedule"), QStringLiteral("atid"));
  }
  return *quSchedule_;
}

bool Tdm::ReadSchedule(TSchedule* item, jet::Dataset* dataset) {
  if (!dataset) dataset = &quSchedule();
  if (!ReadBaseRecord(item, dataset)) return false;
  item->stype = dataset->AsInteger(QStringLiteral("stype"));
  item->hold = dataset->AsInteger(QStringLiteral("hold")) > 0;
  item->tend = dataset->AsFloat(QStringLiteral("tend"));  // null reads as 0
  return true;
}

bool Tdm::WriteSchedule(TSchedule* item, jet::Dataset* dataset) {
  if (!WriteBaseRecord(item, dataset)) return false;
  dataset->SetField(QStringLiteral("stype"), item->stype);
  dataset->SetField(QStringLiteral("hold"), item->hold ? 1 : 0);
  dataset->SetField(QStringLiteral("tend"), item->tend != 0 ? QVariant(item->tend) : QVariant());
  return true;
}

// Writes the item into the row begun by start (an append or an edit) and
// posts it; a failure leaves the dataset's rows as they were.
bool Tdm::PostSchedule(TSchedule* item, jet::Dataset* dataset, void (jet::Dataset::*start)()) {
  try {
    (dataset->*start)();
    WriteSchedule(item, dataset);
    dataset->Post();
  } catch (const jet::EngineError&) {
    dataset->Cancel();
    return false;
  }
  dataChanged = true;
  return true;
}

bool Tdm::AddSchedule(TSchedule* item, jet::Dataset* dataset) {
  if (!dataset) dataset = &quSchedule();
  if (!dataset->Active()) dataset->Open();
  if (!PostSchedule(item, dataset, &jet::Dataset::Append)) return false;
  item->tid = dataset->InsertedKey().toInt();
  return true;
}

bool Tdm::UpdateSchedule(TSchedule* item, jet::Dataset* dataset) {
  if (!IsConnected()) return false;
  if (!dataset) dataset = &quSchedule();
  return PostSchedule(item, dataset, &jet::Dataset::Edit);
}

void Tdm::DeleteSchedule(int atid) {
  dbConnection.Execute(QStringLiteral("DELETE FROM schedule where atid=") + QString::number(atid));
  dataChanged = true;
}

namespace {
// What a recurring item and a transaction have in common, all but the key.
void CopySharedFields(const TBaseTransaction& from, TBaseTransaction& to) {
  to.tdate = from.tdate;
  to.typeid_ = from.typeid_;
  to.inflow = from.inflow;
  to.outflow = from.outflow;
  to.catid = from.catid;
  to.notes = from.notes;
}
}  // namespace

void Tdm::ScheduleToTransaction(const TSchedule* item, TTransaction* transaction) {
  CopySharedFields(*item, *transaction);
  transaction->atid = item->tid;
}

void Tdm::ScheduleFromTransaction(const TBaseTransaction* source, TSchedule* item) {
  CopySharedFields(*source, *item);
  item->tend = 0;
  item->hold = false;
  item->stype = stRandom;
}

void Tdm::SetScheduleFields(TSchedule* item, int type, bool hold, const QString& notes, double amount, int categoryPosition,
                            int schedulePosition, TDateTime end, TDateTime start) {
  FillFromEntry(item, type, notes, amount, categoryPosition, start);
  item->tend = end;
  item->stype = ScheduleIndexToType(schedulePosition);
  item->hold = hold;
}

void Tdm::RefreshRecurringList(int atid) {
  jet::Dataset& list = quSchedule();
  if (!IsConnected()) {
    list.Close();
    return;
  }
  if (atid == 0 && list.Active() && !list.Eof()) atid = list.AsInteger(QStringLiteral("atid"));
  if (list.Active()) list.Requery();
  else list.Open();
  if (atid > 0) list.Locate(QStringLiteral("atid"), atid);
}

int Tdm::CountWaitingItems() {
  jet::Dataset& list = quSchedule();
  if (!IsConnected() || !list.Active()) return 0;
  // Read by position: the current row, and the grid that follows it, stay put.
  const TDateTime now = Now();
  int count = 0;
  for (int row = 0; row < list.RecordCount(); ++row)
    if (IsWaitingItem(ReadScheduleListRow(list, row).Timing(), now)) ++count;
  return count;
}

QString Tdm::ScheduleTypeName(int stype) const { return ::ScheduleTypeName(ScheduleNames, stype); }
