// What recurring items still add to a month.
#include "tests/recurring/recurring_fixture.h"

namespace {

using ExpectedTotalsTest = RecurringFixture;

// Each case stands alone in the schedule table and is totalled for March 2024 as seen on 20 March.
// For example, weekly from 1 March ending on 15 March (the end's time part still lets the 15th
// count) gives the 1st, 8th and 15th: 3 × 50 = 150 income. Daily from the 20th gives days 20 to
// 31, which is 12. Three years overdue daily counts all 31 March days.
TEST_F(ExpectedTotalsTest, EveryOccurrenceInsideTheMonthAndNotAfterTheEnd) {
  struct Case {
    const char* what;
    ItemValues item;
    double income, expenses;
  } cases[] = {
      {"monthly two months overdue", {.tnext = D(2024, 1, 10), .outflow = 100}, 0, 100},
      {"held counts the same", {.tnext = D(2024, 1, 10), .hold = true, .outflow = 100}, 0, 100},
      {"random never", {.stype = stRandom, .tnext = D(2024, 3, 10), .outflow = 100}, 0, 0},
      {"weekly ending on the 15th", {.stype = stWeekly, .tnext = D(2024, 3, 1), .tend = D(2024, 3, 15) + 0.75, .typeid_ = kKindIncome, .inflow = 50, .outflow = 0}, 150, 0},
      {"daily three years overdue", {.stype = stDaily, .tnext = D(2021, 3, 15), .outflow = 1}, 0, 31},
      {"bi-weekly since November", {.stype = stBiWeekly, .tnext = D(2023, 11, 3), .outflow = 1}, 0, 2},  // 8th, 22nd
      {"every six weeks, no date in the month", {.stype = stEverySixWeeks, .tnext = D(2023, 12, 1), .outflow = 1}, 0, 0},
      {"weekly overdue, ending on the 10th", {.stype = stWeekly, .tnext = D(2024, 1, 5), .tend = D(2024, 3, 10), .outflow = 1}, 0, 2},
      {"daily overdue, ended before the month", {.stype = stDaily, .tnext = D(2023, 1, 1), .tend = D(2024, 2, 29), .outflow = 1}, 0, 0},
      {"daily from the 20th", {.stype = stDaily, .tnext = D(2024, 3, 20), .outflow = 1}, 0, 12},
      {"next month", {.tnext = D(2024, 4, 1)}, 0, 0},
      {"ended", {.tnext = D(2024, 3, 10), .tend = D(2024, 3, 9)}, 0, 0},
      {"semi-monthly", {.stype = stSemiMonthly, .tnext = D(2024, 2, 16), .outflow = 5}, 0, 10},
      {"the month's last day", {.tnext = D(2024, 1, 31), .outflow = 7}, 0, 7},
      {"yearly", {.stype = stYearly, .tnext = D(2023, 3, 31), .outflow = 9}, 0, 9},
      {"a code without a next date counts its next date only", {.stype = 20, .tnext = D(2024, 3, 5), .outflow = 3}, 0, 3},
  };
  double allIncome = 0, allExpenses = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM schedule"));
    AddItem(c.item);
    // Starting both outputs at -1 makes a case fail if ComputeExpectedTotals leaves either one
    // unwritten.
    double income = -1, expenses = -1;
    dm->ComputeExpectedTotals(D(2024, 3, 20) + 0.5, &income, &expenses);
    EXPECT_DOUBLE_EQ(income, c.income);
    EXPECT_DOUBLE_EQ(expenses, c.expenses);
    allIncome += c.income, allExpenses += c.expenses;
  }

  dm->dbConnection.Execute(QStringLiteral("DELETE FROM schedule"));
  // With all the cases together, UpdateExpectedTotals must give the sums of the single-case
  // results.
  for (const Case& c : cases) AddItem(c.item);
  dm->PeriodStart = D(2024, 3, 10);  // a day period: the whole month counts
  dm->PeriodEnd = D(2024, 3, 11);
  dm->UpdateExpectedTotals();
  EXPECT_DOUBLE_EQ(dm->ExpectedIncome, allIncome);
  EXPECT_DOUBLE_EQ(dm->ExpectedExpenses, allExpenses);
}

// The item built from defaults with a March next date adds 10 to expenses. Once the budget is
// closed, a new period leaves that 10 in place.
TEST_F(ExpectedTotalsTest, WithoutAFileThePreviousValuesStay) {
  AddItem({.tnext = D(2024, 3, 10)});
  dm->PeriodStart = D(2024, 3, 1);
  dm->UpdateExpectedTotals();
  EXPECT_EQ(dm->ExpectedExpenses, 10);
  dm->CloseBudget();
  dm->PeriodStart = D(2024, 4, 1);
  dm->UpdateExpectedTotals();
  EXPECT_EQ(dm->ExpectedExpenses, 10);
}

}  // namespace
