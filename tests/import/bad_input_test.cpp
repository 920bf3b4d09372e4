// Every reader ends on any input, with sound lines or none.
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

#include "tests/import/import_test_support.h"
#include "tests/support/test_support.h"

namespace {

const QStringList kExtensions = {QStringLiteral("qif"), QStringLiteral("ofx"), QStringLiteral("csv")};

QByteArray RandomBytes(int size, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& b : bytes) b = char(random.bounded(256));
  return bytes;
}

// Reads the bytes with every reader in both date orders and checks the lines.
void ReadWithEveryReader(const QString& name, const QByteArray& bytes) {
  ScratchFolder folder;
  const QString written = WriteFile(folder.Path(name), bytes);
  for (const QString& extension : kExtensions) {
    const QString file = folder.Path(name + QLatin1Char('.') + extension);
    ASSERT_TRUE(QFile::link(written, file));
    for (const QString& order : {kDateOrderMonthFirst, kDateOrderDayFirst}) {
      SCOPED_TRACE(qPrintable(name + QLatin1Char('.') + extension + QLatin1Char(' ') + order));
      const TReadResult result = ReadStatementFile(file, order);
      EXPECT_LE(result.restarts, 1);
      ASSERT_FALSE(result.progress.empty());
      EXPECT_EQ(result.progress.back(), std::make_pair(2, int(result.lines.size())));
      for (const auto& line : result.lines) ExpectSoundLine(*line);
    }
  }
}

TEST(BadInput, EveryReaderEndsWithSoundLines) {
  ScriptedMessageBoxes boxes;  // nothing here may need one, but no box may block
  const QByteArray absurd =
      "!Type:Bank\nD99/99/99999\nT1e308\n^\nD1/1/1\nTNaN\n^\nD0/0/0\nT--5\n^\nD1/2/08\nT1e-400\n^\n"
      "<OFX><STMTRS><STMTTRN><DTPOSTED>99999999<TRNAMT>1e309</STMTTRN>"
      "<STMTTRN><DTPOSTED>-0001231<TRNAMT>-1e308</STMTTRN>\n"
      "Date,Amount\n1/2/08,1e308\n1/2/08,NaN\n13/13/13,--5\n";
  QByteArray nulBytes = "!Type:Bank\nD1/2/08\nT-1\0\0\nP\0A\0\n^\n<OFX>\0<STMTRS>\0\n,\0,\0\n";
  nulBytes.append('\0').append(QByteArray(1000, '\0'));
  const struct { const char* name; QByteArray bytes; } inputs[] = {
      {"empty", QByteArray()},
      {"bom_only", "\xEF\xBB\xBF"},
      {"line_ends_only", "\r\r\n\n\r"},
      {"binary", RandomBytes(1 << 16, 7)},
      {"binary_after_marker", "<OFX>\n!Type:Bank\nDate,Amount\n" + RandomBytes(1 << 16, 11)},
      {"nul_bytes", nulBytes},
      {"absurd_values", absurd},
      {"unterminated_quotes", "Date,\"Amount\n\"1/2/08,\"\"\"-5\n\"\"\"\""},
      {"tags_never_closed", "<OFX>\n<STMTRS\n<STMTTRN\n<TRNAMT -5\n<<<<\n"},
      {"markers_only", "<OFX><OFX><OFX>\n<OFC>"},
  };
  for (const auto& input : inputs) ReadWithEveryReader(QLatin1String(input.name), input.bytes);
}

// One line of 100 MB, cut into many tags and CSV values, in every reader.
TEST(BadInput, AHundredMegabyteLine) {
  QByteArray line = "<OFX><STMTRS><STMTTRN><NAME>";
  const QByteArray piece = "ab&amp;<TRNAMT>-1,\"x\"\",";
  line.reserve(100 << 20);
  while (line.size() < (100 << 20)) line.append(piece);
  ReadWithEveryReader(QStringLiteral("long_line"), line);
}

// Inputs that once made a reader fail stay here as files named after the
// reader they broke; each is read by every reader.
TEST(BadInput, InputsFoundByFuzzing) {
  const QDir folder(FixturePath(QStringLiteral("fuzz")));
  const QStringList files = folder.entryList(QDir::Files);
  for (const QString& name : files) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ReadWithEveryReader(name, file.readAll());
  }
}

}  // namespace
