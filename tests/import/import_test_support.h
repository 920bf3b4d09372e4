// Reading statements the way the import window does, for the reader tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "import/import_parser.h"
#include "import/statement_values.h"

QString FixturePath(const QString& name);

// A statement line in one text: date|typeid|inflow|outflow|reference|account|accountKind|notes.
QString LineText(const TTransaction& line);

struct TReadResult {
  std::vector<std::unique_ptr<TTransaction>> lines;
  QStringList texts;  // LineText of every line kept
  int restarts = 0;
  QString dateOrder;  // the order in force at the end, as the window would show it
  std::vector<std::pair<int, int>> progress;  // (stage, count) of every onProgress call
  int malformedLines = 0;  // as the reader reported them
};

// Reads the file with the reader its extension picks; a restart empties the
// lines and switches the date order, as the import window does. CSV files use
// the guessed mapping unless another chooser is given.
TReadResult ReadStatementFile(const QString& fileName, const QString& dateOrder = kDateOrderMonthFirst,
                              TStatementCallbacks callbacks = {});

// UTF-8 texts as a string list.
QStringList Texts(const std::vector<const char*>& texts);

// Writes bytes to a file and returns its name.
QString WriteFile(const QString& fileName, const QByteArray& bytes);

// Fails the test when a line breaks what every statement line keeps: amounts
// finite and never negative, a kind of 0, 1 or 2, a real date, catid 0.
void ExpectSoundLine(const TTransaction& line);
