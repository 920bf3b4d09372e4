// tallyvane-cli as a script sees it: budget files, categories, transactions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

class BudgetCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A space in the budget's name checks that names survive being passed as arguments.
    budget = scratch.Path(QStringLiteral("my budget.tvnf"));
    ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
  }
  // Returns the full path of the written file, which is closed when f goes out of scope.
  QString WriteFile(const QString& name, const QByteArray& content) {
    QFile f(scratch.Path(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
  }
  ScratchFolder scratch;
  QString budget;
};

TEST_F(BudgetCliTest, SchemaListsTheDeclaredStructure) {
  const CliResult r = RunCli({QStringLiteral("schema"), budget});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.Lines();
  // Column lines are tab-separated, giving the table, the column and two numbers; index lines
  // carry "index:" and the indexed columns.
  EXPECT_EQ(lines.size(), 31 + 10);  // 31 columns, 4 primary keys and 6 further indexes
  EXPECT_EQ(lines.first(), QStringLiteral("categories\tcatid\t1\t0"));
  EXPECT_TRUE(lines.contains(QStringLiteral("transactions\treference\t6\t63")));
  EXPECT_TRUE(lines.contains(QStringLiteral("transactions\tindex:reference\treference")));
  // The first and last lines fix the order in which tables and indexes are listed.
  EXPECT_EQ(lines.last(), QStringLiteral("catimle\tindex:primarykey\tcilid"));
}

TEST_F(BudgetCliTest, PasswordsAndErrorsGiveTheirExitCodes) {
  const QString locked = scratch.Path(QStringLiteral("locked.tvnf"));
  const QString right = WriteFile(QStringLiteral("right.txt"), "sesame\n");
  const QString wrong = WriteFile(QStringLiteral("wrong.txt"), "open up\n");
  // The budget is created with the password file's first line, "sesame".
  ASSERT_EQ(RunCli({QStringLiteral("new"), locked, QStringLiteral("--password-file"), right}).exitCode, 0);
  // Exit code 1 is for files and passwords, and 2 for command-line mistakes. An empty message
  // matches any error text.
  struct Case { QStringList args; int code; const char* message; } cases[] = {
      {{QStringLiteral("schema"), locked}, 1, "is encrypted and needs a password"},
      {{QStringLiteral("schema"), locked, QStringLiteral("--password-file"), wrong}, 1, "wrong password"},
      {{QStringLiteral("schema"), locked, QStringLiteral("--password-file"), right}, 0, ""},
      {{QStringLiteral("new"), locked}, 1, "exists already"},
      {{QStringLiteral("schema"), WriteFile(QStringLiteral("notes.tvnf"), "plain text\n")}, 1, "is not a Tallyvane budget file"},
      {{QStringLiteral("schema")}, 2, "missing BUDGET"},
      {{QStringLiteral("frobnicate")}, 2, "unknown command"},
      {{QStringLiteral("schema"), budget, QStringLiteral("--bogus")}, 2, "unknown option"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
  }
}

TEST_F(BudgetCliTest, CategoriesAndTransactionsFollowTheEditorsRules) {
  EXPECT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), QStringLiteral("Food"),
                    QStringLiteral("--type"), QStringLiteral("expense"), QStringLiteral("--group"), QStringLiteral("Daily")}).out,
            QStringLiteral("1\n"));
  const CliResult duplicate = RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"),
                                      QStringLiteral("food "), QStringLiteral("--type"), QStringLiteral("income")});
  EXPECT_EQ(duplicate.exitCode, 1);
  // The name comparison ignores case and trailing blanks, and it holds even for a different type.
  // The message quotes the trimmed name.
  EXPECT_TRUE(duplicate.err.contains(QStringLiteral("Category \"food\" already exists. Please use existing category or enter new one.")));
  EXPECT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), QStringLiteral("   "),
                    QStringLiteral("--type"), QStringLiteral("income")}).err.contains(QStringLiteral("Category name should not be empty.")), true);
  // The result of this call is not checked; the listing below shows the 31-character name stored
  // whole.
  const QString longName(31, QLatin1Char('L'));
  RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), longName, QStringLiteral("--type"),
          QStringLiteral("income"), QStringLiteral("--backcolor"), QStringLiteral("$0400FF00")});
  EXPECT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("list"), budget}).Lines(),
            QStringList({QStringLiteral("1\tFood\t1\tDaily\tclWindow"), QStringLiteral("2\t") + longName + QStringLiteral("\t2\t\t$0400FF00")}));

  const CliResult refund = RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                                   QStringLiteral("refund"), QStringLiteral("--amount"), QStringLiteral("25"), QStringLiteral("--category"),
                                   QStringLiteral("food"), QStringLiteral("--notes"), QStringLiteral("zurück ✓")});
  // The category is found as "food" despite its stored capital, and the non-ASCII notes are
  // accepted.
  EXPECT_EQ(refund.out, QStringLiteral("1\n")) << refund.err.toStdString();
  const CliResult wrongKind = RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                                      QStringLiteral("income"), QStringLiteral("--amount"), QStringLiteral("1"), QStringLiteral("--category"), QStringLiteral("Food")});
  // An income is refused for the expense category Food, with exit code 1.
  EXPECT_EQ(wrongKind.exitCode, 1);
  // Every amount the entry fields refuse is refused here as a usage error, with exit code 2.
  for (const char* amount : {"-5", "abc", "1e999", "1e308", "100000000000"}) {
    EXPECT_EQ(RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                      QStringLiteral("expense"), QStringLiteral("--amount"), QString::fromUtf8(amount)}).exitCode, 2) << amount;
  }
  // 30 February is no date, so it counts as a usage error.
  EXPECT_EQ(RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-02-30"), QStringLiteral("--kind"),
                    QStringLiteral("expense"), QStringLiteral("--amount"), QStringLiteral("1")}).exitCode, 2);
}

// Files and values that are not what a command needs: each message names
// the file or value and what is wrong with it.
TEST_F(BudgetCliTest, BadFilesAndValuesAreNamed) {
  const QString empty = WriteFile(QStringLiteral("empty.tvnf"), {});
  // 1000 bytes that form no database header.
  const QString noise = WriteFile(QStringLiteral("noise.tvnf"), QByteArray(1000, '\x9c'));
  const QString folder = scratch.Path(QStringLiteral("folder.tvnf"));
  QDir().mkpath(folder);
  const QString foreign = scratch.Path(QStringLiteral("other.sqlite"));
  {
    // An empty database of another program: a header page and nothing else.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(foreign).constData(), &db), SQLITE_OK);
    // Setting user_version makes SQLite write its header page, leaving a non-empty database of
    // another program.
    sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // The size is recorded to show later that the file was left untouched.
  const qint64 foreignSize = QFileInfo(foreign).size();
  const QString emptyPassword = WriteFile(QStringLiteral("empty.txt"), "\n");
  const QString password = WriteFile(QStringLiteral("password.txt"), "sesame\n");
  const QString month = QStringLiteral("--month");
  // An unused password file on a budget without one only warns, with exit code 0.
  struct Case { QStringList args; int code; QString message; } cases[] = {
      {{QStringLiteral("list"), empty, month, QStringLiteral("2024-03")}, 1, QStringLiteral("is empty: it is not a Tallyvane budget file")},
      {{QStringLiteral("list"), foreign, month, QStringLiteral("2024-03")}, 1, QStringLiteral("is not a Tallyvane budget file")},
      {{QStringLiteral("list"), noise, month, QStringLiteral("2024-03")}, 1, QStringLiteral("is not a Tallyvane budget file")},
      {{QStringLiteral("list"), folder, month, QStringLiteral("2024-03")}, 1, QStringLiteral("is a folder, not a budget file")},
      {{QStringLiteral("totals"), budget, month, QStringLiteral("9999-12")}, 2, QStringLiteral("--month 9999-12 lies outside the months")},
      {{QStringLiteral("new"), scratch.Path(QStringLiteral("x.tvnf")), QStringLiteral("--password-file"), emptyPassword}, 1,
       QStringLiteral("is empty: a budget's password cannot be empty")},
      {{QStringLiteral("list"), budget, month, QStringLiteral("2024-03"), QStringLiteral("--password-file"), password}, 0,
       QStringLiteral("has no password: the password file was not used")},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    // For files that "list" refuses, the message must also name the file.
    if (c.code == 1 && c.args.first() == QLatin1String("list")) EXPECT_TRUE(r.err.contains(c.args[1])) << r.err.toStdString();
  }
  // The files that are no budget stay as they were; none was made for the empty password.
  EXPECT_EQ(QFileInfo(empty).size(), 0);
  EXPECT_EQ(QFileInfo(foreign).size(), foreignSize);
  // The empty password stopped "new" before any file was made.
  EXPECT_FALSE(QFileInfo::exists(scratch.Path(QStringLiteral("x.tvnf"))));

  // Only "new" turns an empty file into a budget.
  ASSERT_EQ(RunCli({QStringLiteral("new"), empty}).exitCode, 0);
  // After "new", the once-empty file opens like any budget.
  EXPECT_EQ(RunCli({QStringLiteral("list"), empty, month, QStringLiteral("2024-03")}).exitCode, 0);
  // A new budget's folder is made when missing; an empty name makes none.
  const QString nested = scratch.Path(QStringLiteral("no/such/folder/b.tvnf"));
  // The three missing folders are created along with the budget.
  EXPECT_EQ(RunCli({QStringLiteral("new"), nested}).exitCode, 0);
  EXPECT_EQ(RunCli({QStringLiteral("list"), nested, month, QStringLiteral("2024-03")}).exitCode, 0);
  // An empty argument as the name is refused, with exit code 1 rather than 2.
  const CliResult unnamed = RunCli({QStringLiteral("new"), QString()});
  EXPECT_EQ(unnamed.exitCode, 1);
  EXPECT_TRUE(unnamed.err.contains(QStringLiteral("without a file name"))) << unnamed.err.toStdString();
}

}  // namespace
