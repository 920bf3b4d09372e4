// What the recurring items will still add to a month: every occurrence from
// an item's next date on that falls inside the month and not after its end.
#include <cmath>

#include "recurring/recurrence_rules.h"
#include "store/data_module.h"

namespace {

struct MonthAmounts {
  double income = 0;
  double expenses = 0;
};

// Adds the occurrences of the current row of the schedule table that fall
// between first and last (whole days, inclusive).
void AddItemOccurrences(jet::Dataset& row, TDateTime first, TDateTime last, MonthAmounts* sums) {
  const int stype = row.AsInteger(QStringLiteral("stype"));
  if (IsRandomItem(stype)) return;  // held items count, random ones never
  const TDateTime e = EndDayOrNever(row.Field(QStringLiteral("tend")));
  const double inflow = row.AsFloat(QStringLiteral("inflow"));
  const double outflow = row.AsFloat(QStringLiteral("outflow"));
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
    if (d >= first) {
      sums->income += inflow;
      sums->expenses += outflow;
    }
    const std::optional<TDateTime> n = NextOccurrence(stype, d);
    if (!n || d >= *n || d >= e) break;
    d = *n;
  }
}

}  // namespace

void Tdm::ComputeExpectedTotals(TDateTime date, double* income, double* expenses) {
  if (!IsConnected()) return;
  const TDateTime first = StartOfMonth(WholeDay(date));
  const TDateTime last = EndOfMonth(first);
  MonthAmounts sums;
  jet::Dataset tbSchedule(dbConnection);
  tbSchedule.SetTableName(QStringLiteral("schedule"));
  tbSchedule.Open();
  for (tbSchedule.First(); !tbSchedule.Eof(); tbSchedule.Next()) AddItemOccurrences(tbSchedule, first, last, &sums);
  tbSchedule.Close();
  *income = sums.income;
  *expenses = sums.expenses;
}

void Tdm::UpdateExpectedTotals() {
  if (!IsConnected()) return;
  ComputeExpectedTotals(PeriodStart, &ExpectedIncome, &ExpectedExpenses);
}
