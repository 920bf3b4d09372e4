/*
 * Builds the data of three charts from period queries run through Tdm: twelve months of totals
 * with a running total, an expenses pie, and six months of one category. Months are handled as
 * numbers (year*12 + month - 1), so each window is a range of ints; query rows are keyed by the
 * month number in their first column, and a month with no row reads as zero. The totals chart adds
 * the expected recurring amounts to the actual ones. Each builder returns empty data when the
 * store is not connected, and the *Lines functions flatten the result into TChartLine rows.
 */
#include "reports/chart_data.h"

#include <sqlite3.h>

#include <QDate>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <map>

#include "recurring/expected_totals.h"
#include "reports/chart_queries.h"
#include "store/data_module.h"

namespace {

// Red sits in the low byte, green in the next and blue in the third, so Rgb(0,0,255) is 0xFF0000.
constexpr TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor kWhite = Rgb(255, 255, 255);
constexpr TColor kBlue = Rgb(0, 0, 255);

// The inverse of MonthNumber: 24241 gives year 24241/12 = 2020 and month 24241%12 + 1 = 2, so
// February 1, 2020.
TDateTime MonthStart(int ym) { return EncodeDate(ym / 12, ym % 12 + 1, 1); }

// Reads a period query's rows keyed by their month number.
struct TMonthRow {
  // In the totals query, first holds the month's income and second its expenses.
  double first = 0, second = 0;
};

QVariantMap WindowParams(TDateTime from, TDateTime to) {
  // Both bounds are cut to whole days; callers pass the day after the month's end, which makes
  // to_date the first excluded day.
  return {{QStringLiteral("from_date"), WholeDay(from)}, {QStringLiteral("to_date"), WholeDay(to)}};
}

double ColumnAmount(sqlite3_stmt* s, int column) { return jet::Connection::ColumnValue(s, column).toDouble(); }

}  // namespace

int MonthNumber(TDateTime date) {
  const QDate d = ValueToDate(date);
  // An invalid date gives 0, the same number that year 0, January gives.
  return d.isValid() ? d.year() * 12 + d.month() - 1 : 0;
}

QString ChartMonthLabel(int ym) { return QLocale().toString(ValueToDate(MonthStart(ym)), QStringLiteral("MMM,yy")); }

TColor PaletteColor(int index) {
  static const TColor kPalette[15] = {Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(128, 0, 128),   Rgb(255, 255, 0), Rgb(0, 0, 255),
                                      Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(0, 0, 128),     Rgb(0, 128, 0),   Rgb(0, 128, 128),
                                      Rgb(255, 255, 255), Rgb(128, 128, 0),   Rgb(128, 0, 0),     Rgb(128, 128, 128), Rgb(192, 192, 192)};
  // Indexes 1 to 15 pick from the fixed palette; any other index falls through to a random colour.
  if (index >= 1 && index <= 15) return kPalette[index - 1];
  // A random colour value; its lowest three bytes are the colour drawn.
  return TColor(QRandomGenerator::global()->bounded(2147483647) & 0x00FFFFFF);
}

TTotalsChartData TotalsChartData(Tdm& dm, TDateTime calendarDate) {
  TTotalsChartData data;
  if (!dm.IsConnected()) return data;
  // The window is the calendar month plus the eleven before it, and from is the first day of the
  // earliest one.
  const int last = MonthNumber(calendarDate);
  const TDateTime from = MonthStart(last - 11);
  std::map<int, TMonthRow> actual;
  dm.ForEachPeriodRow(MonthTotalsQuery(), WindowParams(from, EndOfMonth(calendarDate) + 1), [&](sqlite3_stmt* s) {
    actual[sqlite3_column_int(s, 0)] = {ColumnAmount(s, 1), ColumnAmount(s, 2)};
  });
  // Starts from the sum of everything before the window, so the first month continues the balance;
  // for example, 1000 plus income 300 less expenses 200 gives 1100.
  double running = dm.InitialRunningTotal(from);
  const std::vector<TExpectedMonth> expected = ExpectedTotalsByMonth(dm, from, 12);
  for (int ym = last - 11; ym <= last; ++ym) {
    const TMonthRow month = actual.count(ym) ? actual[ym] : TMonthRow{};
    // The expected list was asked for 12 months starting at from, so its index 0 is the earliest
    // month of the loop.
    const TExpectedMonth& plus = expected[std::size_t(ym - (last - 11))];
    const double income = month.first + plus.income;
    const double expenses = month.second + plus.expenses;
    running += income - expenses;
    data.labels << ChartMonthLabel(ym);
    data.income << income;
    data.expenses << expenses;
    data.net << income - expenses;
    data.running << running;
  }
  return data;
}

namespace {

struct TExpenseRow {
  QVariant key;  // catid or group name
  double expense = 0;
};

// The label and colour of one category slice; palette colours are taken in turn.
TPieSlice CategorySlice(Tdm& dm, const QVariant& catid, const std::function<TColor()>& nextColor) {
  // A null or non-positive catid shows as "Unknown" but still takes a palette colour.
  if (catid.isNull() || catid.toLongLong() <= 0) return {QStringLiteral("Unknown"), 0, nextColor()};
  const TCategory* category = dm.FindCategory(ckAll, catid.toInt());
  // A catid with no category shows as "Category #" followed by its number.
  if (!category) return {QStringLiteral("Category #") + QString::number(catid.toLongLong()), 0, nextColor()};
  // A white or window-coloured category takes the next palette colour; a category with its own
  // colour does not call nextColor, so the counter does not move.
  const bool ownColor = category->backcolor != kWhite && category->backcolor != clWindow;
  return {category->name, 0, ownColor ? category->backcolor : nextColor()};
}

TPieSlice GroupSlice(const QVariant& group, const std::function<TColor()>& nextColor) {
  // A null group shows as "Unknown" and an empty one as "Unassigned".
  const QString label = group.isNull() ? QStringLiteral("Unknown") : group.toString().isEmpty() ? QStringLiteral("Unassigned") : group.toString();
  return {label, 0, nextColor()};
}

// Slices under 5 % of the whole become one slice "Other" at the end.
QList<TPieSlice> FoldSmallSlices(const QList<TPieSlice>& slices) {
  double whole = 0;
  for (const TPieSlice& slice : slices) whole += slice.value;
  QList<TPieSlice> kept;
  TPieSlice other{QStringLiteral("Other"), 0, clNone};
  for (const TPieSlice& slice : slices) {
    // The threshold is 5 % of the whole: with a whole of 200, a slice of 9 goes into Other and a
    // slice of 10 is kept. Other is appended only if it ended up above 0.
    if (slice.value < whole * 0.05) other.value += slice.value;
    else kept << slice;
  }
  if (other.value > 0) kept << other;
  return kept;
}

}  // namespace

TExpensesPieData ExpensesPieData(Tdm& dm, TDateTime calendarDate, TPiePeriod period, TPieGrouping grouping, TPieLimit limit) {
  TExpensesPieData data;
  if (!dm.IsConnected()) return data;
  const TDateTime to = EndOfMonth(calendarDate) + 1;
  const TDateTime from = period == TPiePeriod::CurrentMonth ? StartOfMonth(calendarDate) : StartOfYear(calendarDate);
  const TExpenseGrouping rows = grouping == TPieGrouping::Groups ? TExpenseGrouping::Groups : TExpenseGrouping::Categories;
  std::vector<TExpenseRow> expenses;
  dm.ForEachPeriodRow(ExpensesQuery(rows), WindowParams(from, to), [&](sqlite3_stmt* s) {
    expenses.push_back({jet::Connection::ColumnValue(s, 0), ColumnAmount(s, 1)});
  });
  // Spending arrives as negative values, so the ascending sort puts the largest spending first;
  // the stable sort keeps query order among equal values.
  std::stable_sort(expenses.begin(), expenses.end(), [](const TExpenseRow& a, const TExpenseRow& b) { return a.expense < b.expense; });

  // The counter is incremented before use, so the first drawn colour is palette index 2 and slices
  // never draw index 1.
  int colorCounter = 1;
  const std::function<TColor()> nextColor = [&] { return PaletteColor(++colorCounter); };
  QList<TPieSlice> slices;
  for (const TExpenseRow& row : expenses) {
    // Rows of zero or positive net are skipped; the rest are negated into positive slice values.
    if (!(row.expense < 0)) continue;  // no net spending
    TPieSlice slice = grouping == TPieGrouping::Groups ? GroupSlice(row.key, nextColor) : CategorySlice(dm, row.key, nextColor);
    slice.value = -row.expense;
    slices << slice;
  }
  // Folding happens only for Top10 with more than ten slices, and it goes by the 5 % rule, not by
  // a count of ten.
  data.slices = limit == TPieLimit::Top10 && slices.size() > 10 ? FoldSmallSlices(slices) : slices;
  return data;
}

TCategoryHistoryData CategoryHistoryData(Tdm& dm, int catid, TDateTime calendarDate) {
  TCategoryHistoryData data;
  if (catid < 0 || !dm.IsConnected()) return data;
  const TCategory* category = dm.FindCategory(ckAll, catid);
  // A missing category counts as not an expense, gets an empty name and is drawn in blue.
  const bool expense = category && category->typeid_ == kKindExpense;
  data.category = category ? category->name : QString();
  data.color = !category || category->backcolor == clWindow ? kBlue : category->backcolor;
  const int last = MonthNumber(calendarDate);
  // Six months: the calendar month and the five before it.
  QVariantMap params = WindowParams(MonthStart(last - 5), EndOfMonth(calendarDate) + 1);
  params[QStringLiteral("catid")] = catid;
  std::map<int, double> amounts;
  dm.ForEachPeriodRow(CategoryMonthsQuery(), params, [&](sqlite3_stmt* s) { amounts[sqlite3_column_int(s, 0)] = ColumnAmount(s, 1); });
  for (int ym = last - 5; ym <= last; ++ym) {
    const double amount = amounts.count(ym) ? amounts[ym] : 0.0;
    data.labels << ChartMonthLabel(ym);
    // Subtracting from 0.0 turns an amount of 0 into +0, where -amount would give -0.
    data.amounts << (expense ? 0.0 - amount : amount);  // never -0
  }
  return data;
}

QList<TChartLine> TotalsChartLines(const TTotalsChartData& data) {
  QList<TChartLine> lines;
  // Holds pointers into data; the lines come out series by series, and each series walks every
  // label in order.
  const std::pair<const char*, const QList<double>*> series[] = {
      {"Income", &data.income}, {"Expenses", &data.expenses}, {"Net Income", &data.net}, {"Running Total", &data.running}};
  for (const auto& [name, values] : series)
    for (int i = 0; i < data.labels.size(); ++i) lines.push_back({QLatin1String(name), data.labels[i], values->at(i)});
  return lines;
}

QList<TChartLine> ExpensesPieLines(const TExpensesPieData& data) {
  QList<TChartLine> lines;
  for (const TPieSlice& slice : data.slices) lines.push_back({QStringLiteral("Expenses"), slice.label, slice.value, slice.color});
  return lines;
}

QList<TChartLine> CategoryHistoryLines(const TCategoryHistoryData& data) {
  QList<TChartLine> lines;
  // Amounts are read by label index, so both lists must have the same length.
  for (int i = 0; i < data.labels.size(); ++i) lines.push_back({data.category, data.labels[i], data.amounts[i], data.color});
  return lines;
}
