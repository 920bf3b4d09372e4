// The running total stays the sum of the file, however the file changes after
// the first computation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <random>

#include "reports/running_sums.h"
#include "store/jet_engine.h"

#include "tests/reports/report_fixture.h"

namespace {

class RunningTotalTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    ids = AddMarchBudget();
    ExpectRunningTotalsAsBySql();  // the sums are built from here on
  }

  // March's and April's running totals against the statement run on the file.
  void ExpectRunningTotalsAsBySql() {
    for (const TDateTime month : {Day(2024, 3, 1), Day(2024, 4, 1)}) {
      dm->SetMonthPeriod(month);
      dm->ComputeActualTotals(TRunningTotal::Now);
      EXPECT_DOUBLE_EQ(dm->RunningTotal, RunningTotalBySql(EndOfMonth(month) + 1)) << DateToIso(month).toStdString();
    }
  }
  double MarchRunningTotal() {
    dm->SetMonthPeriod(Day(2024, 3, 1));
    dm->ComputeActualTotals(TRunningTotal::Now);
    return dm->RunningTotal;
  }
  int FirstTid() { return Value(QStringLiteral("SELECT min(tid) FROM transactions")).toInt(); }

  Ids ids;
};

TEST_F(RunningTotalTest, FollowsEveryWriteOfTheStores) {
  const struct Step {
    const char* what;
    std::function<void()> write;
    double marchChange;
  } steps[] = {
      {"insert in March", [&] { AddTransaction(Day(2024, 3, 31), 0, 10.25, ids.food); }, -10.25},
      {"insert in April", [&] { AddTransaction(Day(2024, 4, 1), 50, 0, ids.salary); }, 0},
      {"update the amount", [&] {
         TTransaction record;
         record.tid = FirstTid();  // 20 December 2023, outflow 40
         record.tdate = Day(2023, 12, 20);
         record.outflow = 45.5;
         record.catid = ids.food;
         record.typeid_ = kKindExpense;
         dm->UpdateTransaction(&record);
       }, -5.5},
      {"move out of the window", [&] {
         TTransaction record;
         record.tid = FirstTid();
         record.tdate = Day(2024, 4, 15);
         record.outflow = 45.5;
         record.catid = ids.food;
         record.typeid_ = kKindExpense;
         dm->UpdateTransaction(&record);
       }, 45.5},
      {"category changes", [&] {
         dm->SetTransactionCategory(FirstTid(), ids.fuel);
         dm->ReassignCategory(ids.food, ids.fuel);
       }, 0},
      {"delete", [&] { dm->DeleteTransaction(FirstTid() + 1); }, 100},  // 15 January, outflow 100
      {"bulk deletion", [&] {
         dm->dbConnection.Execute(QStringLiteral("DELETE FROM transactions WHERE tdate>=#2024-03-01# and tdate<#2024-03-06#"));
       }, -(1234.5 - 20 + 2.5)},
  };
  double expected = MarchRunningTotal();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    expected += step.marchChange;
    EXPECT_DOUBLE_EQ(MarchRunningTotal(), expected);
    ExpectRunningTotalsAsBySql();
  }
}

TEST_F(RunningTotalTest, ARolledBackWriteLeavesNoTrace) {
  const double before = MarchRunningTotal();
  {
    jet::TransactionGuard guard(dm->dbConnection);
    AddTransaction(Day(2024, 3, 2), 0, 999, ids.food);
    EXPECT_DOUBLE_EQ(MarchRunningTotal(), before - 999);
  }
  EXPECT_DOUBLE_EQ(MarchRunningTotal(), before);
  ExpectRunningTotalsAsBySql();
}

TEST_F(RunningTotalTest, SeesWhatAnotherConnectionWrote) {
  const double before = MarchRunningTotal();
  jet::Connection other;
  other.OpenFile(file, {});
  other.Execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid) VALUES (#2024-01-02#, 0, 7, 0)"));
  other.Close();
  EXPECT_DOUBLE_EQ(MarchRunningTotal(), before - 7);
}

TEST_F(RunningTotalTest, SurvivesARebuiltTableAndAReopenedFile) {
  // Reconciliation rebuilds a table to change a column's type.
  dm->dbConnection.Execute(QStringLiteral("ALTER TABLE transactions ALTER COLUMN notes TEXT(250)"));
  AddTransaction(Day(2024, 2, 1), 0, 1, ids.food);
  ExpectRunningTotalsAsBySql();

  ASSERT_TRUE(dm->OpenBudgetFile(file));
  ExpectRunningTotalsAsBySql();
  AddTransaction(Day(2024, 2, 1), 0, 2, ids.food);
  ExpectRunningTotalsAsBySql();
}

// Rows that no store writes but a file may hold: a time of day, empty amounts,
// no date. The sum leaves out what the statement leaves out.
TEST_F(RunningTotalTest, UnusualRowsCountAsTheStatementCountsThem) {
  auto insert = [&](const QString& values) {
    dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow) VALUES (") + values + QLatin1Char(')'));
  };
  insert(QString::number(Day(2024, 3, 31) + 0.75, 'f', 2) + QStringLiteral(", 0, 3"));
  insert(QString::number(Day(2024, 4, 1) + 0.25, 'f', 2) + QStringLiteral(", 0, 5"));
  insert(QStringLiteral("#2024-03-02#, NULL, 11"));
  insert(QStringLiteral("NULL, 13, 0"));
  ExpectRunningTotalsAsBySql();
  dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET inflow=0 where inflow IS NULL"));
  dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET tdate=#2024-03-03# where tdate IS NULL"));
  ExpectRunningTotalsAsBySql();
  EXPECT_DOUBLE_EQ(MarchRunningTotal(), 976 - 3 - 11 + 13);
}

// Values no entry accepts but a file may hold: beyond the exact range of a
// row, and sums beyond 64 bits. The total follows the statement, neither
// overflowing nor failing, built from the file or kept by the triggers, and is
// exact again once they are gone.
TEST_F(RunningTotalTest, AbsurdAmountsNeitherOverflowNorFail) {
  const double before = MarchRunningTotal();
  const struct Case {
    const char* what;
    const char* insert;
  } cases[] = {
      {"one row beyond any sum", "INSERT INTO transactions (tdate, inflow, outflow) VALUES (#2024-03-02#, 1e308, 0)"},
      {"an infinite row", "INSERT INTO transactions (tdate, inflow, outflow) VALUES (#2024-03-02#, 0, 9e999)"},
      {"a day's sum beyond 64 bits",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
       "INSERT INTO transactions (tdate, inflow, outflow) SELECT #2024-03-02#, 8.5e11, 0 FROM n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dm->dbConnection.Execute(QString::fromLatin1(c.insert));  // kept by the triggers
    ExpectRunningTotalsAsBySql();
    ASSERT_TRUE(dm->OpenBudgetFile(file));  // built from the file
    ExpectRunningTotalsAsBySql();
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM transactions WHERE inflow >= 1e11 OR outflow >= 1e11"));
    EXPECT_DOUBLE_EQ(MarchRunningTotal(), before);
  }
}

// The pass made in another thread reads the file a stretch of dates at a
// time through the helper index, which it makes first where the file lacks
// it, or in stored order where the file cannot take it: either way its sums
// are the statement's, for dates years apart, several rows on a day, times of
// day, and rows whose date is no number.
TEST_F(RunningTotalTest, ABackgroundPassGivesTheStatementsTotals) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> day(0, 10 * 365), cents(0, 100000);
  {
    jet::TransactionGuard guard(dm->dbConnection);
    for (int i = 0; i < 600; ++i) {
      const double date = Day(2015, 1, 1) + day(random) + (i % 7 == 0 ? 0.5 : 0.0);
      AddTransaction(date, i % 3 == 0 ? cents(random) / 100.0 : 0, i % 3 == 0 ? 0 : cents(random) / 100.0, ids.food);
    }
    for (const char* odd : {"'someday', 0, 5", "NULL, 0, 7", "1e300, 0, 11", "#2019-06-01#, NULL, 13"})
      dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow) VALUES (%1)").arg(QLatin1String(odd)));
    guard.Commit();
  }
  const QString index = QStringLiteral("\"transactions.tallyvane_totals\"");
  auto indexPresent = [&] {
    return Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='transactions.tallyvane_totals'")).toInt() == 1;
  };
  const struct Case {
    const char* what;
    QString setUp;
    std::vector<TKeptSums::TBackgroundResult> passes;
    bool indexAfter;
  } cases[] = {
      {"through the helper index", {}, {TKeptSums::TBackgroundResult::Taken}, true},
      {"the index made first", QStringLiteral("DROP INDEX ") + index,
       {TKeptSums::TBackgroundResult::Dropped, TKeptSums::TBackgroundResult::Taken}, true},
      // a table of the index's name: the index cannot be made
      {"in stored order", QStringLiteral("DROP INDEX %1; CREATE TABLE %1 (x)").arg(index), {TKeptSums::TBackgroundResult::Taken}, false},
  };
  const std::vector<TDateTime> dates{Day(2015, 1, 1), Day(2016, 7, 1), Day(2019, 6, 1), Day(2019, 6, 2), Day(2025, 1, 1), Day(2100, 1, 1)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& statement : c.setUp.split(QLatin1Char(';'), Qt::SkipEmptyParts)) dm->dbConnection.Execute(statement);
    TRunningSums sums;
    for (const TKeptSums::TBackgroundResult expected : c.passes) {
      sums.Kept().StartBackgroundBuild(dm->dbConnection);
      sums.Kept().WaitForBackgroundPass();
      ASSERT_EQ(sums.Kept().TakeBackgroundBuild(dm->dbConnection), expected);
    }
    EXPECT_EQ(indexPresent(), c.indexAfter);
    for (const TDateTime date : dates)
      EXPECT_DOUBLE_EQ(sums.SumBefore(dm->dbConnection, date), RunningTotalBySql(date)) << date;
  }
}

// While the window's pass runs the total is pending; once it has ended the
// total is there, also when a write made the first pass start again.
TEST_F(RunningTotalTest, APendingTotalEndsWithThePass) {
  ASSERT_TRUE(dm->OpenBudgetFile(file));  // no sums kept yet
  int ended = 0;
  dm->PrepareRunningSumsInBackground([&] { ++ended; });
  AddTransaction(Day(2024, 3, 3), 0, 1, ids.food);  // the pass no longer holds
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->ComputeActualTotals(TRunningTotal::LaterIfBeingMade);
  if (dm->RunningTotalPending) EXPECT_EQ(dm->RunningTotal, 0);
  else EXPECT_DOUBLE_EQ(dm->RunningTotal, 976 - 1);
  while (dm->RunningSumsBuilding()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
  EXPECT_GE(ended, 1);
  dm->ComputeActualTotals(TRunningTotal::LaterIfBeingMade);
  EXPECT_FALSE(dm->RunningTotalPending);
  EXPECT_DOUBLE_EQ(dm->RunningTotal, 976 - 1);
}

}  // namespace

