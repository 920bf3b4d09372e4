// The side panel's and the day summary's texts and colours.
#include <gtest/gtest.h>

#include <QLocale>

#include "reports/regional_format.h"
#include "reports/totals_texts.h"
#include "tests/reports/report_fixture.h"

namespace {

// Pins a region for one test.
class Region {
 public:
  // Setting the process-wide default locale makes every QLocale-based formatting call after
  // construction use this region until the object is destroyed.
  explicit Region(QLocale::Language language, QLocale::Territory territory) { QLocale::setDefault(QLocale(language, territory)); }
  // The destructor restores US English, not the previous default, so the tests in this file assume
  // US formatting whenever no Region is alive.
  ~Region() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Red goes in the low byte, green in the second and blue in the third; for example, Rgb(255, 255,
// 104) packs to 0x68FFFF.
TColor Rgb(int red, int green, int blue) { return TColor(red | (green << 8) | (blue << 16)); }

// The colour starts from yellow when the two sides balance and moves one channel down towards
// green or red. The step is three times the difference over the leading side, times 153, truncated
// and capped at 153. For 1000 against 900 that is trunc(300 / 1000 x 153) = 45, so red falls from
// 255 to 210.
TEST(BalanceColor, FromYellowTowardsGreenOrRed) {
  const struct {
    double income, expenses;
    // The colour is compared as one packed value, so a single step in any channel fails the case.
    TColor color;
  } cases[] = {
      {0, 0, Rgb(255, 255, 104)},
      {50, 50, Rgb(255, 255, 104)},
      {900, 500, Rgb(102, 255, 104)},  // 3 x 400 > 900: full green
      {1000, 900, Rgb(210, 255, 104)},  // 255 - trunc(300 / 1000 x 153)
      {900, 1000, Rgb(255, 210, 104)},
      {500, 900, Rgb(255, 102, 104)},
      {-0.01, 0, Rgb(255, 102, 104)},  // a running total just below zero
      {0.01, 0, Rgb(102, 255, 104)},
      {-100, 200, Rgb(255, 102, 104)},  // negative income counts as expenses
      {100, -50, Rgb(102, 255, 104)},  // negative expenses count as income
  };
  for (const auto& c : cases) EXPECT_EQ(BalanceColor(c.income, c.expenses), c.color) << c.income << " / " << c.expenses;
}

// The picture always uses ',' for grouping and '.' for decimals, and the region decides the
// characters shown. After ';' come the negative form and then the zero form. With only two
// sections, zero takes the first, as "(,0.00)" gives "0.00" for 0.
TEST(FormatFloat, PicturesInTwoRegions) {
  const struct {
    const char* format;
    double value;
    const char* us;
    const char* german;
  } cases[] = {
      {",0.00", 1234.5, "1,234.50", "1.234,50"},
      {",0.00", -1234567.891, "-1,234,567.89", "-1.234.567,89"},
      {",0.00", 0, "0.00", "0,00"},
      {",0.00", -0.004, "0.00", "0,00"},  // rounds to zero: no minus
      {",0.00", 1.005, "1.01", "1,01"},  // the four-decimal amount, half away from zero
      {",0.00;-,0.00; ", 0, " ", " "},
      {",0.00;-,0.00; ", -20, "-20.00", "-20,00"},
      {",0.00;(,0.00)", -20, "(20.00)", "(20,00)"},
      {",0.00;(,0.00)", 0, "0.00", "0,00"},
      {"0;-0; ", 3, "3", "3"},
      {"0;-0; ", 0, " ", " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(QLatin1String(c.format), c.value), QString::fromUtf8(c.us)) << c.format << ' ' << c.value;
    // The Region lives inside the loop body, so German applies only to the second check of each
    // case. Its destructor restores US before the next case's first check.
    Region german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatFloat(QLatin1String(c.format), c.value), QString::fromUtf8(c.german)) << c.format << ' ' << c.value;
  }
}

class TotalsTextsTest : public ReportFixture {};

TEST_F(TotalsTextsTest, SidePanel) {
  dm->ActualIncome = 1000;
  dm->ActualExpenses = 1250.5;
  dm->ActualNet = -250.5;
  dm->ExpectedIncome = 2000;
  dm->ExpectedExpenses = 100;
  dm->RunningTotal = 12345.678;
  // The expected total is the net plus expected income minus expected expenses: -250.50 + 2000 -
  // 100 = 1,649.50. Its colour weighs actual plus expected income, 3000, against actual plus
  // expected expenses, 1350.5. A negative net shows in parentheses in the hint.
  const TSidePanelTexts texts = SidePanelTexts(*dm);
  EXPECT_EQ(texts.income, QStringLiteral("1,000.00"));
  EXPECT_EQ(texts.netIncome, QStringLiteral("-250.50"));
  EXPECT_EQ(texts.expectedTotal, QStringLiteral("1,649.50"));
  EXPECT_EQ(texts.expectedTotalHint, QStringLiteral("(250.50) + 2,000.00 - 100.00 = 1,649.50"));
  EXPECT_EQ(texts.runningTotal, QStringLiteral("12,345.68"));
  EXPECT_EQ(texts.netIncomeColor, BalanceColor(1000, 1250.5));
  EXPECT_EQ(texts.expectedTotalColor, BalanceColor(3000, 1350.5));
  EXPECT_EQ(texts.runningTotalColor, Rgb(102, 255, 104));

  // Only the hint is checked again under German, since it combines the parentheses with both
  // separators.
  Region german(QLocale::German, QLocale::Germany);
  EXPECT_EQ(SidePanelTexts(*dm).expectedTotalHint, QStringLiteral("(250,50) + 2.000,00 - 100,00 = 1.649,50"));
}

TEST_F(TotalsTextsTest, DaySummary) {
  // Pinning today to 20 March decides which days get the "Today" and "Yesterday" labels. Other
  // days show a short US date between spaces.
  FixedToday today(QDate(2024, 3, 20));
  AddMarchBudget();
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->ComputeActualTotals(TRunningTotal::Now);

  const struct {
    TDateTime day;
    const char* label;
    const char* total;
  } cases[] = {
      {Day(2024, 3, 20), " Today: ", "Income: 0.00, Expenses: 0.00, Refunds: 0.00"},
      {Day(2024, 3, 19), " Yesterday: ", "Income: 0.00, Expenses: 0.00, Refunds: 0.00"},
      {Day(2024, 3, 5) + 0.5, " 3/5/24: ", "Income: 0.00, Expenses: 20.00, Refunds: 2.50"},
      {Day(2024, 3, 1), " 3/1/24: ", "Income: 1,234.50, Expenses: 0.00, Refunds: 0.00"},
  };
  // The 5 March case passes midday and still sums that whole day, so a time of day does not change
  // which day is summarised.
  for (const auto& c : cases) {
    const TDaySummaryTexts texts = DaySummaryTexts(*dm, c.day);
    EXPECT_EQ(texts.label, QLatin1String(c.label));
    EXPECT_EQ(texts.total, QLatin1String(c.total));
  }
}

// The day chosen follows a precedence: a day period wins over the list's current row, which wins
// over the calendar's day passed in.
TEST_F(TotalsTextsTest, TheDayTheSummaryShows) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  EXPECT_EQ(DaySummaryDate(*dm, Day(2024, 3, 9)), Day(2024, 3, 9));  // no list: the calendar's day
  TTransactionRow row;
  row.tdate = Day(2024, 3, 14);
  dm->tmTransactions.Open({row});
  EXPECT_EQ(DaySummaryDate(*dm, Day(2024, 3, 9)), Day(2024, 3, 14));  // the list's current row
  dm->SetDayPeriod(Day(2024, 3, 7));
  EXPECT_EQ(DaySummaryDate(*dm, Day(2024, 3, 9)), Day(2024, 3, 7));  // a day period: its day
}

}  // namespace
