// tallyvane-cli as a script sees it: budget files, categories, transactions.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

class BudgetCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget = scratch.Path(QStringLiteral("my budget.tvnf"));
    ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
  }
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
  EXPECT_EQ(lines.size(), 31 + 10);  // 31 columns, 4 primary keys and 6 further indexes
  EXPECT_EQ(lines.first(), QStringLiteral("categories\tcatid\t1\t0"));
  EXPECT_TRUE(lines.contains(QStringLiteral("transactions\treference\t6\t63")));
  EXPECT_TRUE(lines.contains(QStringLiteral("transactions\tindex:reference\treference")));
  EXPECT_EQ(lines.last(), QStringLiteral("catimle\tindex:primarykey\tcilid"));
}

TEST_F(BudgetCliTest, PasswordsAndErrorsGiveTheirExitCodes) {
  const QString locked = scratch.Path(QStringLiteral("locked.tvnf"));
  const QString right = WriteFile(QStringLiteral("right.txt"), "sesame\n");
  const QString wrong = WriteFile(QStringLiteral("wrong.txt"), "open up\n");
  ASSERT_EQ(RunCli({QStringLiteral("new"), locked, QStringLiteral("--password-file"), right}).exitCode, 0);
  struct Case { QStringList args; int code; const char* message; } cases[] = {
      {{QStringLiteral("schema"), locked}, 1, "password required"},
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
  EXPECT_TRUE(duplicate.err.contains(QStringLiteral("Category \"food\" already exists. Please use existing category or enter new one.")));
  EXPECT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), QStringLiteral("   "),
                    QStringLiteral("--type"), QStringLiteral("income")}).err.contains(QStringLiteral("Category name should not be empty.")), true);
  const QString longName(31, QLatin1Char('L'));
  RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), longName, QStringLiteral("--type"),
          QStringLiteral("income"), QStringLiteral("--backcolor"), QStringLiteral("$0400FF00")});
  EXPECT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("list"), budget}).Lines(),
            QStringList({QStringLiteral("1\tFood\t1\tDaily\tclWindow"), QStringLiteral("2\t") + longName + QStringLiteral("\t2\t\t$0400FF00")}));

  const CliResult refund = RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                                   QStringLiteral("refund"), QStringLiteral("--amount"), QStringLiteral("25"), QStringLiteral("--category"),
                                   QStringLiteral("food"), QStringLiteral("--notes"), QStringLiteral("zurück ✓")});
  EXPECT_EQ(refund.out, QStringLiteral("1\n")) << refund.err.toStdString();
  const CliResult wrongKind = RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                                      QStringLiteral("income"), QStringLiteral("--amount"), QStringLiteral("1"), QStringLiteral("--category"), QStringLiteral("Food")});
  EXPECT_EQ(wrongKind.exitCode, 1);
  for (const char* amount : {"-5", "abc", "1e999", "1e308", "100000000000"}) {
    EXPECT_EQ(RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-03-01"), QStringLiteral("--kind"),
                      QStringLiteral("expense"), QStringLiteral("--amount"), QString::fromUtf8(amount)}).exitCode, 2) << amount;
  }
  EXPECT_EQ(RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QStringLiteral("2024-02-30"), QStringLiteral("--kind"),
                    QStringLiteral("expense"), QStringLiteral("--amount"), QStringLiteral("1")}).exitCode, 2);
}

}  // namespace
