// Deleting the transactions of a range of days.
#include "tests/maintenance/file_care_fixture.h"

namespace {

class BulkDeleteTest : public FileCareFixture {};  // one transaction a day from 2020-01-01 to 2020-10-26

TEST_F(BulkDeleteTest, TheRangeIncludesBothDaysAndNothingOutsideIt) {
  // The bounds are days and both count; a first day after the last matches nothing.
  struct Case { QDate first, last; int count; } cases[] = {
      {{2020, 1, 1}, {2020, 1, 31}, 31},   // the last day's transaction is included
      {{2020, 1, 15}, {2020, 1, 15}, 1},
      {{2019, 1, 1}, {2019, 12, 31}, 0},
      {{2020, 3, 1}, {2020, 2, 1}, 0},     // first after last
  };
  for (const auto& c : cases)
    EXPECT_EQ(dm->CountTransactionsInRange(DateToValue(c.first), DateToValue(c.last)), c.count) << c.first.toString().toStdString();

  // A time of day on the bounds counts as the whole day.
  dm->dataChanged = false;
  // Fractions of a day on either bound still take whole days, so all 31 January transactions go
  // and 300 - 31 = 269 remain.
  EXPECT_EQ(dm->DeleteTransactionsInRange(DateToValue(QDate(2020, 1, 1)) + 0.75, DateToValue(QDate(2020, 1, 31)) + 0.25), 31);
  EXPECT_TRUE(dm->dataChanged);
  EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM transactions")).toInt(), 269);
  // The earliest date moves to the first day left.
  EXPECT_EQ(dm->FirstTransactionDate(), DateToValue(QDate(2020, 2, 1)));
}

TEST_F(BulkDeleteTest, LaterTransactionsEnteredEarlierStayAndTheTotalsFollow) {
  dm->SetMonthPeriod(DateToValue(QDate(2020, 12, 1)));
  dm->ComputeActualTotals(TRunningTotal::Now);
  const double before = dm->RunningTotal;
  // Outflows of 10, 11, ... 40 for January.
  EXPECT_EQ(dm->DeleteTransactionsInRange(DateToValue(QDate(2019, 6, 1)), DateToValue(QDate(2020, 1, 31))), 31);
  dm->ComputeActualTotals(TRunningTotal::Now);
  EXPECT_DOUBLE_EQ(dm->RunningTotal, before + (10 + 40) * 31 / 2.0);
  // Everything from February on is still there.
  EXPECT_EQ(dm->CountTransactionsInRange(DateToValue(QDate(2020, 2, 1)), DateToValue(QDate(2030, 1, 1))), 269);
}

TEST_F(BulkDeleteTest, AnEmptyBudgetStartsTheRangeToday) {
  FixedToday today(QDate(2009, 5, 6));
  // With every transaction gone, the earliest date becomes the fixed today.
  EXPECT_EQ(dm->DeleteTransactionsInRange(DateToValue(QDate(1900, 1, 1)), DateToValue(QDate(2100, 1, 1))), 300);
  EXPECT_EQ(dm->FirstTransactionDate(), DateToValue(QDate(2009, 5, 6)));
}

TEST_F(BulkDeleteTest, DeletionAfterABackupOpensTheBudgetAgain) {
  ASSERT_TRUE(dm->BackupBudgetFile(true));
  EXPECT_FALSE(dm->IsConnected());
  // The backup closed the budget; the deletion opens it again before it works.
  EXPECT_EQ(dm->DeleteTransactionsInRange(DateToValue(QDate(2020, 1, 1)), DateToValue(QDate(2020, 1, 1))), 1);
  EXPECT_TRUE(dm->IsConnected());
}

}  // namespace
