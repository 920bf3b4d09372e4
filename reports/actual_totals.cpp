// The actual totals of the shown month, its daily totals and the running total.
#include <sqlite3.h>

#include "reports/period.h"
#include "store/data_module.h"

namespace {

// The program writes dates into these statements as "#yyyy-mm-dd#" literals.
QString DateLiteral(TDateTime date) { return QLatin1Char('#') + DateToIso(date) + QLatin1Char('#'); }

const QString kDayCategorySumsSql = QStringLiteral(
    "SELECT tdate, catid, sum(inflow) as inflow, sum(outflow) as outflow FROM transactions "
    "where tdate >= :from_date and tdate < :to_date group by tdate, catid");

}  // namespace

void Tdm::ComputeActualTotals(TRunningTotal when) {
  if (!IsConnected()) return;
  RunningTotal = ActualNet = ActualIncome = ActualExpenses = 0;
  RunningTotalPending = false;
  DailyTotals.Clear();

  const TPeriodWindow window = PeriodWindow(PeriodStart, PeriodEnd);
  const QString sql = QString(kDayCategorySumsSql)
                          .replace(QLatin1String(":from_date"), DateLiteral(window.monthStart))
                          .replace(QLatin1String(":to_date"), DateLiteral(window.monthEnd));
  dbConnection.ForEachRow(sql, {}, [&](sqlite3_stmt* row) {
    const TDateTime tdate = sqlite3_column_double(row, 0);
    const double inflow = jet::Connection::ColumnValue(row, 2).toDouble();
    const double outflow = jet::Connection::ColumnValue(row, 3).toDouble();
    AddToDailyTotals(tdate, sqlite3_column_int(row, 1), inflow, outflow);
    ActualIncome += inflow;
    ActualExpenses += outflow;
  });
  ActualNet = ActualIncome - ActualExpenses;
  // "SELECT sum(inflow-outflow) AS amount FROM transactions where tdate < #B#",
  // answered from the sums the connection keeps (reports/running_sums.h).
  // A pass that has just ended is taken here rather than left pending.
  RunningTotalPending = when == TRunningTotal::LaterIfBeingMade &&
                        runningSums_.Kept().TakeBackgroundBuild(dbConnection) == TKeptSums::TBackgroundResult::Running;
  if (!RunningTotalPending) RunningTotal = runningSums_.SumBefore(dbConnection, window.monthEnd);
}

// Income counts only the inflow of income categories; every other row (an
// expense category, or a category that no longer exists) counts its outflow
// as expenses and its inflow as refunds. So the outflow of an income category
// shows in the month's expenses but in none of the day's figures.
void Tdm::AddToDailyTotals(TDateTime tdate, int catid, double inflow, double outflow) {
  const int day = ValueToDate(tdate).day();
  TDailyTotal* total = DailyTotals.Find(day);
  if (!total) total = DailyTotals.Add(day);
  const TCategory* category = FindCategory(ckAll, catid);
  if (category && category->typeid_ == kKindIncome) {
    total->Income += inflow;
  } else {
    total->Expenses += outflow;
    total->Refunds += inflow;
  }
}

double Tdm::InitialRunningTotal(TDateTime date) {
  if (!IsConnected()) return 0;
  return runningSums_.SumBefore(dbConnection, WholeDay(date));
}
