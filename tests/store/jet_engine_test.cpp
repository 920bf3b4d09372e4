// The budget file engine: the dialect, files, passwords and datasets.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <cmath>

#include "store/jet_engine.h"
#include "store/jet_sql.h"
#include "tests/support/test_support.h"

using jet::Connection;
using jet::Dataset;
using jet::EngineError;

namespace {

// Reads the whole file so a test can compare its bytes before and after an open attempt.
QByteArray ReadAll(const QString& name) {
  QFile f(name);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Writes raw bytes to a file, used to build files that are not budget files.
void WriteAll(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

// Runs a query with named parameters and returns the first column of the first row, or a null
// QVariant when the query gives no rows, as in a sum or select over no match.
QVariant Scalar(Connection& c, const QString& sql, const QVariantMap& params = {}) {
  Dataset q(c);
  q.SetSQL(sql);
  for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
  q.Open();
  return q.Eof() ? QVariant() : q.Field(q.FieldNames().first());
}

// Each test starts with a new file in a scratch folder holding a transactions table and a tdate
// index. scratch is declared before db, so C++ destroys db first and the folder outlives the
// connection that holds the file.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = scratch.Path(QStringLiteral("budget.tvnf"));
    Connection::CreateDatabase(file);
    db.OpenFile(file, {});
    // COUNTER, MONEY, TINYINT and TEXT(200) are dialect types; the schema test checks that
    // Columns() reads each back as its declared kind and size.
    db.Execute(QStringLiteral("CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),"
                              "tdate DATETIME,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,notes TEXT(200))"));
    db.Execute(QStringLiteral("CREATE INDEX tdate ON transactions (tdate)"));
  }
  ScratchFolder scratch;
  QString file;
  Connection db;
};

}  // namespace

// Date literals between # signs become day numbers counted from 1899-12-30, which the third case
// fixes at 0; so 2024-03-01 is 45352, and a time of 12:00 adds half a day, giving 45352.5. A #
// inside a quoted string, even after a doubled quote, stays as text.
TEST(JetSql, DateLiteralsBecomeDateValues) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"select * from t where d >= #2024-03-01#", "select * from t where d >= 45352"},
      {"d < #2024/3/1#", "d < 45352"},
      {"d = #1899-12-30#", "d = 0"},
      {"d = #03/01/2024#", "d = 45352"},
      {"d = #2024-03-01 12:00#", "d = 45352.5"},
      {"notes = '#2024-03-01#'", "notes = '#2024-03-01#'"},
      {"notes = 'it''s #1#' and d=#2024-01-01#", "notes = 'it''s #1#' and d=45292"},
  };
  for (const auto& c : cases) EXPECT_EQ(jet::ReplaceDateLiterals(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  // Month 13 is not a date, so the literal is refused with an EngineError rather than passed on.
  EXPECT_THROW(jet::ReplaceDateLiterals(QStringLiteral("d = #2024-13-01#")), EngineError);
  // A # with no closing # is refused too.
  EXPECT_THROW(jet::ReplaceDateLiterals(QStringLiteral("d = #never closed")), EngineError);
}

TEST_F(EngineTest, SchemaReadsBackDeclaredTypesAndIndexes) {
  const auto columns = db.Columns(QStringLiteral("transactions"));
  // The seven columns come back in declared order, so index 3 is outflow and is left unchecked
  // here.
  ASSERT_EQ(columns.size(), 7);
  EXPECT_EQ(columns[0].kind, jet::ColumnKind::Counter);
  EXPECT_EQ(columns[1].kind, jet::ColumnKind::DateTime);
  EXPECT_EQ(columns[2].kind, jet::ColumnKind::Currency);
  EXPECT_EQ(columns[4].kind, jet::ColumnKind::Integer);
  EXPECT_EQ(columns[5].kind, jet::ColumnKind::Byte);
  EXPECT_EQ(columns[6].kind, jet::ColumnKind::Text);
  EXPECT_EQ(columns[6].size, 200);

  const auto indexes = db.Indexes(QStringLiteral("transactions"));
  ASSERT_EQ(indexes.size(), 2);
  // The primary key constraint is listed first, under its name lower-cased.
  EXPECT_EQ(indexes[0].name, QStringLiteral("primarykey"));
  EXPECT_EQ(indexes[0].columns, QStringLiteral("tid"));
  EXPECT_EQ(indexes[1].name, QStringLiteral("tdate"));

  // Index names belong to their table: the same name may serve another table.
  db.Execute(QStringLiteral("CREATE TABLE other (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id),tdate DATETIME,catid INTEGER)"));
  db.Execute(QStringLiteral("CREATE INDEX tdate ON other (tdate,catid)"));
  // A multi-column index lists its columns joined by semicolons, in declared order.
  EXPECT_EQ(db.Indexes(QStringLiteral("other")).last().columns, QStringLiteral("tdate;catid"));
  db.Execute(QStringLiteral("DROP INDEX tdate ON other"));
  // Dropping the index on other leaves only its primary key; the index of the same name on
  // transactions keeps both entries, as the next check shows.
  EXPECT_EQ(db.Indexes(QStringLiteral("other")).size(), 1);
  EXPECT_EQ(db.Indexes(QStringLiteral("transactions")).size(), 2);
  // Table names come back in the order the tables were created.
  EXPECT_EQ(db.TableNames(), QStringList({QStringLiteral("transactions"), QStringLiteral("other")}));
}

TEST_F(EngineTest, AlterColumnKeepsRowsIndexesAndCounter) {
  db.Execute(QStringLiteral("ALTER TABLE transactions ADD COLUMN reference TEXT(51)"));
  for (int i = 0; i < 3; ++i)
    db.Execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, notes, reference) VALUES (#2024-01-0%1#, 1.5, 'n%1', 'r%1')").arg(i + 1));
  db.Execute(QStringLiteral("DELETE FROM transactions where tid=3"));

  // Widening the column must keep the two remaining rows, both indexes and the counter's next
  // value.
  db.Execute(QStringLiteral("ALTER TABLE transactions ALTER COLUMN reference TEXT(63)"));

  const auto columns = db.Columns(QStringLiteral("transactions"));
  EXPECT_EQ(columns.last().name, QStringLiteral("reference"));
  EXPECT_EQ(columns.last().size, 63);
  EXPECT_EQ(db.Indexes(QStringLiteral("transactions")).size(), 2);
  EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from transactions")).toInt(), 2);
  EXPECT_EQ(Scalar(db, QStringLiteral("select reference from transactions where tid=2")).toString(), QStringLiteral("r2"));
  // The counter goes on past the deleted row, as it did before.
  db.Execute(QStringLiteral("INSERT INTO transactions (notes) VALUES ('x')"));
  // tid 3 was deleted before the alter, yet the next row gets 4, not 3.
  EXPECT_EQ(db.LastInsertId(), 4);
}

TEST_F(EngineTest, FunctionsAndParametersOfTheDialect) {
  db.Execute(QStringLiteral("CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),name TEXT(31),typeid TINYINT)"));
  db.Execute(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Food', 1)"));
  db.Execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid) VALUES (#2024-02-10#, 0, 12.25, 1)"));
  db.Execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid) VALUES (#2024-03-05#, 2, 0, 1)"));

  // 45352 is 2024-03-01 and 45383 is 31 days later, 2024-04-01.
  const QVariantMap period{{QStringLiteral("from_date"), 45352.0}, {QStringLiteral("to_date"), 45383.0}};
  // Both rows lie before April: (0 - 12.25) + (2 - 0) = -10.25.
  EXPECT_DOUBLE_EQ(Scalar(db, QStringLiteral("SELECT sum(inflow-outflow) AS amount FROM transactions where tdate < :to_date"), period).toDouble(), -10.25);
  // Only the March row passes tdate >= from_date, so year*12 + 3 - 1 gives 2024*12 + 2.
  EXPECT_EQ(Scalar(db, QStringLiteral("SELECT year(tdate)*12+month(tdate)-1 as ym FROM transactions where tdate >= :from_date"), period).toInt(), 2024 * 12 + 2);
  // The only category has typeid 1, so iif takes its false branch.
  EXPECT_EQ(Scalar(db, QStringLiteral("select iif(typeid=2, 'in', 'out') from categories")).toString(), QStringLiteral("out"));

  // The category's own row, the later branch of the union, gives last()'s value.
  const QString summary = QStringLiteral(
      "select a.catid, last(a.name) as name, sum(a.tcount) as tcount from ("
      "SELECT t.catid, last(c.name) as name, count(*) as tcount FROM transactions t left join categories c on c.catid=t.catid group by t.catid"
      " union all select catid, name, 0 as tcount from categories) a group by a.catid");
  Dataset q(db);
  q.SetSQL(summary);
  q.Open();
  // Both transactions and the category row share catid 1, so the outer group by yields one row.
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString(QStringLiteral("name")), QStringLiteral("Food"));
  // The union's category row adds a tcount of 0 to the two counted transactions.
  EXPECT_EQ(q.AsInteger(QStringLiteral("tcount")), 2);
}

// Statements are kept prepared between runs: a run inside another run of the
// same text, a changed table, a bound value left from the run before and a
// file closed with statements kept must all behave as with fresh statements.
TEST_F(EngineTest, KeptStatementsRunAsFreshOnes) {
  const QString insert = QStringLiteral("INSERT INTO transactions (notes, catid) VALUES (:notes, :catid)");
  // This run binds both parameters, so catid is 1 for note a.
  db.ForEachRow(insert, {{QStringLiteral("notes"), QStringLiteral("a")}, {QStringLiteral("catid"), 1}}, [](sqlite3_stmt*) {});
  // Only notes is bound here; catid must come out null, not the 1 bound in the run before.
  db.ForEachRow(insert, {{QStringLiteral("notes"), QStringLiteral("b")}}, [](sqlite3_stmt*) {});
  EXPECT_TRUE(Scalar(db, QStringLiteral("SELECT catid FROM transactions WHERE notes='b'")).isNull());

  const QString select = QStringLiteral("SELECT notes FROM transactions ORDER BY notes");
  QStringList pairs;
  // The inner loop runs the same text while the outer run still steps, so each needs its own
  // statement; with rows a and b the pairs are the cross product in order.
  db.ForEachRow(select, {}, [&](sqlite3_stmt* outer) {
    const QString first = Connection::ColumnValue(outer, 0).toString();
    db.ForEachRow(select, {}, [&](sqlite3_stmt* inner) { pairs << first + Connection::ColumnValue(inner, 0).toString(); });
  });
  EXPECT_EQ(pairs, QStringList({QStringLiteral("aa"), QStringLiteral("ab"), QStringLiteral("ba"), QStringLiteral("bb")}));

  const QString everything = QStringLiteral("SELECT * FROM transactions");
  int before = 0, after = 0;
  // The column count is read from the statement itself, so a statement kept from before the ALTER
  // would still report the old count.
  db.ForEachRow(everything, {}, [&](sqlite3_stmt* s) { before = sqlite3_column_count(s); });
  db.Execute(QStringLiteral("ALTER TABLE transactions ADD COLUMN reference TEXT(63)"));
  db.ForEachRow(everything, {}, [&](sqlite3_stmt* s) { after = sqlite3_column_count(s); });
  EXPECT_EQ(after, before + 1);

  // One hundred different texts leave many statements kept on the connection when it closes.
  for (int i = 0; i < 100; ++i) Scalar(db, QStringLiteral("SELECT %1").arg(i));
  // The file is closed, deleted and made again under the same name; a kept statement from the old
  // file would see the old tables, while a fresh one sees an empty schema.
  db.Close();
  EXPECT_TRUE(QFile::remove(file));
  Connection::CreateDatabase(file);
  db.OpenFile(file, {});
  EXPECT_EQ(Scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
}

TEST_F(EngineTest, MoneyIsExactToFourDecimals) {
  Dataset table(db);
  table.SetTableName(QStringLiteral("transactions"));
  table.Open();
  // Each amount goes through an appended row and Post(), so the dataset writes the inserts itself.
  for (double amount : {0.1, 0.2, 1.23456}) {
    table.Append();
    table.SetField(QStringLiteral("inflow"), amount);
    table.SetField(QStringLiteral("outflow"), 0.0);
    table.Post();
  }
  // Three rows were appended to an empty table, so the last new key is 3.
  EXPECT_EQ(table.InsertedKey().toInt(), 3);
  // 1.23456 is kept to four decimals, rounded to 1.2346.
  EXPECT_DOUBLE_EQ(Scalar(db, QStringLiteral("select inflow from transactions where tid=3")).toDouble(), 1.2346);
  EXPECT_DOUBLE_EQ(Scalar(db, QStringLiteral("select sum(inflow) from transactions where tid<3")).toDouble(), 0.3);
  // 0.1 + 0.2 must sum to exactly 0.3, so subtracting 0.3 gives zero.
  const QVariant zero = Scalar(db, QStringLiteral("select sum(inflow) - 0.3 from transactions where tid<3"));
  EXPECT_EQ(zero.toDouble(), 0.0);
  // The zero must also be positive zero, not -0.0.
  EXPECT_FALSE(std::signbit(zero.toDouble()));
}

// A guard inside another keeps a savepoint: its own statements go back alone,
// and the outer transaction still decides about the rest.
TEST_F(EngineTest, NestedTransactionGuardsRollBackTheirOwnStatements) {
  // Counts through Scalar, so each count runs inside whatever transaction is open at the time.
  auto count = [&] { return Scalar(db, QStringLiteral("select count(*) from transactions")).toInt(); };
  {
    jet::TransactionGuard outer(db);
    db.Execute(QStringLiteral("INSERT INTO transactions (notes) VALUES ('outer')"));
    {
      // This guard leaves scope without Commit(), so only its own insert is rolled back.
      jet::TransactionGuard inner(db);
      db.Execute(QStringLiteral("INSERT INTO transactions (notes) VALUES ('inner, failed')"));
    }
    {
      jet::TransactionGuard inner(db);
      db.Execute(QStringLiteral("INSERT INTO transactions (notes) VALUES ('inner, kept')"));
      inner.Commit();
    }
    // The outer row and the committed inner row remain; the failed inner row is gone.
    EXPECT_EQ(count(), 2);
    outer.Commit();
  }
  // Committing the outermost guard ends the transaction.
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(count(), 2);
  {
    // Here the inner guard commits but the outer one does not, so the outer rollback also undoes
    // the inner's insert and the count stays 2.
    jet::TransactionGuard outer(db);
    jet::TransactionGuard inner(db);
    db.Execute(QStringLiteral("INSERT INTO transactions (notes) VALUES ('lost with the outer one')"));
    inner.Commit();
  }
  EXPECT_EQ(count(), 2);
}

TEST_F(EngineTest, DatasetEditsSortsLocatesAndFilters) {
  for (int i = 1; i <= 4; ++i)
    db.Execute(QStringLiteral("INSERT INTO transactions (tdate, outflow, notes) VALUES (%1, %2, 'n%1')").arg(45000 + i).arg(10 - i));
  Dataset q(db);
  q.SetSQL(QStringLiteral("select * from transactions order by tdate"));
  // Names the table and key column, so edits and deletes of this query's rows are written back to
  // transactions.
  q.SetUpdateTable(QStringLiteral("transactions"), QStringLiteral("tid"));
  q.Open();
  ASSERT_TRUE(q.Locate(QStringLiteral("tid"), 2));
  q.Edit();
  q.SetField(QStringLiteral("notes"), QStringLiteral("changed ✓ ünïcode"));
  q.Post();
  EXPECT_EQ(Scalar(db, QStringLiteral("select notes from transactions where tid=2")).toString(), QStringLiteral("changed ✓ ünïcode"));
  // After Post() the dataset's own row shows the new text too, not only the table.
  EXPECT_EQ(q.AsString(QStringLiteral("notes")), QStringLiteral("changed ✓ ünïcode"));

  q.Sort({QStringLiteral("outflow")});
  q.First();
  // Sorted by outflow ascending, tid 4 with outflow 6 comes first.
  EXPECT_EQ(q.AsInteger(QStringLiteral("tid")), 4);
  // Keeps only even tids, 2 and 4; clearing the filter brings back all four.
  q.SetFilter([](Dataset& d) { return d.AsInteger(QStringLiteral("tid")) % 2 == 0; });
  EXPECT_EQ(q.RecordCount(), 2);
  q.SetFilter({});
  EXPECT_EQ(q.RecordCount(), 4);

  q.Locate(QStringLiteral("tid"), 1);
  // Delete removes the row from the table and from the dataset, so both count 3.
  q.Delete();
  EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from transactions")).toInt(), 3);
  EXPECT_EQ(q.RecordCount(), 3);
}

TEST(EngineFiles, PasswordsAndForeignFiles) {
  ScratchFolder scratch;
  const QString locked = scratch.Path(QStringLiteral("locked.tvnf"));
  // The password holds a quote, a double quote, a semicolon and a comment marker, so it only works
  // if it reaches the file intact and is never cut as SQL text.
  Connection::CreateDatabase(locked, QStringLiteral("s3cret'\"; --"));
  {
    Connection db;
    db.OpenFile(locked, QStringLiteral("s3cret'\"; --"));
    db.Execute(QStringLiteral("CREATE TABLE t (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id), v TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO t (v) VALUES ('kept')"));
    EXPECT_TRUE(db.Encrypted());
  }
  // Returns the error number when opening fails, or 0 when it succeeds; the error thrown must also
  // be the first in the connection's Errors().
  auto errorNumber = [](const QString& file, const QString& password) {
    Connection db;
    try {
      db.OpenFile(file, password);
    } catch (const EngineError& e) {
      EXPECT_EQ(db.Errors().first().Number(), e.Number());
      return e.Number();
    }
    return 0;
  };
  EXPECT_EQ(errorNumber(locked, QStringLiteral("wrong")), jet::kPasswordErrorNumber);
  // An empty password is refused with the same number as a wrong one.
  EXPECT_EQ(errorNumber(locked, QString()), jet::kPasswordErrorNumber);
  EXPECT_EQ(errorNumber(locked, QStringLiteral("s3cret'\"; --")), 0);

  // Files that are not budget files are refused and left as they were.
  const QString text = scratch.Path(QStringLiteral("notes.tvnf"));
  WriteAll(text, "just some text\nand more\n");
  const QString jetFile = scratch.Path(QStringLiteral("old.mdb"));
  // A file with another format's header and padding, 4096 bytes in all.
  WriteAll(jetFile, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x01'));
  const QString truncated = scratch.Path(QStringLiteral("truncated.tvnf"));
  // Begins like a SQLite file but stops after 66 bytes.
  WriteAll(truncated, QByteArray("SQLite format 3\0", 16) + QByteArray(50, '\x07'));
  const QString foreign = scratch.Path(QStringLiteral("foreign.sqlite"));
  {
    Connection::CreateDatabase(foreign);
    Connection db;
    db.OpenFile(foreign, {});
  }
  // Each file must throw, leave the connection unconnected and keep its bytes unchanged.
  for (const QString& f : {text, jetFile, truncated}) {
    const QByteArray before = ReadAll(f);
    Connection db;
    EXPECT_THROW(db.OpenFile(f, {}), EngineError) << f.toStdString();
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(ReadAll(f), before);
  }
  Connection missing;
  // Opening a file that does not exist throws instead of creating it.
  EXPECT_THROW(missing.OpenFile(scratch.Path(QStringLiteral("nope.tvnf")), {}), EngineError);
}

TEST(EngineFiles, PasswordChangesAndCompactionKeepTheData) {
  ScratchFolder scratch;
  const QString file = scratch.Path(QStringLiteral("b.tvnf"));
  Connection::CreateDatabase(file);
  {
    Connection db;
    db.OpenFile(file, {});
    db.Execute(QStringLiteral("CREATE TABLE t (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id), v TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO t (v) VALUES ('kept')"));
  }
  auto value = [&](const QString& password) {
    Connection db;
    db.OpenFile(file, password);
    return Scalar(db, QStringLiteral("select v from t")).toString();
  };
  // ChangePassword works on the file path, with no open connection, given the current password and
  // the new one.
  Connection::ChangePassword(file, {}, QStringLiteral("one"));
  EXPECT_EQ(value(QStringLiteral("one")), QStringLiteral("kept"));
  // Once a password is set, opening with none fails.
  EXPECT_THROW(value({}), EngineError);
  Connection::ChangePassword(file, QStringLiteral("one"), QStringLiteral("two"));
  EXPECT_EQ(value(QStringLiteral("two")), QStringLiteral("kept"));
  // A wrong current password is refused.
  EXPECT_THROW(Connection::ChangePassword(file, QStringLiteral("one"), QString()), EngineError);

  const QString compacted = scratch.Path(QStringLiteral("compact.tvnf"));
  {
    Connection db;
    db.OpenFile(file, QStringLiteral("two"));
    // The compacted copy keeps the password, since it opens below with "two".
    db.CompactInto(compacted);
  }
  Connection copy;
  copy.OpenFile(compacted, QStringLiteral("two"));
  EXPECT_EQ(Scalar(copy, QStringLiteral("select v from t")).toString(), QStringLiteral("kept"));
  copy.Close();

  Connection::ChangePassword(file, QStringLiteral("two"), QString());
  EXPECT_EQ(value({}), QStringLiteral("kept"));
}

TEST(EngineFiles, LockedFilesAndMissingFoldersGiveClearMessages) {
  ScratchFolder scratch;
  // A new file's folder is made; an empty name is refused.
  Connection::CreateDatabase(scratch.Path(QStringLiteral("no/such/folder/b.tvnf")));
  EXPECT_TRUE(QFile::exists(scratch.Path(QStringLiteral("no/such/folder/b.tvnf"))));
  EXPECT_THROW(Connection::CreateDatabase(QString()), EngineError);

  const QString file = scratch.Path(QStringLiteral("b.tvnf"));
  Connection::CreateDatabase(file);
  Connection holder;
  holder.OpenFile(file, {});
  holder.Execute(QStringLiteral("CREATE TABLE t (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id), v TEXT(10))"));
  holder.Execute(QStringLiteral("INSERT INTO t (v) VALUES ('kept')"));
  // The exclusive transaction holds the file's lock until the ROLLBACK below.
  holder.Execute(QStringLiteral("BEGIN EXCLUSIVE"));  // another program holds the file
  holder.Execute(QStringLiteral("UPDATE t SET v='pending'"));
  Connection second;
  try {
    second.OpenFile(file, {});
    FAIL() << "opened a locked file";
  } catch (const EngineError& e) {
    // The error message must mention that the file is locked.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("locked"))) << e.Message().toStdString();
  }
  // Rolling back frees the lock and drops the pending update, so the second connection opens and
  // reads 'kept'.
  holder.Execute(QStringLiteral("ROLLBACK"));
  second.OpenFile(file, {});
  EXPECT_EQ(Scalar(second, QStringLiteral("select v from t")).toString(), QStringLiteral("kept"));
}
