/*
 * Helpers the reader tests share. ReadStatementFile wraps ReadStatement with callbacks that
 * collect every line, count restarts, switch the date order on each restart and log each progress
 * call. For CSV files it falls back to the guessed mapping. LineText flattens a line into one
 * pipe-joined text, so expected lines compare as plain strings. ExpectSoundLine checks what any
 * line from any input must keep.
 */
#include "tests/import/import_test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "import/statement_values.h"

QString FixturePath(const QString& name) { return QStringLiteral(TALLYVANE_IMPORT_FIXTURES "/") + name; }

// Amounts always show two decimals, so an outflow of 45.1 prints as "45.10". Each field keeps its
// place even when empty, which yields runs like "||0|".
QString LineText(const TTransaction& line) {
  return QStringList{DateToIso(line.tdate), QString::number(line.typeid_), QString::number(line.inflow, 'f', 2),
                     QString::number(line.outflow, 'f', 2), line.reference, line.account,
                     QString::number(line.accountKind), line.notes}
      .join(QLatin1Char('|'));
}

// The caller's onRestart and onLine are replaced. Its onProgress is wrapped, so a caller's stop
// still ends the read; with none given, every call returns true. Each restart drops the lines kept
// so far and flips the order, for example from month-first to day-first.
TReadResult ReadStatementFile(const QString& fileName, const QString& dateOrder, TStatementCallbacks callbacks) {
  TReadResult result;
  result.dateOrder = dateOrder;
  callbacks.onRestart = [&result] {
    ++result.restarts;
    result.lines.clear();
    result.dateOrder = IsMonthFirst(result.dateOrder) ? kDateOrderDayFirst : kDateOrderMonthFirst;
  };
  callbacks.onLine = [&result](std::unique_ptr<TTransaction> line) { result.lines.push_back(std::move(line)); };
  auto stopAt = callbacks.onProgress;
  callbacks.onProgress = [&result, stopAt](int stage, int count) {
    result.progress.emplace_back(stage, count);
    return !stopAt || stopAt(stage, count);
  };
  if (!callbacks.chooseCsvMapping) callbacks.chooseCsvMapping = GuessCsvMapping;
  result.malformedLines = ReadStatement(fileName, StatementExtension(fileName), dateOrder, callbacks).malformedLines;
  for (const auto& line : result.lines) result.texts << LineText(*line);
  return result;
}

QStringList Texts(const std::vector<const char*>& texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

// A file that cannot be opened only fails the expectation; the name is still returned, so the read
// that follows reports its own error.
QString WriteFile(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return fileName;
}

void ExpectSoundLine(const TTransaction& line) {
  EXPECT_TRUE(std::isfinite(line.inflow) && line.inflow >= 0) << line.inflow;
  EXPECT_TRUE(std::isfinite(line.outflow) && line.outflow >= 0) << line.outflow;
  EXPECT_FALSE(line.inflow > 0 && line.outflow > 0);
  EXPECT_TRUE(line.typeid_ >= 0 && line.typeid_ <= 2) << line.typeid_;
  EXPECT_TRUE(ValueToDate(line.tdate).isValid()) << line.tdate;
  EXPECT_EQ(line.catid, 0);
}
