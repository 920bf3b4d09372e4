// Bank statement readers. A reader turns a statement file into statement
// lines: new TTransaction records with tdate, typeid (1 or 2 from the sign of
// the amount, 0 when the amount cannot be read), inflow, outflow, notes,
// reference, account and accountKind filled and catid 0. Each line is handed
// to the caller, which owns it from then on.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "import/csv_mapping.h"
#include "store/business_model.h"

// Stages of onProgress.
enum : int {
  kLoadStarted = 0,  // once before the first line is read, count 0
  kLoadStep = 1,     // before each step of reading, with the lines handed over so far
  kLoadEnded = 2,    // once when reading ends for any reason
};

struct TStatementCallbacks {
  // The reader is about to read the whole file again with the other date
  // order: the caller drops the lines it got and switches its date order.
  std::function<void()> onRestart;
  std::function<void(std::unique_ptr<TTransaction> line)> onLine;
  // Returns whether to go on; reading stops at once on false.
  std::function<bool(int stage, int count)> onProgress;
  // The column mapping of a CSV file (the mapping dialog, or a fixed one).
  std::function<TCsvMapping(const QString& fileName)> chooseCsvMapping;

  void Restart() const;
  void Line(std::unique_ptr<TTransaction> line) const;
  bool Progress(int stage, int count) const;
};

// What a reader found besides the lines it handed over.
struct TStatementReadResult {
  // Lines of the file that broke its form and lost or mixed up values: a CSV
  // line with an unterminated quote (it swallows the values after it), a QIF
  // record without its closing "^" (it runs into the next one, or is lost at
  // the end of the file). Counted in the last reading after a restart.
  int malformedLines = 0;
};

// Runs the reader that the extension (upper case, without the dot) chooses:
// QIF; CSV; OFX, QFX and QBO (from the tag <OFX>); OFC (from the tag <OFC>).
// Nothing is read when the file does not exist or the extension is another.
TStatementReadResult ReadStatement(const QString& fileName, const QString& extension, const QString& dateOrder,
                                   const TStatementCallbacks& callbacks);

// The file's extension as ReadStatement takes it.
QString StatementExtension(const QString& fileName);

TStatementReadResult ReadQifStatement(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks);
void ReadOfxStatement(const QString& fileName, const QString& startMarker, const TStatementCallbacks& callbacks);
TStatementReadResult ReadCsvStatement(const QString& fileName, const QString& dateOrder, const TStatementCallbacks& callbacks);
