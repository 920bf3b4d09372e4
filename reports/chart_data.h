// What the three charts show, computed without widgets: the window draws it
// (reports/gui/), the command line prints it. Months are month numbers
// ym = year * 12 + month - 1; colours are TColor values as categories store them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/utils.h"
#include "store/business_model.h"

class Tdm;

// The chart label of a month: the region's short month name, a comma and the
// two-digit year ("Feb,08").
QString ChartMonthLabel(int ym);
int MonthNumber(TDateTime date);

// The chart colours 1 to 15 (red, lime, purple, ...); any other index gives a random colour.
TColor PaletteColor(int index);

// Twelve months of income and expenses (actual plus expected) ending with the
// calendar date's month, with the net income and the running balance.
struct TTotalsChartData {
  QStringList labels;
  QList<double> income, expenses, net, running;
};
TTotalsChartData TotalsChartData(Tdm& dm, TDateTime calendarDate);

enum class TPiePeriod { CurrentMonth, YearToDate };
enum class TPieGrouping { Categories, Groups };
enum class TPieLimit { Top10, All };

struct TPieSlice {
  QString label;
  double value = 0;  // the net spending, above 0
  TColor color = 0;
};
// The slices as the pie draws them: largest spending first, and with Top 10
// and more than ten slices the ones under 5 % of the whole folded into one
// last slice "Other" (no colour of its own: color is clNone).
struct TExpensesPieData {
  QList<TPieSlice> slices;
};
TExpensesPieData ExpensesPieData(Tdm& dm, TDateTime calendarDate, TPiePeriod period, TPieGrouping grouping, TPieLimit limit);

// Six months of one category's net amount, ending with the calendar date's
// month; an expense category's spending counts upwards.
struct TCategoryHistoryData {
  QString category;
  QStringList labels;
  QList<double> amounts;
  TColor color = 0;
};
TCategoryHistoryData CategoryHistoryData(Tdm& dm, int catid, TDateTime calendarDate);

// A chart's values as lines "series, label, value" in the chart's order, with
// the colour each point is drawn in: what the command line prints and what
// the offscreen renderer reads back.
struct TChartLine {
  QString series;
  QString label;
  double value = 0;
  TColor color = clNone;  // clNone: the series' own colour
};
QList<TChartLine> TotalsChartLines(const TTotalsChartData& data);
QList<TChartLine> ExpensesPieLines(const TExpensesPieData& data);
QList<TChartLine> CategoryHistoryLines(const TCategoryHistoryData& data);
