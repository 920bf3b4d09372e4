// The CSV loader, the mapping guess and the CSV reader.
#include <gtest/gtest.h>

#include <QLocale>

#include "import/utils_csv.h"
#include "tests/import/import_test_support.h"
#include "tests/support/test_support.h"

namespace {

// Collects each value Next yields until it returns false. Values arrive as std::string and are
// read back as UTF-8.
QStringList Values(const QByteArray& line) {
  TCsvValueCutter cutter(line);
  std::string value;
  QStringList values;
  while (cutter.Next(value)) values << QString::fromStdString(value);
  return values;
}

// The cases fix the cutting rules. A trailing comma adds an empty last value, and an empty line is
// one empty value. A quote left open swallows the rest of the line, commas included. Text after a
// closing quote joins the value ("a"b gives ab). A quote that does not open a value stays as a
// literal character.
TEST(CsvValueCutter, SplitsAtCommasOutsideQuotes) {
  struct Case { const char* line; std::vector<const char*> values; } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"he said \"\"hi\"\"\",x", {"he said \"hi\"", "x"}},
      {"a,", {"a", ""}},
      {"", {""}},
      {",,", {"", "", ""}},
      {"\"unterminated,x", {"unterminated,x"}},
      {"\"a\"b,c", {"ab", "c"}},
      {" \"a\",b\"c", {" \"a\"", "b\"c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Values(c.line), Texts(c.values)) << c.line;
}

// Row indices count data rows from 0, with the header excluded, so Row(3) is the last of four. The
// quoted description keeps its comma.
TEST(LoadCsvFile, NamesColumnsFromTheFirstLine) {
  const auto dataset = LoadCsvFile(FixturePath(QStringLiteral("basic.csv")));
  ASSERT_TRUE(dataset);
  EXPECT_TRUE(dataset->HasHeaderRow());
  EXPECT_EQ(dataset->ColumnNames(), Texts({"Date", "Description", "Amount", "Reference"}));
  EXPECT_EQ(dataset->RowCount(), 4);
  EXPECT_EQ(dataset->Row(1), Texts({"1/2/2008", "Corner Shop, Main St", "12.00", "R2"}));
  EXPECT_EQ(dataset->Row(3), Texts({"1/4/2008", "", "", ""}));  // a short row
}

// Empty or repeated names (in any letter case) cannot name the columns: they
// are called Field1..FieldN after the first line's values, which is a row too.
TEST(LoadCsvFile, FallsBackToGenericColumns) {
  // Each case is written to its own file, f0.csv, f1.csv and so on. When the names fall back to
  // generic ones, the header line also counts as a data row: "Date,AMOUNT,amount" alone gives one
  // row.
  ScratchFolder folder;
  struct Case { const char* content; std::vector<const char*> columns; int rows; } cases[] = {
      {"Date,Amount,Amount\n12/31/2008,-1.00,x\n", {"Field1", "Field2", "Field3"}, 2},
      {"Date,AMOUNT,amount\n", {"Field1", "Field2", "Field3"}, 1},
      {"Date,,Amount\n", {"Field1", "Field2", "Field3"}, 1},
      {"\"a,b\",a\n", {"a,b", "a"}, 0},
      {"\"Amount, in EUR\",Amount,x\n", {"Amount, in EUR", "Amount", "x"}, 0},
      {"\"Amount, in EUR\",\"Amount, in EUR\"\n", {"Field1", "Field2"}, 1},
  };
  int index = 0;
  for (const auto& c : cases) {
    const auto dataset = LoadCsvFile(WriteFile(folder.Path(QStringLiteral("f%1.csv").arg(index++)), c.content));
    ASSERT_TRUE(dataset) << c.content;
    EXPECT_EQ(dataset->ColumnNames(), Texts(c.columns)) << c.content;
    EXPECT_EQ(dataset->RowCount(), c.rows) << c.content;
    // A header row is expected exactly when the columns kept real names. In the first case Field1
    // means no header, and both lines count as rows.
    EXPECT_EQ(dataset->HasHeaderRow(), std::string(c.columns.front()) != "Field1") << c.content;
  }
}

// The expected description is compared as raw UTF-8 bytes. The blank lines do not count toward the
// two rows.
TEST(LoadCsvFile, SkipsByteOrderMarkLineEndsAndEmptyLines) {
  const auto dataset = LoadCsvFile(FixturePath(QStringLiteral("bom_crlf_blank_lines.csv")));
  ASSERT_TRUE(dataset);
  EXPECT_EQ(dataset->ColumnNames(), Texts({"Date", "Description", "Amount"}));
  EXPECT_EQ(dataset->RowCount(), 2);
  EXPECT_EQ(dataset->Row(1), Texts({"1/2/2008", "CAF\xc3\x89", "-2.00"}));
}

// An empty file still yields a dataset, not a null one.
TEST(LoadCsvFile, EmptyFileHasNoColumnsAndNoRows) {
  ScratchFolder folder;
  const auto dataset = LoadCsvFile(WriteFile(folder.Path(QStringLiteral("empty.csv")), ""));
  ASSERT_TRUE(dataset);
  EXPECT_EQ(dataset->ColumnCount(), 0);
  EXPECT_EQ(dataset->RowCount(), 0);
}

// The window that asked for the file shows the error (import_window_test).
TEST(LoadCsvFile, SaysWhyTheFileCannotBeRead) {
  ScriptedMessageBoxes boxes;
  ScratchFolder folder;
  QString error;
  // A missing file yields no dataset. The reason goes only into the error text, never into a
  // message box.
  EXPECT_FALSE(LoadCsvFile(folder.Path(QStringLiteral("missing.csv")), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("missing.csv"))) << error.toStdString();
  EXPECT_TRUE(boxes.Texts().isEmpty());
}

// Each expected list holds one column index per role, in role order; -1 means no column was
// guessed. Roles are asked separately, so one column may win two roles. In the third case
// "Description 2" takes roles 4 and 5 because it is the first column holding the keyword.
TEST(GuessCsvColumns, TriesKeywordsInOrderThenColumnsInOrder) {
  struct Case { std::vector<const char*> header; QList<int> columns; } cases[] = {
      {{"Date", "Description", "Amount"}, {0, -1, -1, 2, 1, -1, -1}},
      // payee is tried before memo; a currency before "amount".
      {{"Posted Date", "Memo", "Payee", "Debit USD"}, {0, -1, -1, 3, 2, -1, -1}},
      {{"Description 2", "Description"}, {-1, -1, -1, -1, 0, 0, -1}},
      {{"Reference", "Checking", "Account Number"}, {-1, 2, 1, -1, -1, -1, 0}},
      {{"Amount", "Amount EUR", "Cheque No"}, {-1, -1, 2, 1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    QList<int> guessed;
    for (int role = 0; role < kCsvRoleCount; ++role) guessed << GuessCsvColumn(TCsvRole(role), Texts(c.header));
    EXPECT_EQ(guessed, c.columns) << qPrintable(Texts(c.header).join(u','));
  }
}

// One fixture read in one date order. The expected restart count and lines are LineText strings.
struct FileCase {
  const char* file;
  const char* dateOrder;
  int restarts;
  std::vector<const char*> lines;
  int malformed = 0;  // lines an unterminated quote broke
};

// Today is pinned because lines without a usable date take today's date, as the duplicate_columns
// case shows with 2024-05-17.
TEST(CsvReader, ReadsFixtureFiles) {
  FixedToday today(QDate(2024, 5, 17));
  // basic.csv read day-first restarts once and, because a restart flips the order, ends with the
  // same month-first lines.
  const std::vector<const char*> basic = {
      "2008-12-31|1|0.00|45.10|R1||0|ACME MARKET",
      "2008-01-02|2|12.00|0.00|R2||0|Corner Shop, Main St",
      "2008-01-03|0|0.00|0.00|R3||0|He said \"hi\"",  // (12.50) is no amount
      "2008-01-04|0|0.00|0.00|||0|",                    // a row with fewer values
  };
  const FileCase cases[] = {
      {"basic.csv", "MM/DD/YYYY", 0, basic},
      {"basic.csv", "DD/MM/YYYY", 1, basic},
      {"notes.csv", "MM/DD/YYYY", 0,
       {"2008-01-05|1|0.00|3.00||ACC-1|0|Ch:77 SHOP: CARD 1234", "2008-01-06|1|0.00|4.00|||0|SHOP",
        "2008-01-07|1|0.00|5.00|||0|Ch:78"}},
      {"day_first.csv", "MM/DD/YYYY", 1, {"2008-12-31|1|0.00|1.00|||0|", "2008-02-01|1|0.00|2.00|||0|"}},
      // Generic columns: no role is guessed, and the first line's date restarts once.
      {"duplicate_columns.csv", "MM/DD/YYYY", 1, {"2024-05-17|0|0.00|0.00|||0|", "2024-05-17|0|0.00|0.00|||0|"}},
      {"header_only.csv", "MM/DD/YYYY", 0, {}},
      {"bom_crlf_blank_lines.csv", "MM/DD/YYYY", 0,
       {"2008-12-31|1|0.00|1.00|||0|CAF\xc3\x89", "2008-01-02|1|0.00|2.00|||0|CAF\xc3\x89"}},
      {"unterminated_quote.csv", "MM/DD/YYYY", 0, {"2008-12-31|0|0.00|0.00|||0|UNTERMINATED,-1.00"}, 1},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.dateOrder);
    const TReadResult result = ReadStatementFile(FixturePath(QLatin1String(c.file)), QLatin1String(c.dateOrder));
    QStringList expected;
    for (const char* line : c.lines) expected << QString::fromUtf8(line);
    EXPECT_EQ(result.texts, expected);
    EXPECT_EQ(result.restarts, c.restarts);
    EXPECT_EQ(result.malformedLines, c.malformed);
    // The last progress call is stage 2 with the count of lines kept.
    EXPECT_EQ(result.progress.back(), std::make_pair(2, int(expected.size())));
  }
}

// The chosen mapping wins over the guess. Going by the expected text, the notes join "Ch:" with
// the check number, then description 1, then ": " and description 2. Reference column 99 lies
// beyond the row and stays empty.
TEST(CsvReader, UsesTheChosenColumnsAndNothingWithoutConfirmation) {
  const QString file = FixturePath(QStringLiteral("basic.csv"));
  TStatementCallbacks chosen;
  chosen.chooseCsvMapping = [](const QString& fileName) {
    TCsvMapping mapping = GuessCsvMapping(fileName);
    mapping.columns[crDescription1] = 3;  // the reference column as the description
    mapping.columns[crCheckNumber] = 1;   // two roles on one (quoted) column
    mapping.columns[crDescription2] = 1;
    mapping.columns[crReference] = 99;    // beyond the columns: empty
    return mapping;
  };
  const TReadResult result = ReadStatementFile(file, kDateOrderMonthFirst, chosen);
  ASSERT_EQ(result.lines.size(), 4u);
  EXPECT_EQ(result.texts[0], QStringLiteral("2008-12-31|1|0.00|45.10|||0|Ch:ACME MARKET R1: ACME MARKET"));
  EXPECT_EQ(result.texts[1],
            QStringLiteral("2008-01-02|2|12.00|0.00|||0|Ch:Corner Shop, Main St R2: Corner Shop, Main St"));

  TStatementCallbacks cancelled;
  cancelled.chooseCsvMapping = [](const QString& fileName) {
    TCsvMapping mapping = GuessCsvMapping(fileName);
    mapping.confirmed = false;
    return mapping;
  };
  // An unconfirmed mapping stops the read before any line or progress call.
  const TReadResult none = ReadStatementFile(file, kDateOrderMonthFirst, cancelled);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(none.progress.empty());
}

// In a decimal comma region a quoted "-45,10" and a plain -45.10 read alike.
TEST(CsvReader, ReadsAmountsInADecimalCommaRegion) {
  ScratchFolder folder;
  // The default locale is saved before the switch and restored right after the read, so later
  // tests do not run under the German locale.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const TReadResult result = ReadStatementFile(
      WriteFile(folder.Path(QStringLiteral("de.csv")), "Date,Betrag EUR\n31.12.2008,\"-45,10\"\n1.2.2008,-45.10\n"),
      kDateOrderDayFirst);
  QLocale::setDefault(previous);
  // "Betrag EUR" is guessed as the amount column. Read day-first, "1.2.2008" becomes 2008-02-01.
  // Both amount spellings give an outflow of 45.10.
  EXPECT_EQ(result.texts, Texts({"2008-12-31|1|0.00|45.10|||0|", "2008-02-01|1|0.00|45.10|||0|"}));
}

}  // namespace
