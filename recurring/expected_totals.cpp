// What the recurring items will still add to a month: every occurrence from
// an item's next date on that falls inside the month and not after its end.
#include "recurring/expected_totals.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "recurring/recurrence_rules.h"
#include "store/data_module.h"

namespace {

struct MonthAmounts {
  double income = 0;
  double expenses = 0;
};

// Calls occurrence(date) for each occurrence of the current row of the
// schedule table that falls between first and last (whole days, inclusive).
template <typename Occurrence>
void ForEachItemOccurrence(jet::Dataset& row, TDateTime first, TDateTime last, const Occurrence& occurrence) {
  const int stype = row.AsInteger(QStringLiteral("stype"));
  if (IsRandomItem(stype)) return;  // held items count, random ones never
  const TDateTime e = EndDayOrNever(row.Field(QStringLiteral("tend")));
  TDateTime d = WholeDay(row.AsFloat(QStringLiteral("tnext")));
  // Occurrences before the month count nothing: a day-based item overdue for
  // years jumps straight to its first occurrence on or after the month's
  // first day, which is where the day-by-day walk would arrive too.
  const int dayStep = ScheduleDayStep(stype);
  if (dayStep > 0 && d < first && IsValidDateValue(d)) d += std::ceil((first - d) / dayStep) * dayStep;
  // Ends: d grows by at least one day per step (a step that does not ends the
  // walk) and the walk stops after the month's last day. What is left to walk
  // before the month are month and semi-monthly steps (at most 24 a year),
  // and NextOccurrence refuses dates outside years 1 to 9999: at most 240,000
  // steps for an item dated in year 1, never an endless walk.
  while (d <= last && d <= e) {
    if (d >= first) occurrence(d);
    const std::optional<TDateTime> n = NextOccurrence(stype, d);
    if (!n || d >= *n || d >= e) break;
    d = *n;
  }
}

// Walks every row of the schedule table (unfiltered, through a table dataset of its own).
template <typename Row>
void ForEachScheduleRow(jet::Connection& connection, const Row& visit) {
  jet::Dataset tbSchedule(connection);
  tbSchedule.SetTableName(QStringLiteral("schedule"));
  tbSchedule.Open();
  for (tbSchedule.First(); !tbSchedule.Eof(); tbSchedule.Next()) visit(tbSchedule);
  tbSchedule.Close();
}

}  // namespace

void Tdm::ComputeExpectedTotals(TDateTime date, double* income, double* expenses) {
  if (!IsConnected()) return;
  const TDateTime first = StartOfMonth(WholeDay(date));
  const TDateTime last = EndOfMonth(first);
  MonthAmounts sums;
  ForEachScheduleRow(dbConnection, [&](jet::Dataset& row) {
    const double inflow = row.AsFloat(QStringLiteral("inflow"));
    const double outflow = row.AsFloat(QStringLiteral("outflow"));
    ForEachItemOccurrence(row, first, last, [&](TDateTime) {
      sums.income += inflow;
      sums.expenses += outflow;
    });
  });
  *income = sums.income;
  *expenses = sums.expenses;
}

// One walk per item for all the months: each occurrence counts in the month it
// falls in, as ComputeExpectedTotals of that month counts it.
std::vector<TExpectedMonth> ExpectedTotalsByMonth(Tdm& dm, TDateTime firstMonth, int months) {
  std::vector<TExpectedMonth> totals(std::size_t(std::max(months, 0)));
  if (!dm.IsConnected() || months <= 0) return totals;
  const TDateTime first = StartOfMonth(WholeDay(firstMonth));
  const TDateTime last = EndOfMonth(AddMonths(months - 1, first));
  const QDate start = ValueToDate(first);
  ForEachScheduleRow(dm.dbConnection, [&](jet::Dataset& row) {
    const double inflow = row.AsFloat(QStringLiteral("inflow"));
    const double outflow = row.AsFloat(QStringLiteral("outflow"));
    ForEachItemOccurrence(row, first, last, [&](TDateTime d) {
      const QDate day = ValueToDate(d);
      TExpectedMonth& month = totals[std::size_t((day.year() - start.year()) * 12 + day.month() - start.month())];
      month.income += inflow;
      month.expenses += outflow;
    });
  });
  return totals;
}

void Tdm::UpdateExpectedTotals() {
  if (!IsConnected()) return;
  ComputeExpectedTotals(PeriodStart, &ExpectedIncome, &ExpectedExpenses);
}
