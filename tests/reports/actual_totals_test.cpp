// The actual totals and daily totals of the shown month.
#include <gtest/gtest.h>

#include "store/db_schema.h"
#include "tests/reports/report_fixture.h"

namespace {

class ActualTotalsTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    ids = AddMarchBudget();
  }
  void ExpectDay(int day, double income, double expenses, double refunds) {
    SCOPED_TRACE(day);
    const TDailyTotal* total = dm->DailyTotals.Find(day);
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->Income, income);
    EXPECT_DOUBLE_EQ(total->Expenses, expenses);
    EXPECT_DOUBLE_EQ(total->Refunds, refunds);
  }

  FixedToday today{QDate(2024, 3, 20)};
  Ids ids;
};

// The day period of the 10th still totals the whole month; the 28th lies after
// today and counts all the same.
TEST_F(ActualTotalsTest, TheShownMonthWhateverThePeriod) {
  for (bool dayPeriod : {false, true}) {
    SCOPED_TRACE(dayPeriod ? "day period" : "month period");
    if (dayPeriod) dm->SetDayPeriod(Day(2024, 3, 10));
    else dm->SetMonthPeriod(Day(2024, 3, 10));
    dm->ComputeActualTotals(TRunningTotal::Now);
    EXPECT_DOUBLE_EQ(dm->ActualIncome, 1241);
    EXPECT_DOUBLE_EQ(dm->ActualExpenses, 125);
    EXPECT_DOUBLE_EQ(dm->ActualNet, 1116);
    EXPECT_DOUBLE_EQ(dm->RunningTotal, 976);
    EXPECT_EQ(dm->DailyTotals.Count(), 5);
    ExpectDay(28, 0, 60, 0);
  }
}

TEST_F(ActualTotalsTest, DailyFiguresFollowTheCategoryKind) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->ComputeActualTotals(TRunningTotal::Now);
  ExpectDay(1, 1234.5, 0, 0);
  ExpectDay(5, 0, 20, 2.5);
  // The outflow of an income category is in the month's expenses, in no daily figure.
  ExpectDay(10, 0, 0, 0);
  // A removed category counts as an expense category.
  ExpectDay(12, 0, 30, 4);
  EXPECT_EQ(dm->DailyTotals.Find(2), nullptr);
}

TEST_F(ActualTotalsTest, AnEmptyMonthGivesZeros) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->ComputeActualTotals(TRunningTotal::Now);
  dm->SetMonthPeriod(Day(2024, 2, 1));
  dm->ComputeActualTotals(TRunningTotal::Now);
  EXPECT_EQ(dm->ActualIncome, 0);
  EXPECT_EQ(dm->ActualExpenses, 0);
  EXPECT_EQ(dm->ActualNet, 0);
  EXPECT_EQ(dm->DailyTotals.Count(), 0);
  EXPECT_DOUBLE_EQ(dm->RunningTotal, -140);
}

TEST_F(ActualTotalsTest, WithoutABudgetFileTheLastValuesStay) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->ComputeActualTotals(TRunningTotal::Now);
  dm->CloseBudget();
  dm->ComputeActualTotals(TRunningTotal::Now);
  EXPECT_DOUBLE_EQ(dm->ActualIncome, 1241);
  EXPECT_EQ(dm->DailyTotals.Count(), 5);
}

// The helper index the month's totals read stays out of the declared schema.
TEST_F(ActualTotalsTest, TheHelperIndexIsNoPartOfTheSchema) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->ComputeActualTotals(TRunningTotal::Now);
  const QString helperCount = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='transactions.tallyvane_totals'");
  EXPECT_EQ(Value(helperCount).toInt(), 1);

  TJetDBSchema reader(dm->dbConnection);
  TUniStringList<TIndexDescription> indexes;
  reader.ReadIndexes(QStringLiteral("transactions"), indexes);
  EXPECT_EQ(indexes.Texts(), (QStringList{QStringLiteral("primarykey"), QStringLiteral("tdate"), QStringLiteral("catid"),
                                          QStringLiteral("typeid"), QStringLiteral("atid"), QStringLiteral("reference")}));
  QStringList statements;
  dm->dbConnection.SetStatementObserver([&](const QString& sql) { statements << sql; });
  dm->UpdateSchema();
  EXPECT_TRUE(statements.isEmpty()) << statements.join(QLatin1Char('\n')).toStdString();

  // A table rebuilt by reconciliation keeps it.
  dm->dbConnection.Execute(QStringLiteral("ALTER TABLE transactions ALTER COLUMN notes TEXT(250)"));
  EXPECT_EQ(Value(helperCount).toInt(), 1);
}

}  // namespace
