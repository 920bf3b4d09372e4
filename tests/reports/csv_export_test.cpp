// The CSV exports, checked against files kept beside this test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include <QFile>
#include <QLocale>

#include "reports/csv_export.h"
#include "tests/reports/report_fixture.h"

namespace {

QByteArray ReadFile(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Golden(const char* name) { return QStringLiteral(TALLYVANE_GOLDEN_DIR "/") + QLatin1String(name); }

// With TALLYVANE_UPDATE_GOLDEN set, the exports replace the golden files (to be
// read and committed by hand).
void CompareWithGolden(const QString& written, const char* golden) {
  if (qEnvironmentVariableIsSet("TALLYVANE_UPDATE_GOLDEN")) {
    QFile::remove(Golden(golden));
    QFile::copy(written, Golden(golden));
  }
  EXPECT_EQ(ReadFile(written), ReadFile(Golden(golden))) << golden;
}

class CsvExportTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    AddExportExtras(AddMarchBudget());
    dm->SetMonthPeriod(Day(2024, 3, 1));
    dm->RefreshCategorySummary(-1);
    dm->LoadTransactionList(0);
  }
  void ExpectExportsAsGolden(const char* categories, const char* transactions) {
    const QString out = scratch.Path(QStringLiteral("out.csv"));
    dm->ExportCategoriesCsv(out, Day(2024, 3, 20));
    CompareWithGolden(out, categories);
    dm->ExportTransactionsCsv(out);
    CompareWithGolden(out, transactions);
  }
  ~CsvExportTest() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(CsvExportTest, QuotingRule) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {" ", " "},
      {"bread, milk", "\"bread, milk\""},
      {"say \"thanks\"", "\"say \"\"thanks\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"1,234.50", "\"1,234.50\""},
      {"a;b", "a;b"},  // ";" is no separator here
  };
  for (const auto& c : cases) EXPECT_EQ(Tdm::CsvQuote(QLatin1String(c.text)), QLatin1String(c.quoted)) << c.text;

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Tdm::CsvQuote(QStringLiteral("a;b")), QStringLiteral("\"a;b\""));
  EXPECT_EQ(Tdm::CsvQuote(QStringLiteral("1.234,50")), QStringLiteral("\"1.234,50\""));
}

TEST_F(CsvExportTest, CommaRegion) {
  ExpectExportsAsGolden("categories-en_US.csv", "transactions-en_US.csv");
}

TEST_F(CsvExportTest, DecimalCommaRegion) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ExpectExportsAsGolden("categories-de_DE.csv", "transactions-de_DE.csv");
}

TEST_F(CsvExportTest, TheExportFollowsTheListsOrderAndSearch) {
  dm->quCategories.Sort({QStringLiteral("name")}, true);
  dm->quCategories.SetFilter([](jet::Dataset& row) { return row.AsFloat(QStringLiteral("outflow")) > 0; });
  dm->quCategories.MoveTo(1);
  const QString out = scratch.Path(QStringLiteral("out.csv"));
  dm->ExportCategoriesCsv(out, Day(2024, 3, 1));
  const QList<QByteArray> lines = ReadFile(out).split('\n');
  ASSERT_EQ(lines.size(), 6);  // header, four rows, and the empty text after the last CR LF
  EXPECT_TRUE(lines[1].startsWith("2024/03,Salary,")) << lines[1].constData();
  EXPECT_TRUE(lines[4].startsWith("2024/03,,,,")) << lines[4].constData();
  EXPECT_EQ(dm->quCategories.RecNo(), 1);  // back on its row
}

TEST_F(CsvExportTest, AFileThatCannotBeWrittenRaisesAnError) {
  dm->quCategories.MoveTo(2);
  const QString out = scratch.Path(QStringLiteral("missing/out.csv"));
  EXPECT_THROW(dm->ExportCategoriesCsv(out, Day(2024, 3, 1)), EInOutError);
  EXPECT_THROW(dm->ExportTransactionsCsv(out), EInOutError);
  EXPECT_EQ(dm->quCategories.RecNo(), 2);
}

// Texts a spreadsheet would run as formulas come out with an apostrophe in
// front; amounts stay numbers, a negative one included.
TEST_F(CsvExportTest, TextsThatLookLikeFormulasAreExportedAsText) {
  const int formula = AddCategory(QStringLiteral("=HYPERLINK(\"x\")"), kKindExpense, QStringLiteral("@group"));
  for (const char* notes : {"=1+2", "+49 30 1234", "-5 fee", "@SUM(A1)", "a=b"})
    AddTransaction(Day(2024, 3, 20), 0, 1, formula, QString::fromUtf8(notes));
  dm->RefreshCategorySummary(-1);
  dm->LoadTransactionList(0);
  const QString out = scratch.Path(QStringLiteral("out.csv"));
  dm->ExportTransactionsCsv(out);
  const QByteArray transactions = ReadFile(out);
  for (const char* line : {"3/20/24,\"'=HYPERLINK(\"\"x\"\")\",'=1+2, ,1.00", ",'+49 30 1234,", ",'-5 fee,", ",'@SUM(A1),", ",a=b,"})
    EXPECT_TRUE(transactions.contains(line)) << line;
  dm->ExportCategoriesCsv(out, Day(2024, 3, 20));
  const QByteArray categories = ReadFile(out);
  EXPECT_TRUE(categories.contains("2024/03,\"'=HYPERLINK(\"\"x\"\")\",'@group,1,5, ,5.00, ,5.00,5.00")) << categories.constData();
}

// The export goes to a file beside the target first: when writing fails (here
// a file size limit, as a full disk would) the earlier export stays whole and
// the message carries the system's reason.
TEST_F(CsvExportTest, AFailedExportLeavesTheEarlierFileWhole) {
  const QString out = scratch.Path(QStringLiteral("out.csv"));
  dm->ExportTransactionsCsv(out);
  const QByteArray earlier = ReadFile(out);
  for (int i = 0; i < 200; ++i) AddTransaction(Day(2024, 3, 21), 0, 1, 0, QStringLiteral("a longer month"));
  dm->LoadTransactionList(0);
  // In a child process, whose files may not grow beyond 1 KB; its only work is
  // the export from the list in memory.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      dm->ExportTransactionsCsv(out);
    } catch (const EInOutError& e) {
      fprintf(stderr, "%s\n", qPrintable(e.Message()));
      _exit(e.Message().contains(QStringLiteral("File too large")) ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: the message lacks the system's reason";
  EXPECT_EQ(ReadFile(out), earlier);
  EXPECT_EQ(QDir(scratch.Root()).entryList(QDir::Files), QStringList({QStringLiteral("budget.tvnf"), QStringLiteral("out.csv")}));
}

}  // namespace
