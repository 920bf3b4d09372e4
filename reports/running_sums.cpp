#include "reports/running_sums.h"

#include <sqlite3.h>

#include <QStringList>
#include <cmath>
#include <map>

#include "reports/totals_index.h"
#include "store/jet_engine.h"

namespace {

const QString kSums = QStringLiteral("tallyvane_day_sums");
const QString kInsertTrigger = QStringLiteral("tallyvane_day_sums_insert");
const QString kUpdateTrigger = QStringLiteral("tallyvane_day_sums_update");
const QString kDeleteTrigger = QStringLiteral("tallyvane_day_sums_delete");

// Amounts are summed as whole ten-thousandths: money is exact to four
// decimals, so the sums stay exact however many changes they take.
QString Delta(const QString& row) {
  return QStringLiteral("cast(round((%1.inflow - %1.outflow) * 10000) as integer)").arg(row);
}

// The rows the running total's sum takes: a date and both amounts.
QString Counted(const QString& row) {
  return QStringLiteral("%1.tdate IS NOT NULL AND %1.inflow - %1.outflow IS NOT NULL").arg(row);
}

// Trigger statements that add the new row's amount or take the old row's away.
QString AddNew() {
  return QStringLiteral(
             "INSERT INTO %1 (tdate, amount) SELECT new.tdate, 0 WHERE %2 "
             "AND NOT EXISTS (SELECT 1 FROM %1 WHERE tdate = new.tdate); "
             "UPDATE %1 SET amount = amount + %3 WHERE tdate = new.tdate AND %2; ")
      .arg(kSums, Counted(QStringLiteral("new")), Delta(QStringLiteral("new")));
}

QString TakeOld() {
  return QStringLiteral("UPDATE %1 SET amount = amount - %2 WHERE tdate = old.tdate AND %3; ")
      .arg(kSums, Delta(QStringLiteral("old")), Counted(QStringLiteral("old")));
}

QString CreateTrigger(const QString& name, const QString& event, const QString& body) {
  return QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.transactions BEGIN %3END").arg(name, event, body);
}

qint64 ScalarInt(jet::Connection& connection, const QString& sql) {
  qint64 value = 0;
  connection.ForEachRow(sql, {}, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); });
  return value;
}

qint64 DataVersion(jet::Connection& connection) {
  return ScalarInt(connection, QStringLiteral("PRAGMA data_version"));
}

// One pass over every transaction's date and amounts (reports/totals_index.h).
// Dates that are not numbers are never before a date, so they are left out as
// the running total's comparison leaves them out. The amounts are rounded here
// as Delta rounds them in the triggers (half away from zero), which spares the
// engine a rounding per row.
std::map<double, qint64> ScanDateSums(jet::Connection& connection) {
  std::map<double, qint64> sums;
  connection.ForEachRow(QStringLiteral("SELECT tdate, inflow - outflow FROM main.transactions t %1 "
                                       "WHERE %2 AND typeof(tdate) IN ('integer', 'real')")
                            .arg(TotalsScanSource(connection), Counted(QStringLiteral("t"))),
                        {}, [&](sqlite3_stmt* s) {
                          sums[sqlite3_column_double(s, 0)] += std::llround(sqlite3_column_double(s, 1) * 10000.0);
                        });
  return sums;
}

void StoreSums(jet::Connection& connection, const std::map<double, qint64>& sums) {
  sqlite3_stmt* insert = nullptr;
  const QByteArray sql = QStringLiteral("INSERT INTO temp.%1 (tdate, amount) VALUES (?1, ?2)").arg(kSums).toUtf8();
  if (sqlite3_prepare_v2(connection.Handle(), sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
    throw jet::EngineError(QString::fromUtf8(sqlite3_errmsg(connection.Handle())));
  for (const auto& [date, amount] : sums) {
    sqlite3_bind_double(insert, 1, date);
    sqlite3_bind_int64(insert, 2, amount);
    const int rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (rc != SQLITE_DONE) {
      const QString message = QString::fromUtf8(sqlite3_errmsg(connection.Handle()));
      sqlite3_finalize(insert);
      throw jet::EngineError(message);
    }
  }
  sqlite3_finalize(insert);
}

}  // namespace

double TRunningSums::SumBefore(jet::Connection& connection, TDateTime date) {
  if (!Current(connection)) Build(connection);
  qint64 total = 0;
  connection.ForEachRow(QStringLiteral("SELECT sum(amount) FROM %1 WHERE tdate < :to_date").arg(kSums),
                        {{QStringLiteral("to_date"), date}},
                        [&](sqlite3_stmt* s) { total = sqlite3_column_int64(s, 0); });
  return double(total) / 10000.0;
}

bool TRunningSums::Current(jet::Connection& connection) {
  if (dataVersion_ < 0) return false;
  const qint64 objects = ScalarInt(connection, QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name IN ('%1','%2','%3','%4')")
                                                   .arg(kSums, kInsertTrigger, kUpdateTrigger, kDeleteTrigger));
  return objects == 4 && DataVersion(connection) == dataVersion_;
}

void TRunningSums::Build(jet::Connection& connection) {
  dataVersion_ = -1;
  connection.Execute(QStringLiteral("SAVEPOINT tallyvane_running_sums"));
  try {
    for (const QString& trigger : {kInsertTrigger, kUpdateTrigger, kDeleteTrigger})
      connection.Execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + trigger);
    connection.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + kSums);
    // Read before the scan: a commit by another connection in between makes
    // the sums look stale at the next question, never current when they are not.
    const qint64 version = DataVersion(connection);
    connection.Execute(QStringLiteral("CREATE TEMP TABLE %1 (tdate DATETIME PRIMARY KEY, amount INTEGER NOT NULL)").arg(kSums));
    StoreSums(connection, ScanDateSums(connection));
    connection.Execute(CreateTrigger(kInsertTrigger, QStringLiteral("INSERT"), AddNew()));
    connection.Execute(CreateTrigger(kUpdateTrigger, QStringLiteral("UPDATE OF tdate, inflow, outflow"), TakeOld() + AddNew()));
    connection.Execute(CreateTrigger(kDeleteTrigger, QStringLiteral("DELETE"), TakeOld()));
    connection.Execute(QStringLiteral("RELEASE tallyvane_running_sums"));
    dataVersion_ = version;
  } catch (const jet::EngineError&) {
    try {
      connection.Execute(QStringLiteral("ROLLBACK TO tallyvane_running_sums"));
      connection.Execute(QStringLiteral("RELEASE tallyvane_running_sums"));
    } catch (const jet::EngineError&) {
      // the first error is the one to report
    }
    throw;
  }
}
