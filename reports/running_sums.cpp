#include "reports/running_sums.h"

#include <sqlite3.h>

#include <QStringList>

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
    connection.Execute(QStringLiteral("INSERT INTO temp.%1 (tdate, amount) SELECT tdate, sum(%2) FROM main.transactions t WHERE %3 GROUP BY tdate")
                           .arg(kSums, Delta(QStringLiteral("t")), Counted(QStringLiteral("t"))));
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
