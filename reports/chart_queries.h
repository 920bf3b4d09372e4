// The period-bound statements of the charts, each with its question on the
// kept month sums (reports/period_sums.h). A month number is
// ym = year * 12 + month - 1.
#pragma once

#include "reports/period_sums.h"

// quRunTotalReport: per month of [from_date, to_date), ym, inflow and outflow.
TKeptQuery MonthTotalsQuery();
// quCategoriesReport: per month, ym and the net amount of the category :catid.
TKeptQuery CategoryMonthsQuery();

enum class TExpenseGrouping { Categories, Groups };
// quExpensesPieChart: the net amount of the transactions that are not income
// (typeid<>2), by category id ("catid") or by group name ("groupname"), as "expense".
TKeptQuery ExpensesQuery(TExpenseGrouping grouping);

// quInitialRunning, answered by the running sums (reports/running_sums.h).
extern const QString kInitialRunningSql;
