// The kept month sums answer every period question exactly as its statement
// on the transactions table does, however the file changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>

#include "reports/category_summary.h"
#include "reports/chart_queries.h"
#include "reports/period_sums.h"
#include "reports/totals_index.h"
#include "tests/reports/report_fixture.h"

namespace {

using Rows = std::vector<std::vector<QVariant>>;

class PeriodSumsTest : public ReportFixture {
 protected:
  // Collects every row of the SQL run with named parameters, turning each column into a QVariant
  // through jet::Connection::ColumnValue.
  Rows Run(const QString& sql, const QVariantMap& params) {
    Rows rows;
    dm->dbConnection.ForEachRow(sql, params, [&](sqlite3_stmt* s) {
      std::vector<QVariant> row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) row.push_back(jet::Connection::ColumnValue(s, i));
      rows.push_back(std::move(row));
    });
    return rows;
  }

  // Both results must have the same shape. Strings and nulls must be equal, while numbers only
  // need to agree within 0.005.
  static void ExpectSameRows(const Rows& kept, const Rows& statement) {
    ASSERT_EQ(kept.size(), statement.size());
    for (std::size_t r = 0; r < kept.size(); ++r) {
      ASSERT_EQ(kept[r].size(), statement[r].size());
      for (std::size_t c = 0; c < kept[r].size(); ++c) {
        const QVariant& a = kept[r][c];
        const QVariant& b = statement[r][c];
        const bool number = a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString && !a.isNull() && !b.isNull();
        if (number) EXPECT_NEAR(a.toDouble(), b.toDouble(), 0.005) << "row " << r << " column " << c;
        else EXPECT_EQ(a, b) << "row " << r << " column " << c;
      }
    }
  }

  // Every period question of the month, kept text against statement; the
  // kept text must be the one chosen.
  void ExpectKeptAnswers(TDateTime month, const QVariant& catid) { ExpectKeptAnswers(sums, month, catid); }
  // The window comes from the month's first day and the day after its end. Summary questions use
  // year start, three month starts and month end; the twelve-month group variant swaps in
  // last12Start. Chart questions span last12Start to month end, and the history question adds the
  // catid.
  void ExpectKeptAnswers(TPeriodSums& asked, TDateTime month, const QVariant& catid) {
    const TPeriodWindow window = PeriodWindow(month, EndOfMonth(month) + 1);
    const QVariantMap summaryParams{{QStringLiteral("from_date"), window.yearStart},
                                    {QStringLiteral("from_date1"), window.monthStart},
                                    {QStringLiteral("from_date2"), window.monthStart},
                                    {QStringLiteral("from_date3"), window.monthStart},
                                    {QStringLiteral("to_date"), window.monthEnd}};
    QVariantMap twelveParams = summaryParams;
    twelveParams[QStringLiteral("from_date")] = window.last12Start;
    const QVariantMap chartParams{{QStringLiteral("from_date"), window.last12Start}, {QStringLiteral("to_date"), window.monthEnd}};
    QVariantMap historyParams = chartParams;
    historyParams[QStringLiteral("catid")] = catid;
    const std::vector<std::pair<TKeptQuery, QVariantMap>> questions{
        {CategorySummaryQuery(TSummaryKind::Categories), summaryParams},
        {CategorySummaryQuery(TSummaryKind::Color), summaryParams},
        {CategorySummaryQuery(TSummaryKind::GroupYtd), summaryParams},
        {CategorySummaryQuery(TSummaryKind::Group12), twelveParams},
        {MonthTotalsQuery(), chartParams},
        {CategoryMonthsQuery(), historyParams},
        {ExpensesQuery(TExpenseGrouping::Categories), chartParams},
        {ExpensesQuery(TExpenseGrouping::Groups), summaryParams},
    };
    for (const auto& [query, params] : questions) {
      SCOPED_TRACE(query.statement.left(60).toStdString() + " " + DateToIso(month).toStdString());
      // The kept text must be chosen for these parameters before rows are compared, so a fallback
      // to the statement fails here instead of passing trivially.
      ASSERT_EQ(asked.Statement(dm->dbConnection, query, params), query.kept);
      ExpectSameRows(Run(query.kept, params), Run(query.statement, params));
    }
  }

  TPeriodSums sums;
};

// A random budget over three years: fractional times, transactions without a
// category or of a removed one, income-typed rows in expense categories.
class RandomBudget {
 public:
  explicit RandomBudget(unsigned seed) : random_(seed) {}
  // A uniform day from 1 January 2023 over three years; one time in four, a fraction of 0.25, 0.5
  // or 0.75 of a day is added.
  TDateTime Date() { return Day(2023, 1, 1) + Pick(0, 3 * 365) + (Pick(0, 3) == 0 ? 0.25 * Pick(1, 3) : 0.0); }
  // Half of the amounts are zero; the rest range from 0.01 to 20000.00 in whole cents.
  double Amount() { return Pick(0, 1) == 0 ? 0 : Pick(1, 2000000) / 100.0; }
  int Catid(const std::vector<int>& catids) { return catids[std::size_t(Pick(0, int(catids.size()) - 1))]; }
  int Type() { return Pick(1, 3); }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::mt19937 random_;
};

// Dates and amounts go in as literals with two decimals, which keeps the quarter-day fractions
// intact.
QString InsertSql(RandomBudget& r, const std::vector<int>& catids) {
  return QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes, reference) "
                        "VALUES (%1, %2, %3, %4, %5, 0, '', '')")
      .arg(r.Date(), 0, 'f', 2)
      .arg(r.Amount(), 0, 'f', 2)
      .arg(r.Amount(), 0, 'f', 2)
      .arg(r.Catid(catids))
      .arg(r.Type());
}

TEST_F(PeriodSumsTest, AnswersAsTheStatementsThroughRandomWrites) {
  const Ids ids = AddMarchBudget();
  // The ids include a category with no rows, a removed one, 0 for no category, and 999 for an id
  // that never existed.
  const std::vector<int> catids{ids.salary, ids.food, ids.fuel, ids.empty, ids.gone, 0, 999};
  // A fixed seed makes any failing sequence of writes repeatable.
  RandomBudget r(20240315);
  {
    // The 400 inserts are committed together in one transaction.
    jet::TransactionGuard guard(dm->dbConnection);
    for (int i = 0; i < 400; ++i) dm->dbConnection.Execute(InsertSql(r, catids));
    guard.Commit();
  }
  // March 2024 lies inside the data, while January 2023 and December 2025 lie at its two ends.
  const std::vector<TDateTime> months{Day(2024, 3, 1), Day(2023, 1, 1), Day(2025, 12, 1), Day(2024, 12, 1)};
  for (TDateTime month : months) ExpectKeptAnswers(month, ids.food);

  auto someTid = [&] {
    return Value(QStringLiteral("SELECT tid FROM transactions ORDER BY tid LIMIT 1 OFFSET %1").arg(r.Pick(0, 300))).toInt();
  };
  // Each entry is a kind of change the kept sums must follow: direct SQL on each column, the data
  // module's own delete and update, a transaction that is not committed, a second connection, and
  // a bulk shift of dates.
  const struct Write {
    const char* what;
    std::function<void()> run;
  } writes[] = {
      {"insert", [&] { dm->dbConnection.Execute(InsertSql(r, catids)); }},
      {"date", [&] { dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET tdate=%1 WHERE tid=%2").arg(r.Date()).arg(someTid())); }},
      {"amounts", [&] {
         dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET inflow=%1, outflow=%2 WHERE tid=%3")
                                      .arg(r.Amount(), 0, 'f', 2).arg(r.Amount(), 0, 'f', 2).arg(someTid()));
       }},
      {"category", [&] {
         dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET catid=%1 WHERE tid=%2").arg(r.Catid(catids)).arg(someTid()));
       }},
      {"type", [&] { dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET typeid=%1 WHERE tid=%2").arg(r.Type()).arg(someTid())); }},
      {"delete", [&] { dm->DeleteTransaction(someTid()); }},
      {"store update", [&] {
         TTransaction record;
         record.tid = someTid();
         record.tdate = r.Date();
         record.outflow = r.Amount();
         record.catid = r.Catid(catids);
         record.typeid_ = kKindExpense;
         dm->UpdateTransaction(&record);
       }},
      {"rolled back", [&] {
         // Commit is never called, so the guard leaves scope with the delete and insert
         // uncommitted.
         jet::TransactionGuard guard(dm->dbConnection);
         dm->dbConnection.Execute(QStringLiteral("DELETE FROM transactions WHERE tdate >= #2024-03-01# AND tdate < #2024-06-01#"));
         dm->dbConnection.Execute(InsertSql(r, catids));
       }},
      {"another connection", [&] {
         // A separate connection on the same file, so these writes never pass through the data
         // module's connection.
         jet::Connection other;
         other.OpenFile(file, {});
         other.Execute(InsertSql(r, catids));
         other.Execute(QStringLiteral("DELETE FROM transactions WHERE tid=%1").arg(someTid()));
       }},
      {"bulk update", [&] { dm->dbConnection.Execute(QStringLiteral("UPDATE transactions SET tdate=tdate+40 WHERE tdate < #2023-06-01#")); }},
  };
  // Each write runs five times before the check. The checked month rotates through March 2024,
  // January 2023 and December 2025 over the three rounds, with a random catid each time.
  for (int round = 0; round < 3; ++round) {
    for (const Write& write : writes) {
      SCOPED_TRACE(write.what);
      for (int i = 0; i < 5; ++i) write.run();
      ExpectKeptAnswers(months[std::size_t(round) % months.size()], r.Catid(catids));
    }
  }
}

// A pass made in another thread is taken only while the file is as it was at
// the pass's start; else the sums are made on the connection at the question.
TEST_F(PeriodSumsTest, TakesABackgroundPassOnlyWhileTheFileIsUnchanged) {
  const Ids ids = AddMarchBudget();
  const std::vector<int> catids{ids.salary, ids.food, ids.fuel, 0};
  RandomBudget r(20091);
  {
    jet::TransactionGuard guard(dm->dbConnection);
    for (int i = 0; i < 300; ++i) dm->dbConnection.Execute(InsertSql(r, catids));
    guard.Commit();
  }
  EnsureHelperIndexes(dm->dbConnection);  // else the first pass makes them and is dropped
  // Looks in the temporary schema for the kept month-sums table.
  auto keptTablePresent = [&] {
    return Value(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name='tallyvane_month_sums'")).toInt() == 1;
  };
  const struct Case {
    const char* what;
    std::function<void()> meanwhile;
    bool taken;
  } cases[] = {
      {"nothing written", {}, true},
      {"a write by this connection", [&] { dm->dbConnection.Execute(InsertSql(r, catids)); }, false},
      {"a commit by another connection", [&] {
         jet::Connection other;
         other.OpenFile(file, {});
         other.Execute(InsertSql(r, catids));
       }, false},
  };
  // Each case drops the kept table and its three temporary triggers first, so the background build
  // starts from nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* event : {"insert", "update", "delete"})
      dm->dbConnection.Execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.tallyvane_month_sums_%1").arg(QLatin1String(event)));
    dm->dbConnection.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kKeptMonthSums));
    TPeriodSums background;
    // The pass is started and waited for before the case's write, so any write lands between the
    // pass and the take.
    background.Kept().StartBackgroundBuild(dm->dbConnection);
    background.Kept().WaitForBackgroundPass();
    if (c.meanwhile) c.meanwhile();
    EXPECT_EQ(background.Kept().TakeBackgroundBuild(dm->dbConnection),
              c.taken ? TKeptSums::TBackgroundResult::Taken : TKeptSums::TBackgroundResult::Dropped);
    // A dropped pass must leave no kept table behind.
    EXPECT_EQ(keptTablePresent(), c.taken);
    // Whether the pass was taken or dropped, the answers must still match the statements.
    for (TDateTime month : {Day(2024, 3, 1), Day(2025, 12, 1)}) ExpectKeptAnswers(background, month, ids.food);
  }
}

TEST_F(PeriodSumsTest, TakesTheStatementWhereTheKeptSumsCannotAnswer) {
  const Ids ids = AddMarchBudget();
  const TKeptQuery query = MonthTotalsQuery();
  const QVariantMap march{{QStringLiteral("from_date"), Day(2024, 3, 1)}, {QStringLiteral("to_date"), Day(2024, 4, 1)}};
  const QVariantMap midMonth{{QStringLiteral("from_date"), Day(2024, 3, 2)}, {QStringLiteral("to_date"), Day(2024, 4, 1)}};
  // A from_date that is not a month start cannot be answered from whole-month sums, so the
  // statement is chosen; the aligned March window takes the kept text.
  EXPECT_EQ(sums.Statement(dm->dbConnection, query, midMonth), query.statement);
  EXPECT_EQ(sums.Statement(dm->dbConnection, query, march), query.kept);

  // Amounts beyond whole ten-thousandths in 64 bits: the engine takes them,
  // the window's sums stop being exact and the statement answers.
  const QString insert = QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes, reference) VALUES (%1, %2, 0, %3, 2, 0, '', '')");
  // One 1e300 inflow in March makes March fall back to the statement, while April, which holds no
  // such row, stays on the kept text.
  dm->dbConnection.Execute(insert.arg(Day(2024, 3, 9)).arg(QStringLiteral("1e300")).arg(ids.food));
  EXPECT_EQ(sums.Statement(dm->dbConnection, query, march), query.statement);
  const QVariantMap april{{QStringLiteral("from_date"), Day(2024, 4, 1)}, {QStringLiteral("to_date"), Day(2024, 5, 1)}};
  EXPECT_EQ(sums.Statement(dm->dbConnection, query, april), query.kept);
  // Each 4e14 is 4e18 ten-thousandths, just below the 64-bit limit of about 9.22e18. The third row
  // already pushes April's sum past it.
  for (int i = 0; i < 30; ++i)  // the sum outgrows 64 bits
    dm->dbConnection.Execute(insert.arg(Day(2024, 4, 9)).arg(QStringLiteral("4e14")).arg(ids.food));
  EXPECT_EQ(sums.Statement(dm->dbConnection, query, april), query.statement);
  // The statement still sums the thirty rows to about 1.2e16.
  EXPECT_NEAR(Run(query.statement, april).at(0).at(1).toDouble(), 30 * 4e14 + 0, 1e3);
}

// The data module's summary datasets run the kept texts and give the rows the statements give.
TEST_F(PeriodSumsTest, SummaryDatasetsAnswerFromTheKeptSums) {
  const Ids ids = AddMarchBudget();
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->RefreshCategorySummary(ids.food);
  // The rows come from the kept sums: a change made to them shows.
  dm->dbConnection.Execute(QStringLiteral("UPDATE %1 SET tcount = tcount + 1000").arg(kKeptMonthSums));
  dm->quCategories.Requery();
  ASSERT_TRUE(dm->quCategories.Locate(QStringLiteral("catid"), ids.food));
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("tcount")), 2002);  // two buckets of March: expense and income kind
  // Undoes the bump so the per-kind comparisons below see true sums.
  dm->dbConnection.Execute(QStringLiteral("UPDATE %1 SET tcount = tcount - 1000").arg(kKeptMonthSums));
  // For every summary kind, the module's dataset must give the same fields and rows as a plain
  // dataset running CategorySummarySql with the same date parameters.
  for (TSummaryKind kind : {TSummaryKind::Categories, TSummaryKind::Color, TSummaryKind::GroupYtd, TSummaryKind::Group12}) {
    jet::Dataset& summary = dm->SummaryDataset(kind);
    summary.Requery();
    jet::Dataset reference(dm->dbConnection);
    reference.SetSQL(CategorySummarySql(kind));
    for (const char* name : {"from_date", "from_date1", "from_date2", "from_date3", "to_date"})
      reference.SetParam(QLatin1String(name), summary.Param(QLatin1String(name)));
    reference.Open();
    ASSERT_EQ(summary.RecordCount(), reference.RecordCount());
    ASSERT_EQ(summary.FieldNames(), reference.FieldNames());
    for (int row = 0; row < reference.RecordCount(); ++row)
      for (const QString& field : reference.FieldNames()) {
        const QVariant a = summary.FieldAt(row, field), b = reference.FieldAt(row, field);
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString || a.isNull() || b.isNull()) EXPECT_EQ(a, b) << field.toStdString();
        else EXPECT_NEAR(a.toDouble(), b.toDouble(), 0.005) << field.toStdString();
      }
  }
}

}  // namespace
