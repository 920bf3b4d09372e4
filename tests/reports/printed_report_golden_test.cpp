// tallyvane-cli report on a small budget: every report as PDF, its text
// extracted with pdftotext and compared with the expected text beside this
// file. TALLYVANE_UPDATE_GOLDEN=1 writes the expected texts anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "tests/reports/report_fixture.h"

namespace {

// A golden file's stem (read and written as printed-<golden>.txt) and the CLI arguments that
// produce its report.
struct GoldenCase {
  const char* golden;
  QStringList arguments;
};

class PrintedReportGoldenTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // On top of the March budget, the Rent row's February 500.00 falls only inside the
    // year-to-date totals.
    const Ids ids = AddMarchBudget();
    const int rent = AddCategory(QStringLiteral("Rent"), kKindExpense, QStringLiteral("Home"));
    AddTransaction(Day(2024, 2, 1), 0, 500, rent, QStringLiteral("february rent"));
    // The two categories get a colour in two spellings, a name and a hex value, so that the colour
    // report has coloured groups to print.
    dm->dbConnection.Execute(QStringLiteral("UPDATE categories SET backcolor='clLime' where catid=") + QString::number(ids.salary));
    dm->dbConnection.Execute(QStringLiteral("UPDATE categories SET backcolor='$00FF8000' where catid=") + QString::number(rent));
    // Enough lines for the transactions report to run over three pages.
    for (int i = 1; i <= 110; ++i) AddTransaction(Day(2024, 3, 1 + i % 28), 0, i + 0.01 * i, ids.food, QStringLiteral("shop %1").arg(i));
    // The CLI is given only the file's path, so the budget is closed before any report runs. Loop
    // worked numbers: i % 28 puts i = 28 on the 1st and i = 110 on the 15th, and amounts run from
    // 1.01 up to 111.10.
    dm->CloseBudget();
  }

  // The report's text as pdftotext lays it out, with the print time masked
  // and runs of blanks made one column gap, so that a font's exact metrics
  // do not matter.
  QString ReportText(const QStringList& arguments) {
    const QString pdf = scratch.Path(QStringLiteral("report.pdf"));
    // A PDF left from an earlier case must not pass for this run's output.
    QFile::remove(pdf);
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed locale keeps dates and numbers in the format of the goldens, such as 4/1/24.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // The child process does not inherit the test's platform setting.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    cli.setProcessEnvironment(environment);
    // --today pins the print date to 2024-04-01, which is the 4/1/24 that the time mask below
    // looks for.
    cli.start(QStringLiteral(TALLYVANE_CLI_PATH), QStringList{QStringLiteral("report"), file} + arguments +
                                                      QStringList{QStringLiteral("--today"), QStringLiteral("2024-04-01"),
                                                                  QStringLiteral("--pdf"), pdf});
    cli.waitForFinished(60000);
    // On failure the CLI's stderr is shown.
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QProcess text;
    // -layout keeps the columns in place, and "-" sends the text to stdout.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    EXPECT_EQ(text.exitCode(), 0) << "pdftotext (poppler-utils) is needed";
    QString out = QString::fromUtf8(text.readAllStandardOutput());
    // A stamp such as "4/1/24 3:07 PM" becomes "4/1/24 <time>".
    out.replace(QRegularExpression(QStringLiteral("(4/1/24) \\d{1,2}:\\d{2}\\s?[AP]M")), QStringLiteral("\\1 <time>"));
    QStringList lines;
    for (QString line : out.split(QLatin1Char('\n'))) {
      // pdftotext starts each new page with a form feed on its first line, and that becomes a
      // visible marker.
      if (line.startsWith(QLatin1Char('\f'))) {
        lines << QStringLiteral("<new page>");
        line.remove(0, 1);
      }
      // Single spaces inside words stay; any longer run becomes exactly two spaces, so "Food
      // 20.00" reads "Food  20.00". Blank lines are dropped.
      line = line.trimmed().replace(QRegularExpression(QStringLiteral("\\s{2,}")), QStringLiteral("  "));
      if (!line.isEmpty()) lines << line;
    }
    if (!lines.isEmpty() && lines.last() == QLatin1String("<new page>")) lines.removeLast();  // after the last page
    // The text ends with a newline, the same as the golden files.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  }
};

TEST_F(PrintedReportGoldenTest, EveryReportPrintsItsExpectedText) {
  const QString month = QStringLiteral("--month");
  const QString march = QStringLiteral("2024-03");
  const QString kind = QStringLiteral("--kind");
  const GoldenCase cases[] = {
      {"transactions", {kind, QStringLiteral("transactions"), month, march}},
      {"transactions-day-search", {kind, QStringLiteral("transactions"), month, march, QStringLiteral("--day"), QStringLiteral("05"),
                                   QStringLiteral("--search"), QStringLiteral("Food")}},
      {"group-ytd", {kind, QStringLiteral("group-ytd"), month, march}},
      {"group-12", {kind, QStringLiteral("group-12"), month, march}},
      {"color", {kind, QStringLiteral("color"), month, march}},
      {"summary", {kind, QStringLiteral("summary"), month, march}},
      {"summary-search", {kind, QStringLiteral("summary"), month, march, QStringLiteral("--search"), QStringLiteral("re")}},
      {"summary-lite", {kind, QStringLiteral("summary-lite"), month, march}},
  };
  // With the variable set, each golden is rewritten from the actual text and nothing is compared.
  const bool update = qEnvironmentVariableIsSet("TALLYVANE_UPDATE_GOLDEN");
  for (const GoldenCase& c : cases) {
    const QString actual = ReportText(c.arguments);
    QFile golden(QStringLiteral(TALLYVANE_GOLDEN_DIR "/printed-") + QLatin1String(c.golden) + QStringLiteral(".txt"));
    if (update) {
      ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
      golden.write(actual.toUtf8());
      continue;
    }
    // A missing golden fails and names its path.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // c.golden names the failing case.
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(golden.readAll()).toStdString()) << c.golden;
  }
}

// An unknown kind ("pie") exits with 2. A PDF path in a folder that does not exist exits with 1
// and prints "cannot write" on stderr.
TEST_F(PrintedReportGoldenTest, RefusesWhatItCannotDo) {
  QProcess cli;
  cli.start(QStringLiteral(TALLYVANE_CLI_PATH), {QStringLiteral("report"), file, QStringLiteral("--kind"), QStringLiteral("pie"),
                                                  QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--pdf"),
                                                  scratch.Path(QStringLiteral("x.pdf"))});
  cli.waitForFinished(60000);
  EXPECT_EQ(cli.exitCode(), 2);
  // The same QProcess is started again once the first run has finished.
  cli.start(QStringLiteral(TALLYVANE_CLI_PATH), {QStringLiteral("report"), file, QStringLiteral("--kind"), QStringLiteral("color"),
                                                  QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--pdf"),
                                                  scratch.Path(QStringLiteral("missing/folder/x.pdf"))});
  cli.waitForFinished(60000);
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_TRUE(cli.readAllStandardError().contains("cannot write"));
}

}  // namespace
