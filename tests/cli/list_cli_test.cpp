// tallyvane-cli list: the rows the transaction list shows, in its order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

// Splits at single spaces. Category specs and option strings here never hold a space inside one
// word.
QStringList Words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); }

// The budget holds Groceries (expense) and Salary (income) plus four transactions. The trailing
// comments give each transaction's id, which follows the order of entry.
class ListCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget = scratch.Path(QStringLiteral("budget.tvnf"));
    ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
    for (const char* category : {"Groceries expense", "Salary income"}) {
      const QStringList w = Words(category);
      ASSERT_EQ(RunCli({QStringLiteral("category"), QStringLiteral("add"), budget, QStringLiteral("--name"), w[0], QStringLiteral("--type"), w[1]}).exitCode, 0);
    }
    // The tab in these notes is later listed as a space.
    Add("2024-03-05", "expense", "12.5", "Groceries", "market\tstall");  // 1
    Add("2024-03-01", "income", "2500", "Salary", "March");             // 2
    Add("2024-03-05", "expense", "120", "Groceries", "big shop");       // 3
    Add("2024-04-02", "expense", "7", "Groceries", "April");            // 4
  }
  void Add(const char* date, const char* kind, const char* amount, const char* category, const char* notes) {
    const CliResult r = RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QString::fromUtf8(date), QStringLiteral("--kind"),
                                QString::fromUtf8(kind), QStringLiteral("--amount"), QString::fromUtf8(amount), QStringLiteral("--category"),
                                QString::fromUtf8(category), QStringLiteral("--notes"), QString::fromUtf8(notes)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  }
  CliResult List(const QStringList& options) { return RunCli(QStringList{QStringLiteral("list"), budget} + options); }
  // Keeps only the first tab-separated field of each line, which is the transaction id.
  QStringList Tids(const QStringList& options) {
    QStringList tids;
    for (const QString& line : List(options).Lines()) tids << line.section(QLatin1Char('\t'), 0, 0);
    return tids;
  }
  ScratchFolder scratch;
  QString budget;
};

TEST_F(ListCliTest, PrintsTheListsRowsInItsOrder) {
  const QStringList march = List(Words("--month 2024-03")).Lines();
  ASSERT_EQ(march.size(), 3);
  // A row holds id, date, category, notes, inflow, outflow and kind (2 for income), then two more
  // fields. The default order is by date, so Salary on 1 March comes first.
  EXPECT_EQ(march[0], QStringLiteral("2\t2024-03-01\tSalary\tMarch\t2500.00\t0.00\t2\t0\t"));
  EXPECT_EQ(march[1], QStringLiteral("1\t2024-03-05\tGroceries\tmarket stall\t0.00\t12.50\t1\t0\t"));

  // Each case pairs list options with the ids expected, in order and joined by spaces.
  struct Case {
    const char* options;
    const char* tids;
  } cases[] = {
      {"--month 2024-03 --day 2024-03-05", "1 3"},
      {"--month 2024-03 --search GROC", "1 3"},
      {"--month 2024-03 --search 12", "1 3"},  // 12.5 and 120
      {"--month 2024-03 --search 12.5", "1"},
      {"--month 2024-03 --sort outflow:desc", "3 1 2"},
      {"--month 2024-03 --sort name", "1 3 2"},  // equal names in the order of entry
      {"--month 2024-03 --sort name:desc", "2 3 1"},
      {"--month 2024-04", "4"},
      {"--month 2024-05", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Tids(Words(c.options)).join(QLatin1Char(' ')), QString::fromUtf8(c.tids)) << c.options;
}

TEST_F(ListCliTest, WrongArgumentsAreUsageErrors) {
  // Each is a usage error: --day without --month, a month 13, a day outside the month, an unknown
  // sort column or an unknown direction. No rows are printed.
  for (const char* options : {"--day 2024-03-05", "--month 2024-13", "--month 2024-03 --day 2024-04-01", "--month 2024-03 --sort colour",
                              "--month 2024-03 --sort name:up"}) {
    const CliResult r = List(Words(options));
    EXPECT_EQ(r.exitCode, 2) << options;
    EXPECT_TRUE(r.out.isEmpty()) << options;
  }
}

// A command writes nothing into the settings file: a budget the window
// registered while the command ran stays registered.
TEST_F(ListCliTest, LeavesTheSettingsFileAlone) {
  QFile settings(TestSettingsFileName());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // The settings file lists one budget before the command runs. The byte comparison after "list"
  // shows the file was not rewritten.
  settings.write("[DBFiles]\nCount=1\n[BudgetFile\\0]\nFileName=/registered.tvnf\n");
  settings.close();
  ASSERT_EQ(List({QStringLiteral("--month"), QStringLiteral("2024-03")}).Lines().size(), 3);
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_EQ(settings.readAll(), QByteArray("[DBFiles]\nCount=1\n[BudgetFile\\0]\nFileName=/registered.tvnf\n"));
}

}  // namespace
