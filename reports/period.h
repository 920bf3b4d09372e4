// The dates that the period-bound queries take, derived from the period.
#pragma once

#include "base/utils.h"

// Whole days; the ends are exclusive.
struct TPeriodWindow {
  TDateTime monthStart = 0;  // first day of the shown month (the month of the period's start)
  TDateTime monthEnd = 0;  // the day after the last day of the month of the period's last day
  TDateTime yearStart = 0;  // 1 January of the period's start
  TDateTime last12Start = 0;  // start of the twelve months that end with the shown month
};

TPeriodWindow PeriodWindow(TDateTime periodStart, TDateTime periodEnd);

// The twelve-month window's start for the month of a date, computed as the
// reports state it: 365 days before the month's first day, the end of that
// month, plus one day (for March 2008: 1 April 2007).
TDateTime Last12MonthsStart(TDateTime date);

// The data type a query parameter takes.
enum class TParamType { Date, Integer };

// The parameter as the SQL text spells it (":Name" for "name", never a longer
// name such as ":name1"); empty when the text does not name it.
QString SqlParameterName(const QString& sql, const QString& name);
