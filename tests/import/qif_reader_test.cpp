// The QIF reader over small statement files.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/import/import_test_support.h"
#include "tests/support/test_support.h"

namespace {

const QDate kToday(2024, 5, 17);

struct FileCase {
  const char* file;
  const char* dateOrder;
  int restarts;
  const char* finalOrder;
  std::vector<const char*> lines;  // LineText of each line
  int malformed = 0;  // records without their "^"
};

TEST(QifReader, ReadsFixtureFiles) {
  FixedToday today(kToday);
  const std::vector<const char*> basic = {
      "2008-12-31|1|0.00|45.10|123|Bank|0|ACME MARKET",
      "2008-01-02|2|45.10|0.00||Bank|0|SALARY",
      "2009-01-15|1|0.00|0.00||Bank|0|ZERO",
      "2009-01-16|0|0.00|0.00||Bank|0|GROUPED",
      "2009-02-01|1|0.00|5.00||QIF_CCARD|2|CARD",
      "2009-02-02|1|0.00|6.00||CCard|0|OTHER CARD",
  };
  const FileCase cases[] = {
      {"basic.qif", "MM/DD/YYYY", 0, "MM/DD/YYYY", basic},
      // 12/31/2008 fails day first: the file is read again month first.
      {"basic.qif", "DD/MM/YYYY", 1, "MM/DD/YYYY", basic},
      // A late failure still restarts the whole file, once; later failures get today.
      {"late_failure.qif", "DD/MM/YYYY", 1, "MM/DD/YYYY",
       {"2008-01-02|1|0.00|1.00||Bank|0|FIRST", "2008-12-31|1|0.00|2.00||Bank|0|SECOND",
        "2024-05-17|1|0.00|3.00||Bank|0|NEVER"}},
      {"late_failure.qif", "MM/DD/YYYY", 1, "DD/MM/YYYY",
       {"2008-02-01|1|0.00|1.00||Bank|0|FIRST", "2024-05-17|1|0.00|2.00||Bank|0|SECOND",
        "2024-05-17|1|0.00|3.00||Bank|0|NEVER"}},
      // 1/2/00 converts in neither order.
      {"year_zero.qif", "MM/DD/YYYY", 1, "DD/MM/YYYY",
       {"2024-05-17|1|0.00|1.00||Bank|0|YEAR ZERO", "2008-02-01|1|0.00|2.00||Bank|0|NEXT"}},
      // The second "^" gives a line with empty texts, whose missing date restarts.
      {"double_caret.qif", "MM/DD/YYYY", 1, "DD/MM/YYYY",
       {"2008-02-01|1|0.00|1.00||Bank|0|ONE", "2024-05-17|0|0.00|0.00||Bank|0|"}},
      // A record without "^" is lost at the end of the file, runs into the next one elsewhere.
      {"no_caret.qif", "MM/DD/YYYY", 0, "MM/DD/YYYY", {}, 1},
      {"merged_records.qif", "MM/DD/YYYY", 0, "MM/DD/YYYY",
       {"2008-01-03|1|0.00|2.00||Bank|0|SECOND", "2008-01-04|1|0.00|3.00||Bank|0|THIRD"}, 1},
      // The blank after the code is the first separator: " 1/ 2/08" never converts.
      {"separators.qif", "DD/MM/YYYY", 1, "MM/DD/YYYY",
       {"2008-12-31|1|0.00|1.00||Bank|0|APOSTROPHE", "2024-05-17|1|0.00|2.00||Bank|0|BLANK AFTER CODE"}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.dateOrder);
    const TReadResult result = ReadStatementFile(FixturePath(QLatin1String(c.file)), QLatin1String(c.dateOrder));
    EXPECT_EQ(result.restarts, c.restarts);
    EXPECT_EQ(result.malformedLines, c.malformed);
    EXPECT_EQ(result.dateOrder, QLatin1String(c.finalOrder));
    QStringList expected;
    for (const char* line : c.lines) expected << QString::fromUtf8(line);
    EXPECT_EQ(result.texts, expected);
  }
}

// The same record in every line end style, with and without a byte-order
// mark, in UTF-8 and in the Windows code page; blanks and control characters
// around a line do not count.
TEST(QifReader, LineEndsAndEncodingsReadAlike) {
  ScratchFolder folder;
  const QByteArray utf8Record = "!Type:Bank|D1/2/08|  T-1.50 \t|PCAF\xc3\x89 \xe2\x82\xac|MREF:\xc3\x89|^|";
  const QByteArray cp1252Record = "!Type:Bank|D1/2/08|  T-1.50 \t|PCAF\xc9 \x80|MREF:\xc9|^|";
  const char* expected = "2008-01-02|1|0.00|1.50|\xc3\x89|Bank|0|CAF\xc3\x89 \xe2\x82\xac";
  int index = 0;
  for (const QByteArray& record : {utf8Record, cp1252Record}) {
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
      for (const char* start : {"", "\xEF\xBB\xBF"}) {
        QByteArray bytes = start + record;
        bytes.replace('|', lineEnd);
        const QString file = WriteFile(folder.Path(QStringLiteral("f%1.qif").arg(index++)), bytes);
        const TReadResult result = ReadStatementFile(file);
        EXPECT_EQ(result.texts, QStringList{QString::fromUtf8(expected)}) << bytes.toHex().constData();
        EXPECT_EQ(result.restarts, 0);
      }
    }
  }
}

TEST(QifReader, ReportsProgressAndStopsWhenAsked) {
  const QString file = FixturePath(QStringLiteral("basic.qif"));
  const TReadResult all = ReadStatementFile(file);
  ASSERT_FALSE(all.progress.empty());
  EXPECT_EQ(all.progress.front(), std::make_pair(0, 0));
  EXPECT_EQ(all.progress.back(), std::make_pair(2, 6));
  for (size_t i = 1; i + 1 < all.progress.size(); ++i) EXPECT_EQ(all.progress[i].first, 1);

  TStatementCallbacks stopAfterTwo;
  stopAfterTwo.onProgress = [](int stage, int count) { return stage != 1 || count < 2; };
  const TReadResult stopped = ReadStatementFile(file, kDateOrderMonthFirst, stopAfterTwo);
  EXPECT_EQ(stopped.lines.size(), 2u);
  EXPECT_EQ(stopped.progress.back(), std::make_pair(2, 2));
}

TEST(ReadStatement, ReadsNothingForMissingFilesAndOtherExtensions) {
  ScratchFolder folder;
  const QString text = WriteFile(folder.Path(QStringLiteral("basic.txt")), "!Type:Bank\nD1/2/08\nT-1\n^\n");
  const QString unreadable = folder.Path(QStringLiteral("folder.qif"));
  ASSERT_TRUE(QDir().mkdir(unreadable));
  for (const QString& file : {text, folder.Path(QStringLiteral("missing.qif")), unreadable}) {
    const TReadResult result = ReadStatementFile(file);
    EXPECT_TRUE(result.lines.empty()) << qPrintable(file);
    EXPECT_TRUE(result.progress.empty() || result.progress.back().first == 2) << qPrintable(file);
  }
}

}  // namespace
