// What the charts show, for the cases that matter: empty budgets, refunds,
// the window around a date, folding into "Other", colours and signs.
#include <gtest/gtest.h>

#include "recurring/recurrence_rules.h"
#include "reports/chart_data.h"
#include "tests/reports/report_fixture.h"

namespace {

constexpr TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

QStringList Strings(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

class ChartDataTest : public ReportFixture {
 protected:
  // Every chart in these tests is computed as of 15 January 2009, so each window and period below
  // is derived from this one date.
  const TDateTime kCalendar = Day(2009, 1, 15);

  // The colour is written into the table directly, bypassing the data module, so the category
  // cache is rebuilt afterwards before the id is returned.
  int AddColored(const QString& name, int type, TColor back, const QString& group = {}) {
    const int catid = AddCategory(name, type, group);
    dm->dbConnection.Execute(QStringLiteral("UPDATE categories SET backcolor='%1' WHERE catid=%2").arg(back).arg(catid));
    dm->RebuildCategoryCache();
    return catid;
  }
  // Sets the transaction's type independently of its category's kind, so refund and income rows
  // can sit in expense categories.
  int AddTyped(TDateTime date, double inflow, double outflow, int catid, int type) {
    TTransaction record;
    record.tdate = date;
    record.inflow = inflow;
    record.outflow = outflow;
    record.catid = catid;
    record.typeid_ = type;
    return dm->InsertTransaction(&record);
  }
  QStringList Labels(const TExpensesPieData& pie) {
    QStringList labels;
    for (const TPieSlice& slice : pie.slices) labels << slice.label;
    return labels;
  }
  // The defaults are the current month, one slice per category, and at most the top ten slices.
  TExpensesPieData Pie(TPiePeriod period = TPiePeriod::CurrentMonth, TPieGrouping grouping = TPieGrouping::Categories,
                       TPieLimit limit = TPieLimit::Top10) {
    return ExpensesPieData(*dm, kCalendar, period, grouping, limit);
  }
};

// A category with no transactions gives twelve all-zero months for each totals series, a pie with
// no slices, and six zero months of history.
TEST_F(ChartDataTest, EmptyBudget) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const TTotalsChartData totals = TotalsChartData(*dm, kCalendar);
  ASSERT_EQ(totals.labels.size(), 12);
  for (const QList<double>* series : {&totals.income, &totals.expenses, &totals.net, &totals.running})
    EXPECT_EQ(*series, QList<double>(12, 0.0));
  EXPECT_TRUE(Pie().slices.isEmpty());
  EXPECT_EQ(CategoryHistoryData(*dm, food, kCalendar).amounts, QList<double>(6, 0.0));
}

// The totals window runs February 2008 to January 2009 and the history window runs August 2008 to
// January 2009. So 31 January 2008 falls before both, 31 July 2008 only before the history, and 1
// February 2009 after both.
TEST_F(ChartDataTest, WindowsAroundTheFifteenthOfJanuary) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  AddTransaction(Day(2008, 1, 31), 0, 1000, food);  // before every window: the running total's start
  AddTransaction(Day(2008, 2, 1), 0, 10, food);
  AddTransaction(Day(2008, 7, 31), 0, 20, food);
  AddTransaction(Day(2008, 8, 1), 0, 30, food);
  AddTransaction(Day(2008, 12, 31), 0, 40, food);
  AddTransaction(Day(2009, 1, 31), 0, 50, food);
  AddTransaction(Day(2009, 2, 1), 0, 60, food);  // after every window

  const TTotalsChartData totals = TotalsChartData(*dm, kCalendar);
  ASSERT_EQ(totals.labels.size(), 12);
  EXPECT_EQ(totals.labels.first(), QStringLiteral("Feb,08"));
  EXPECT_EQ(totals.labels.last(), QStringLiteral("Jan,09"));
  EXPECT_EQ(totals.expenses.first(), 10);
  EXPECT_EQ(totals.expenses.last(), 50);
  // The running total starts from the 1000 spent before the window: -1000 - 10 = -1010 in
  // February, and -1000 - 10 - 20 - 30 - 40 - 50 = -1150 by January.
  EXPECT_EQ(totals.running.first(), -1010);
  EXPECT_EQ(totals.running.last(), -1150);

  ASSERT_EQ(Pie(TPiePeriod::YearToDate).slices.size(), 1);
  // The year to date of 15 January 2009 covers only January 2009, so the 40 of December 2008 stays
  // out.
  EXPECT_EQ(Pie(TPiePeriod::YearToDate).slices[0].value, 50);  // 1 to 31 January only

  const TCategoryHistoryData history = CategoryHistoryData(*dm, food, kCalendar);
  EXPECT_EQ(history.labels, Strings({"Aug,08", "Sep,08", "Oct,08", "Nov,08", "Dec,08", "Jan,09"}));
  // The 20 of 31 July falls a day before the history window, so August opens with the 30 of 1
  // August.
  EXPECT_EQ(history.amounts, (QList<double>{30, 0, 0, 0, 40, 50}));  // spending counts upwards
}

// Food has only a refund and an income row this month, so the only slice is Fuel's 40 of expense.
TEST_F(ChartDataTest, RefundsOnlyGiveNoSlice) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int fuel = AddCategory(QStringLiteral("Fuel"), kKindExpense);
  AddTyped(Day(2009, 1, 3), 25, 0, food, kKindRefund);
  AddTyped(Day(2009, 1, 4), 0, 40, fuel, kKindExpense);
  AddTyped(Day(2009, 1, 5), 500, 0, food, kKindIncome);  // income transactions stay out
  EXPECT_EQ(Labels(Pie()), QStringList{QStringLiteral("Fuel")});
}

// Each of the ten larger categories spends 100 + i, so C09 with 109 is the largest. The two of 5
// fold into one "Other" slice of 5 + 5 = 10, while the All limit keeps all twelve slices.
TEST_F(ChartDataTest, TopTenFoldsSmallSlicesIntoOther) {
  // Twelve categories: ten of 100 and two of 5 (under 5 % of 1,010 each).
  for (int i = 0; i < 12; ++i) {
    // Names are zero-padded to two digits (C00 to C11), and each category gets a distinct red
    // level of 10 * i.
    const int catid = AddColored(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), kKindExpense, Rgb(10 * i, 0, 0));
    AddTransaction(Day(2009, 1, 2), 0, i < 10 ? 100.0 + i : 5.0, catid);
  }
  const TExpensesPieData top = Pie();
  ASSERT_EQ(top.slices.size(), 11);
  EXPECT_EQ(top.slices.first().label, QStringLiteral("C09"));  // the largest spending first
  EXPECT_EQ(top.slices.last().label, QStringLiteral("Other"));
  EXPECT_EQ(top.slices.last().value, 10);
  EXPECT_EQ(Pie(TPiePeriod::CurrentMonth, TPieGrouping::Categories, TPieLimit::All).slices.size(), 12);
}

// Slices come ordered by value (40, 30, 25, 20, 10, 5). A and B carry the window colour and so
// take the first two palette entries. Own keeps its colour, while white also counts as having no
// colour and takes the next entry. Catid 0 becomes "Unknown" and an id with no category becomes
// "Category #4242", each with the following palette entry.
TEST_F(ChartDataTest, SlicesWithoutTheirOwnColourTakeThePaletteInOrder) {
  const int a = AddColored(QStringLiteral("A"), kKindExpense, clWindow);
  const int b = AddColored(QStringLiteral("B"), kKindExpense, clWindow);
  const int own = AddColored(QStringLiteral("Own"), kKindExpense, Rgb(1, 2, 3));
  const int white = AddColored(QStringLiteral("White"), kKindExpense, Rgb(255, 255, 255));
  AddTransaction(Day(2009, 1, 2), 0, 40, a);
  AddTransaction(Day(2009, 1, 2), 0, 30, b);
  AddTransaction(Day(2009, 1, 2), 0, 25, own);
  AddTransaction(Day(2009, 1, 2), 0, 20, white);
  AddTransaction(Day(2009, 1, 2), 0, 10, 0);
  AddTransaction(Day(2009, 1, 2), 0, 5, 4242);
  const TExpensesPieData pie = Pie();
  EXPECT_EQ(Labels(pie), Strings({"A", "B", "Own", "White", "Unknown", "Category #4242"}));
  const QList<TColor> expected{Rgb(0, 255, 0), Rgb(128, 0, 128), Rgb(1, 2, 3), Rgb(255, 255, 0), Rgb(0, 0, 255), Rgb(255, 0, 255)};
  for (int i = 0; i < pie.slices.size(); ++i) EXPECT_EQ(pie.slices[i].color, expected[i]) << i;
}

// Indexes 1 to 15 give fixed palette colours; 0, 16 and 100 must still give a colour with nothing
// set above the low 24 bits.
TEST_F(ChartDataTest, PaletteThenRandomColours) {
  EXPECT_EQ(PaletteColor(1), Rgb(255, 0, 0));
  EXPECT_EQ(PaletteColor(11), Rgb(255, 255, 255));
  EXPECT_EQ(PaletteColor(15), Rgb(192, 192, 192));
  for (int index : {0, 16, 100}) EXPECT_EQ(PaletteColor(index) & ~0x00FFFFFF, 0) << index;
}

// Home gets its 30, the category with an empty group name goes to "Unassigned" with 20, and the
// row without a category goes to "Unknown" with 10.
TEST_F(ChartDataTest, GroupsNameUnknownAndUnassigned) {
  const int home = AddCategory(QStringLiteral("Food"), kKindExpense, QStringLiteral("Home"));
  const int loose = AddCategory(QStringLiteral("Loose"), kKindExpense);  // empty group name
  AddTransaction(Day(2009, 1, 2), 0, 30, home);
  AddTransaction(Day(2009, 1, 2), 0, 20, loose);
  AddTransaction(Day(2009, 1, 2), 0, 10, 0);  // no category
  const TExpensesPieData pie = Pie(TPiePeriod::CurrentMonth, TPieGrouping::Groups);
  EXPECT_EQ(Labels(pie), Strings({"Home", "Unassigned", "Unknown"}));
  EXPECT_EQ(pie.slices[0].color, Rgb(0, 255, 0));  // groups always take the palette
}

// An income category sums inflow minus outflow (1000 - 15 = 985); an expense category sums outflow
// minus inflow (80 - 5 = 75). An unknown catid of -1 gives no labels at all.
TEST_F(ChartDataTest, HistorySignFollowsTheCategoryType) {
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  const int food = AddColored(QStringLiteral("Food"), kKindExpense, Rgb(9, 9, 9));
  AddTransaction(Day(2009, 1, 5), 1000, 0, salary);
  AddTransaction(Day(2009, 1, 6), 0, 15, salary);
  AddTransaction(Day(2009, 1, 7), 0, 80, food);
  AddTransaction(Day(2009, 1, 8), 5, 0, food);
  const TCategoryHistoryData income = CategoryHistoryData(*dm, salary, kCalendar);
  EXPECT_EQ(income.amounts.last(), 985);
  EXPECT_EQ(income.color, Rgb(0, 0, 255));  // the window colour draws blue
  const TCategoryHistoryData expense = CategoryHistoryData(*dm, food, kCalendar);
  EXPECT_EQ(expense.amounts.last(), 75);
  EXPECT_EQ(expense.color, Rgb(9, 9, 9));
  EXPECT_TRUE(CategoryHistoryData(*dm, -1, kCalendar).labels.isEmpty());
}

// The monthly 700 counts in November, December and January; December also has the real 100. Index
// 8 of the Feb-to-Jan window is October, hence {0, 700, 800, 700}, and the running total is -(700
// + 800 + 700) = -2200.
TEST_F(ChartDataTest, TotalsAddTheExpectedAmountsOfRecurringItems) {
  const int rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
  TSchedule item;
  item.tdate = Day(2008, 11, 1);  // overdue: November and December still count in their months
  item.stype = stMonthly;
  item.outflow = 700;
  item.catid = rent;
  item.typeid_ = kKindExpense;
  ASSERT_TRUE(dm->AddSchedule(&item));
  AddTransaction(Day(2008, 12, 2), 0, 100, rent);
  const TTotalsChartData totals = TotalsChartData(*dm, kCalendar);
  EXPECT_EQ(totals.expenses.mid(8), (QList<double>{0, 700, 800, 700}));
  EXPECT_EQ(totals.net.last(), -700);
  EXPECT_EQ(totals.running.last(), -2200);
}

}  // namespace
