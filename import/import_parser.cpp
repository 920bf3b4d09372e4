/*
 * Forwards each callback only when the caller set it, and picks a statement reader from the file's
 * extension. An unset onProgress counts as going on, so a reader without one reads to the end.
 */
#include "import/import_parser.h"

#include <QFileInfo>

void TStatementCallbacks::Restart() const {
  if (onRestart) onRestart();
}

void TStatementCallbacks::Line(std::unique_ptr<TTransaction> line) const {
  if (onLine) onLine(std::move(line));
}

bool TStatementCallbacks::Progress(int stage, int count) const { return !onProgress || onProgress(stage, count); }

QString StatementExtension(const QString& fileName) { return QFileInfo(fileName).suffix().toUpper(); }

TStatementReadResult ReadStatement(const QString& fileName, const QString& extension, const QString& dateOrder,
                                   const TStatementCallbacks& callbacks) {
  if (!QFileInfo::exists(fileName)) return {};
  if (extension == u"QIF") return ReadQifStatement(fileName, dateOrder, callbacks);
  if (extension == u"CSV") return ReadCsvStatement(fileName, dateOrder, callbacks);
  if (extension == u"OFX" || extension == u"QFX" || extension == u"QBO") {
    ReadOfxStatement(fileName, QStringLiteral("<OFX>"), callbacks);
  } else if (extension == u"OFC") {
    ReadOfxStatement(fileName, QStringLiteral("<OFC>"), callbacks);
  }
  // The OFX family reports no malformed lines, so it returns here like an unknown extension, with
  // the default count of 0.
  return {};
}
