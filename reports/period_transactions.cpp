/*
 * Reads the transactions of the data module's period, in date order, into TTransactionRow values
 * with their category's name, and returns an empty list when disconnected.
 */
#include "reports/period_transactions.h"

#include "store/data_module.h"

// The left join keeps transactions whose catid matches no category; the window runs from from_date
// inclusive to to_date exclusive.
const QString kTransactionListSql = QStringLiteral(
    "select t.*, c.name from transactions t left join categories c on c.catid=t.catid "
    "where tdate >= :from_date and tdate < :to_date\r\norder by tdate");

std::vector<TTransactionRow> ReadPeriodTransactions(Tdm& dm) {
  std::vector<TTransactionRow> rows;
  if (!dm.IsConnected()) return rows;
  jet::Dataset query(dm.dbConnection);
  query.SetSQL(kTransactionListSql);
  // SetPeriodParams takes the end before the start and cuts both to whole days.
  dm.SetPeriodParams(&query, dm.PeriodEnd, dm.PeriodStart);
  query.Open();
  // RecordCount only sizes the reservation; the loop reads until Eof.
  rows.reserve(size_t(query.RecordCount()));
  for (query.First(); !query.Eof(); query.Next()) {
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
    rows.push_back(std::move(row));
  }
  return rows;
}
