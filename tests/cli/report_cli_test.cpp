// tallyvane-cli summary, totals and export on a budget made here.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "recurring/recurrence_rules.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/cli_runner.h"

namespace {

// Builds on ReportFixture's March budget and its export extras. It adds two monthly schedules and
// closes the budget before any CLI run.
class ReportCliTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    AddExportExtras(AddMarchBudget());
    // These schedules come after 10 March, so they count as expected items in the totals: 100
    // income and 50 expenses.
    AddMonthly(Day(2024, 3, 25), 0, 50);  // still to come in March
    AddMonthly(Day(2024, 3, 30), 100, 0);
    dm->CloseBudget();
  }
  void AddMonthly(TDateTime next, double inflow, double outflow) {
    TSchedule item;
    item.stype = stMonthly;
    item.tdate = next;
    // An item with any inflow is income; otherwise it is an expense.
    item.typeid_ = inflow > 0 ? kKindIncome : kKindExpense;
    item.inflow = inflow;
    item.outflow = outflow;
    ASSERT_TRUE(dm->AddSchedule(&item));
  }
  // Runs the CLI binary with LC_ALL set to the given region. The budget path is inserted right
  // after the command word. A run that does not end normally reports exit code -1.
  CliResult Cli(QStringList arguments, const QString& region = QStringLiteral("en_US.UTF-8")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), region);
    process.setProcessEnvironment(environment);
    arguments.insert(1, file);
    process.start(QStringLiteral(TALLYVANE_CLI_PATH), arguments);
    // The wait is limited to 60 seconds.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  static QByteArray ReadFile(const QString& fileName) {
    QFile f(fileName);
    // A file that cannot be opened reads as an empty array, so the comparison fails instead of
    // stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(ReportCliTest, SummaryPrintsTheRowsInTheirOrder) {
  const CliResult categories = Cli({QStringLiteral("summary"), QStringLiteral("--month"), QStringLiteral("2024-03")});
  ASSERT_EQ(categories.exitCode, 0) << categories.err.toStdString();
  // The fifth row has no group, name or colour. As the comment below says, it stands for the
  // removed category's transactions.
  EXPECT_EQ(categories.out,
            QStringLiteral("1\t2\tWork\tSalary\t2\t1234.50\t15.00\t1234.50\t15.00\t1219.50\tclWindow\n"
                           "2\t1\tHome\tFood\t2\t2.50\t20.00\t2.50\t120.00\t117.50\tclWindow\n"
                           "3\t1\t\tFuel\t2\t0.00\t60.00\t0.00\t60.00\t60.00\tclWindow\n"
                           "4\t1\t\tEmpty\t0\t0.00\t0.00\t0.00\t0.00\t0.00\tclWindow\n"
                           "5\t\t\t\t2\t4.00\t30.00\t4.00\t30.00\t26.00\t\n"));

  // By type, then group (none before an empty one), then name; the removed
  // category's transactions read as type 2 here.
  const CliResult group = Cli({QStringLiteral("summary"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--report"),
                         QStringLiteral("group-12")});
  ASSERT_EQ(group.exitCode, 0) << group.err.toStdString();
  QStringList order;
  // Keeps the second and fourth fields of each line, the type and the name, joined by a space.
  for (const QString& line : group.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    order << line.section(QLatin1Char('\t'), 1, 1) + QLatin1Char(' ') + line.section(QLatin1Char('\t'), 3, 3);
  // The removed category's row comes first, with type "2" and no name. Salary follows, then the
  // three type-20 rows sorted by name.
  EXPECT_EQ(order, (QStringList{QStringLiteral("2 "), QStringLiteral("10 Salary"), QStringLiteral("20 Fuel"),
                                QStringLiteral("20 Empty"), QStringLiteral("20 Food")}));
  EXPECT_TRUE(group.out.contains(QStringLiteral("\tFood\t2\t2.50\t20.00\t2.50\t160.00\t")));
}

// The de_DE region does not change the output: amounts keep a decimal point.
TEST_F(ReportCliTest, TotalsAreMachineReadableInAnyRegion) {
  const CliResult totals = Cli({QStringLiteral("totals"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--day"),
                          QStringLiteral("2024-03-10")},
                         QStringLiteral("de_DE.UTF-8"));
  ASSERT_EQ(totals.exitCode, 0) << totals.err.toStdString();
  // ActualNet is 1241.00 − 125.00 = 1116.00. ExpectedTotal adds the expected 100.00 and subtracts
  // 50.00, giving 1166.00.
  EXPECT_EQ(totals.out, QStringLiteral("ActualIncome\t1241.00\n"
                                       "ActualExpenses\t125.00\n"
                                       "ActualNet\t1116.00\n"
                                       "ExpectedIncome\t100.00\n"
                                       "ExpectedExpenses\t50.00\n"
                                       "ExpectedTotal\t1166.00\n"
                                       "RunningTotal\t976.00\n"
                                       "day\t1\t1234.50\t0.00\t0.00\n"
                                       "day\t2\t0.00\t0.00\t0.00\n"
                                       "day\t5\t0.00\t20.00\t2.50\n"
                                       "day\t10\t0.00\t0.00\t0.00\n"
                                       "day\t12\t0.00\t30.00\t4.00\n"
                                       "day\t28\t0.00\t60.00\t0.00\n"));
}

TEST_F(ReportCliTest, ExportWritesWhatTheMenuCommandWrites) {
  const struct {
    const char* flag;
    const char* region;
    const char* golden;
  } cases[] = {
      {"--categories", "en_US.UTF-8", "categories-en_US.csv"},
      {"--transactions", "en_US.UTF-8", "transactions-en_US.csv"},
      {"--transactions", "de_DE.UTF-8", "transactions-de_DE.csv"},
  };
  for (const auto& c : cases) {
    // Every case writes to the same path, so each run overwrites the previous file.
    const QString out = scratch.Path(QStringLiteral("export.csv"));
    const CliResult run = Cli({QStringLiteral("export"), QStringLiteral("--month"), QStringLiteral("2024-03"), QLatin1String(c.flag), out},
                        QLatin1String(c.region));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Exports are compared byte for byte with golden files. The transactions export has one golden
    // file per region.
    EXPECT_EQ(ReadFile(out), ReadFile(QStringLiteral(TALLYVANE_GOLDEN_DIR "/") + QLatin1String(c.golden))) << c.golden;
  }
}

// Argument mistakes give exit 2. An unwritable output path gives exit 1. Every error starts with
// the program's "tallyvane-cli: " prefix.
TEST_F(ReportCliTest, UsageAndFailures) {
  const QString month = QStringLiteral("2024-03");
  const struct {
    QStringList arguments;
    int exitCode;
  } cases[] = {
      {{QStringLiteral("summary"), QStringLiteral("--month"), month, QStringLiteral("--report"), QStringLiteral("pie")}, 2},
      {{QStringLiteral("summary"), QStringLiteral("--month"), QStringLiteral("2024-13")}, 2},
      {{QStringLiteral("totals")}, 2},
      {{QStringLiteral("totals"), QStringLiteral("--month"), month, QStringLiteral("--day"), QStringLiteral("2024-04-01")}, 2},
      {{QStringLiteral("export"), QStringLiteral("--month"), month, QStringLiteral("--categories"), QStringLiteral("--transactions"),
        scratch.Path(QStringLiteral("x.csv"))},
       2},
      {{QStringLiteral("export"), QStringLiteral("--month"), month, QStringLiteral("--categories")}, 2},
      {{QStringLiteral("export"), QStringLiteral("--month"), month, QStringLiteral("--categories"),
        scratch.Path(QStringLiteral("no/such/folder.csv"))},
       1},
  };
  for (const auto& c : cases) {
    const CliResult run = Cli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("tallyvane-cli: "))) << run.err.toStdString();
  }
}

}  // namespace

namespace {

TEST_F(ReportCliTest, ChartPrintsTheSeriesAndDrawsThemIntoAPng) {
  const CliResult pie = Cli({QStringLiteral("chart"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--kind"),
                             QStringLiteral("pie")},
                            QStringLiteral("de_DE.UTF-8"));
  // The pie lists expenses by amount, largest first.
  ASSERT_EQ(pie.exitCode, 0) << pie.err.toStdString();
  // Income-typed rows (the refund and the money back) stay out; the removed category shows by its id.
  EXPECT_EQ(pie.out, QStringLiteral("Expenses\tFuel\t60.00\nExpenses\tCategory #5\t30.00\nExpenses\tFood\t20.00\nExpenses\tSalary\t15.00\n"));

  const CliResult history = Cli({QStringLiteral("chart"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--kind"),
                                 QStringLiteral("history"), QStringLiteral("--category"), QStringLiteral("Food")});
  ASSERT_EQ(history.exitCode, 0) << history.err.toStdString();
  // The history covers the six months up to March 2024, labelled "Mon,YY".
  EXPECT_EQ(history.out, QStringLiteral("Food\tOct,23\t0.00\nFood\tNov,23\t0.00\nFood\tDec,23\t40.00\nFood\tJan,24\t100.00\n"
                                        "Food\tFeb,24\t0.00\nFood\tMar,24\t17.50\n"));

  const QString png = scratch.Path(QStringLiteral("totals.png"));
  const CliResult totals = Cli({QStringLiteral("chart"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--kind"),
                                QStringLiteral("totals"), QStringLiteral("--png"), png, QStringLiteral("--width"), QStringLiteral("640"),
                                QStringLiteral("--height"), QStringLiteral("400")});
  ASSERT_EQ(totals.exitCode, 0) << totals.err.toStdString();
  EXPECT_EQ(totals.out.count(QLatin1Char('\n')), 48);
  EXPECT_TRUE(totals.out.contains(QStringLiteral("Expenses\tMar,24\t175.00\n")));  // 125 actual and 50 expected
  // The file starts with the PNG signature.
  EXPECT_TRUE(ReadFile(png).startsWith("\x89PNG"));

  const CliResult usage = Cli({QStringLiteral("chart"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--kind"),
                               QStringLiteral("bars")});
  // "bars" is not a chart kind, so the run is a usage error.
  EXPECT_EQ(usage.exitCode, 2);
}

}  // namespace
