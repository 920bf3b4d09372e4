// Throughput of the statement readers alone: each file is read through
// ReadStatement with callbacks that only count, a few times, and the median
// run is reported as one tab-separated line:
//   file  bytes  text_lines  statement_lines  seconds  MB/s  text_lines/s
// Run by bench/suite-import-readers, which gives it the files.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <algorithm>
#include <vector>

#include "import/import_parser.h"

namespace {

qint64 CountTextLines(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  qint64 lines = 0;
  QByteArray chunk;
  while (!(chunk = file.read(1 << 20)).isEmpty()) lines += chunk.count('\n');
  return lines;
}

struct Run {
  double seconds = 0;
  qint64 statementLines = 0;
};

Run ReadOnce(const QString& fileName) {
  Run run;
  TStatementCallbacks callbacks;
  callbacks.onLine = [&run](std::unique_ptr<TTransaction>) { ++run.statementLines; };
  callbacks.onRestart = [&run] { run.statementLines = 0; };
  callbacks.chooseCsvMapping = GuessCsvMapping;
  QElapsedTimer timer;
  timer.start();
  ReadStatement(fileName, StatementExtension(fileName), QStringLiteral("MM/DD/YYYY"), callbacks);
  run.seconds = double(timer.nsecsElapsed()) / 1e9;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QStringList files = app.arguments().mid(1);
  int repeats = 3;
  if (!files.isEmpty() && files.first().startsWith(QStringLiteral("--repeat="))) {
    repeats = std::max(1, files.takeFirst().mid(9).toInt());
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "usage: import_readers_throughput [--repeat=N] FILE...\n");
    return 2;
  }
  for (const QString& fileName : files) {
    std::vector<Run> runs;
    for (int i = 0; i < repeats; ++i) runs.push_back(ReadOnce(fileName));
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    const Run& best = runs[runs.size() / 2];
    const qint64 bytes = QFileInfo(fileName).size();
    const qint64 textLines = CountTextLines(fileName);
    std::printf("%s\t%lld\t%lld\t%lld\t%.4f\t%.1f\t%.0f\n", qPrintable(fileName), bytes, textLines,
                best.statementLines, best.seconds, bytes / 1e6 / best.seconds, textLines / best.seconds);
    std::fflush(stdout);
  }
  return 0;
}
