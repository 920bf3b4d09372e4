// Filling tmTransactions from the period's transactions.
#include "store/data_module.h"

namespace {
const QString kTransactionsSql = QStringLiteral(
    "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= :from_date and tdate < :to_date"
    "\r\norder by tdate");

TTransactionRow RowOf(jet::Dataset& query) {
  TTransactionRow row;
  row.tid = query.AsInteger(QStringLiteral("tid"));
  row.tdate = query.AsFloat(QStringLiteral("tdate"));
  row.name = query.AsString(QStringLiteral("name"));
  row.notes = query.AsString(QStringLiteral("notes"));
  row.inflow = query.AsFloat(QStringLiteral("inflow"));
  row.outflow = query.AsFloat(QStringLiteral("outflow"));
  row.atid = query.AsInteger(QStringLiteral("atid"));
  row.catid = query.AsInteger(QStringLiteral("catid"));
  row.typeid_ = query.AsInteger(QStringLiteral("typeid"));
  row.reference = query.AsString(QStringLiteral("reference"));
  row.account = query.AsString(QStringLiteral("account"));
  return row;
}
}  // namespace

void Tdm::LoadTransactionList(int tid) {
  tmTransactions.DisableControls();
  try {
    jet::Dataset quTransactions(dbConnection);
    quTransactions.SetSQL(kTransactionsSql);
    quTransactions.SetParam(QStringLiteral("from_date"), WholeDay(PeriodStart));
    quTransactions.SetParam(QStringLiteral("to_date"), WholeDay(PeriodEnd));
    quTransactions.Open();
    if (tid == 0 && tmTransactions.Active() && !tmTransactions.Eof()) tid = tmTransactions.Current().tid;
    std::vector<TTransactionRow> rows;
    rows.reserve(size_t(quTransactions.RecordCount()));
    for (quTransactions.First(); !quTransactions.Eof(); quTransactions.Next()) rows.push_back(RowOf(quTransactions));
    tmTransactions.Open(std::move(rows));
    if (tid > 0) tmTransactions.LocateTid(tid);
  } catch (...) {
    tmTransactions.EnableControls();
    throw;
  }
  tmTransactions.EnableControls();
}

void Tdm::RefreshTransactionList(int tid) {
  if (!IsConnected()) return;
  LoadTransactionList(tid);
}
