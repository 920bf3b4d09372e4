/*
 * Runs one fuzz input through ReadStatement and aborts on any broken rule. The input is written to
 * a per-process scratch file, and bits of its size pick the variation: date order, default locale,
 * fixed CSV columns and an early stop. The callbacks check every line handed over, that progress
 * stages come in order with counts matching the lines since the last restart, and at the end that
 * reading reached stage 2 with at most one restart.
 */
#include "fuzz/fuzz_support.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "import/import_parser.h"
#include "import/statement_values.h"

namespace {

void Require(bool condition, const char* rule) {
  if (condition) return;
  // Printing the rule and aborting makes the fuzzer record the input as a crash.
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

QString ScratchFile(const char* extension) {
  // Prefers /dev/shm when writable so the file stays in memory; the process id keeps parallel
  // fuzzers apart, e.g. "/tmp/tallyvane-fuzz-1234.qif".
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return QStringLiteral("%1/tallyvane-fuzz-%2.%3").arg(QLatin1String(folder)).arg(getpid()).arg(QLatin1String(extension));
}

void CheckLine(const TTransaction& line) {
  Require(std::isfinite(line.inflow) && line.inflow >= 0, "inflow finite and not negative");
  Require(std::isfinite(line.outflow) && line.outflow >= 0, "outflow finite and not negative");
  Require(!(line.inflow > 0 && line.outflow > 0), "one amount at most");
  Require(line.typeid_ >= 0 && line.typeid_ <= 2, "kind 0, 1 or 2");
  Require(ValueToDate(line.tdate).isValid(), "a real date");
  Require(line.accountKind <= 2 && line.catid == 0 && line.importState == 0, "fresh line");
}

// The variations come from the input's size, so that any file can seed them.
struct Variation {
  bool dayFirst;
  bool decimalComma;
  bool fixedCsvColumns;
  int stopAfterSteps;  // 0 never
};

// Example: size 13 (binary 1101) gives day first, no decimal comma, fixed columns, and a stop
// after 1 + data[0] % 64 steps.
Variation VariationOf(const uint8_t* data, size_t size) {
  Variation v{};
  v.dayFirst = size & 1;
  v.decimalComma = size & 2;
  v.fixedCsvColumns = size & 4;
  v.stopAfterSteps = (size & 8) && size > 0 ? 1 + data[0] % 64 : 0;
  return v;
}

}  // namespace

void FuzzStatementReader(const uint8_t* data, size_t size, const char* extension) {
  // Static, so the name is built on the first call and each later input overwrites the same file.
  static const QString file = ScratchFile(extension);
  {
    // Scoped so the file is closed, and its bytes written, before the reader opens it.
    QFile out(file);
    Require(out.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file writable");
    out.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  const Variation variation = VariationOf(data, size);
  QLocale::setDefault(variation.decimalComma ? QLocale(QLocale::German, QLocale::Germany)
                                             : QLocale(QLocale::English, QLocale::UnitedStates));

  int restarts = 0;
  int lines = 0;
  int steps = 0;
  int lastStage = -1;
  TStatementCallbacks callbacks;
  callbacks.onRestart = [&] {
    ++restarts;
    // Progress counts start again from zero after a restart, so the tally must too.
    lines = 0;
  };
  callbacks.onLine = [&](std::unique_ptr<TTransaction> line) {
    Require(line != nullptr, "a line");
    CheckLine(*line);
    ++lines;
  };
  callbacks.onProgress = [&](int stage, int count) {
    // Stage 0 must come first and only once; any later stage needs an earlier one and may not
    // follow stage 2.
    Require(stage == 0 ? lastStage == -1 : lastStage >= 0 && lastStage != 2, "stages in order");
    Require(count == lines, "count of lines handed over");
    lastStage = stage;
    // Returning false at a stage-1 report asks the reader to stop; with stopAfterSteps 3 the
    // fourth such report stops it.
    return !(stage == 1 && variation.stopAfterSteps && ++steps > variation.stopAfterSteps);
  };
  callbacks.chooseCsvMapping = [&](const QString& fileName) {
    TCsvMapping mapping = GuessCsvMapping(fileName);
    if (variation.fixedCsvColumns)
      for (int role = 0; role < kCsvRoleCount; ++role) mapping.columns[size_t(role)] = role;
    return mapping;
  };
  const QString order = variation.dayFirst ? kDateOrderDayFirst : kDateOrderMonthFirst;
  ReadStatement(file, StatementExtension(file), order, callbacks);
  Require(lastStage == 2, "reading ends with stage 2");
  Require(restarts <= 1, "one restart at most");
}
