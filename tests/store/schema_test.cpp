// Reconciling budget files with the declared structure.
#include <gtest/gtest.h>

#include "store/application_schema.h"
#include "store/db_schema.h"
#include "tests/support/test_support.h"

namespace {

// Each test opens a new, empty budget file in a scratch folder and records the SQL text of every
// statement the connection runs, so the tests can compare the exact statements that reconciliation
// issues.
class ReconcileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = scratch.Path(QStringLiteral("b.tvnf"));
    jet::Connection::CreateDatabase(file);
    db.OpenFile(file, {});
    // The observer is installed after the file is opened, so only statements run by later calls
    // are recorded.
    db.SetStatementObserver([this](const QString& sql) { statements << sql; });
  }
  // A new reconciler is built for each call, always against the same declaration held by the
  // fixture.
  void Reconcile() {
    TJetDBSchema reconciler(db);
    reconciler.Reconcile(declaration);
  }
  ScratchFolder scratch;
  QString file;
  jet::Connection db;
  TApplicationSchema declaration;
  QStringList statements;
};

// The first run creates every declared table and index, in declaration order, with each index
// right after its table. The second run finds nothing to change, which shows that reconciling a
// file that already matches issues no statements.
TEST_F(ReconcileTest, EmptyFileGetsTheTenStatementsThenNoneAgain) {
  Reconcile();
  const QStringList expected{
      QStringLiteral("CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),name TEXT(31),"
                     "typeid TINYINT,color TEXT(15),backcolor TEXT(15),groupname TEXT(24))"),
      QStringLiteral("CREATE INDEX groupname ON categories (groupname)"),
      QStringLiteral("CREATE TABLE schedule (atid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (atid),tnext DATETIME,"
                     "tend DATETIME,stype TINYINT,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,notes TEXT(200),hold TINYINT)"),
      QStringLiteral("CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate DATETIME,"
                     "inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,notes TEXT(200),reference TEXT(63),account TEXT(24))"),
      QStringLiteral("CREATE INDEX tdate ON transactions (tdate)"),
      QStringLiteral("CREATE INDEX catid ON transactions (catid)"),
      QStringLiteral("CREATE INDEX typeid ON transactions (typeid)"),
      QStringLiteral("CREATE INDEX atid ON transactions (atid)"),
      QStringLiteral("CREATE INDEX reference ON transactions (reference)"),
      QStringLiteral("CREATE TABLE catimle (cilid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (cilid),patterntype TINYINT,"
                     "pattern TEXT(51),catid INTEGER,vorder INTEGER)"),
  };
  EXPECT_EQ(statements, expected);

  statements.clear();
  Reconcile();
  EXPECT_TRUE(statements.isEmpty()) << statements.join(QLatin1Char('\n')).toStdString();
}

// A user-made table, an extra column and an existing row must survive. A column narrowed from 31
// to 20 characters is widened back. An index whose columns differ from the declared ones, here
// (catid,tdate) instead of (catid), is dropped and created again.
TEST_F(ReconcileTest, OlderFilesAreBroughtUpToDateAndNothingIsRemoved) {
  Reconcile();
  db.Execute(QStringLiteral("CREATE TABLE extra (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id),x INTEGER)"));
  db.Execute(QStringLiteral("ALTER TABLE catimle ADD COLUMN mine INTEGER"));
  db.Execute(QStringLiteral("DROP INDEX catid ON transactions"));
  db.Execute(QStringLiteral("CREATE INDEX catid ON transactions (catid,tdate)"));
  db.Execute(QStringLiteral("ALTER TABLE categories ALTER COLUMN name TEXT(20)"));
  db.Execute(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Food', 1)"));
  statements.clear();

  Reconcile();
  // The column change comes first, then the drop, then the re-creation. Nothing touches the extra
  // table or the extra column.
  EXPECT_EQ(statements, QStringList({QStringLiteral("ALTER TABLE categories ALTER COLUMN name TEXT(31)"),
                                     QStringLiteral("DROP INDEX catid ON transactions"),
                                     QStringLiteral("CREATE INDEX catid ON transactions (catid)")}));
  EXPECT_TRUE(db.TableNames().contains(QStringLiteral("extra")));
  EXPECT_EQ(db.Columns(QStringLiteral("catimle")).last().name, QStringLiteral("mine"));
  jet::Dataset q(db);
  q.SetSQL(QStringLiteral("select name from categories"));
  q.Open();
  EXPECT_EQ(q.AsString(QStringLiteral("name")), QStringLiteral("Food"));
}

// The table lacks reference and account, and it spells Notes with a capital letter. Only the two
// missing columns and the missing reference index are added, so a column name that differs only in
// case counts as present.
TEST_F(ReconcileTest, MissingColumnsAndIndexAreAdded) {
  db.Execute(QStringLiteral("CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate DATETIME,"
                            "inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,Notes TEXT(200))"));
  for (const char* index : {"tdate", "catid", "typeid", "atid"})
    db.Execute(QStringLiteral("CREATE INDEX %1 ON transactions (%1)").arg(QLatin1String(index)));
  statements.clear();
  Reconcile();
  // The leading space keeps only statements about the transactions table. The other declared
  // tables are still created in this run, but the filter leaves their statements out.
  const QStringList forTransactions = statements.filter(QStringLiteral(" transactions"));
  EXPECT_EQ(forTransactions, QStringList({QStringLiteral("ALTER TABLE transactions ADD COLUMN reference TEXT(63)"),
                                          QStringLiteral("ALTER TABLE transactions ADD COLUMN account TEXT(24)"),
                                          QStringLiteral("CREATE INDEX reference ON transactions (reference)")}));
}

// A reference column narrowed to 51 characters needs exactly one statement to restore its declared
// width of 63.
TEST_F(ReconcileTest, OneStatementForANarrowReferenceColumn) {
  Reconcile();
  db.Execute(QStringLiteral("ALTER TABLE transactions ALTER COLUMN reference TEXT(51)"));
  statements.clear();
  Reconcile();
  EXPECT_EQ(statements, QStringList({QStringLiteral("ALTER TABLE transactions ALTER COLUMN reference TEXT(63)")}));
}

}  // namespace
