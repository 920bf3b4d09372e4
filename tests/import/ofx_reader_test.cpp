// The OFX reader over small statement files.
#include <gtest/gtest.h>

#include "tests/import/import_test_support.h"
#include "tests/support/test_support.h"

namespace {

const QDate kToday(2024, 5, 17);

struct FileCase {
  const char* file;
  std::vector<const char*> lines;  // LineText of each line
};

TEST(OfxReader, ReadsFixtureFiles) {
  FixedToday today(kToday);
  // Closing tags or none, upper or lower case: the same lines. "&amp;" in the
  // name becomes "&"; a posting date of a year alone gives today.
  const std::vector<const char*> statement = {
      "2008-12-31|1|0.00|45.10|F1|0242886303|1|Ch:1001 A & B: REF 7",
      "2008-11-15|2|1200.00|0.00|F2|0242886303|1|ACME & SONS PAYROLL",
      "2024-05-17|1|0.00|12.50|F3|0242886303|1|Ch:1002",
  };
  const FileCase cases[] = {
      {"sgml.ofx", statement},
      {"xml.ofx", statement},
      // The first tag of the only line is the XML declaration, not the marker.
      {"xml_one_line.ofx", {}},
      // Lines before the first statement tag are ignored; each statement's
      // lines carry its own account and kind.
      {"two_statements.ofx",
       {"2008-02-01|1|0.00|1.00|A1|CHK-1|1|FIRST", "2008-02-02|2|2.00|0.00|A2|CHK-1|1|SECOND",
        "2008-03-01|1|0.00|3.00|C1|CARD-9|2|THIRD"}},
      // A transaction left open ends at the next <STMTTRN>; the next one
      // starts empty; one open at the end of the file is not handed over.
      {"unclosed.ofx", {"2008-04-01|1|0.00|7.00|U1|ACC|1|OPEN ONE: M1", "2008-04-02|1|0.00|8.00|U2|ACC|1|"}},
      // Tags cut by line ends are completed; values over several lines are joined.
      {"cut_across_lines.ofx", {"2008-05-01|1|0.00|5.25||ACC|1|ACMEMARKET: REF9"}},
      {"statement.ofc", {"2008-06-01|1|0.00|4.00|O1|OFC-1|1|OFC LINE"}},
      // The file ends right after the last transaction's closing tag.
      {"ends_after_closing_tag.ofx",
       {"2008-07-01|1|0.00|5.00|E1|END|1|FIRST", "2008-07-02|1|0.00|6.00|E2|END|1|LAST"}},
      // The extension picks the marker: an .ofx file starting at <OFC> has none.
      {"ofc_marker_only.ofx", {}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.file);
    const TReadResult result = ReadStatementFile(FixturePath(QLatin1String(c.file)), kDateOrderDayFirst);
    QStringList expected;
    for (const char* line : c.lines) expected << QString::fromUtf8(line);
    EXPECT_EQ(result.texts, expected);
    EXPECT_EQ(result.restarts, 0);
    EXPECT_EQ(result.progress.front(), std::make_pair(0, 0));
    EXPECT_EQ(result.progress.back(), std::make_pair(2, int(expected.size())));
  }
}

// Text that cannot be cut ends the reading instead of waiting for more.
TEST(OfxReader, EndsOnTextThatCannotBeCut) {
  ScratchFolder folder;
  const QByteArray head = "<OFX><STMTRS><STMTTRN><TRNAMT>-1<FITID>K</STMTTRN>\n";
  const QByteArray tails[] = {
      "<STMTTRN><TRNAMT>-2",                  // a value running into the end of the file
      "<TRNAMT",                              // a "<" never closed
      "<TRNAMT\n-2\n\n",                      // the same over several lines
      "> stray text",                         // a stray ">" and text without any "<"
      "<" + QByteArray(200000, 'x') + "\n>",  // a "<" whose ">" comes much later
      QByteArray(200000, '<'),
  };
  int index = 0;
  for (const QByteArray& tail : tails) {
    const QString file = WriteFile(folder.Path(QStringLiteral("t%1.ofx").arg(index++)), head + tail);
    const TReadResult result = ReadStatementFile(file);
    EXPECT_EQ(result.texts, QStringList{QStringLiteral("%1|1|0.00|1.00|K||1|").arg(DateToIso(Today()))})
        << tail.left(40).constData();
  }
}

// A value running over many lines is kept up to 64 KiB (and the line that
// passes that size), so that memory stays bounded by the longest line.
TEST(OfxReader, CutsOffAValueJoinedFromVeryManyLines) {
  ScratchFolder folder;
  QByteArray bytes = "<OFX><STMTRS><STMTTRN><TRNAMT>-1<NAME>\n";
  for (int i = 0; i < 1000; ++i) bytes += QByteArray(1000, 'x') + '\n';
  bytes += "<MEMO>M</STMTTRN>\n</OFX>\n";
  const TReadResult result = ReadStatementFile(WriteFile(folder.Path(QStringLiteral("long.ofx")), bytes));
  ASSERT_EQ(result.lines.size(), 1u);
  const QString& notes = result.lines.front()->notes;
  EXPECT_GE(notes.size(), 64 * 1024 + 3);
  EXPECT_LE(notes.size(), 65 * 1024 + 3);
  EXPECT_TRUE(notes.endsWith(QStringLiteral("x: M")));
  EXPECT_EQ(notes.count(QLatin1Char('x')), notes.size() - 3);
}

TEST(OfxReader, StopsWhenAsked) {
  TStatementCallbacks stopAfterOne;
  stopAfterOne.onProgress = [](int stage, int count) { return stage != 1 || count < 1; };
  const TReadResult result =
      ReadStatementFile(FixturePath(QStringLiteral("sgml.ofx")), kDateOrderMonthFirst, stopAfterOne);
  EXPECT_EQ(result.lines.size(), 1u);
  EXPECT_EQ(result.progress.back(), std::make_pair(2, 1));
}

}  // namespace
