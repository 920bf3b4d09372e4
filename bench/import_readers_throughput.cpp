// Throughput of the statement readers alone: each file is read through
// ReadStatement with callbacks that only count, a few times, and the median
// run (by wall time) is reported as one tab-separated line:
//   file  bytes  text_lines  statement_lines  wall_seconds  cpu_seconds  MB/s  text_lines/s
// Run by bench/suite-import-readers, which gives it the files.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <vector>

#include "import/import_parser.h"

namespace {

// Counts '\n' bytes in 1 MiB chunks. A last line with no newline is not counted, and an unreadable
// file gives 0.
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
  double cpuSeconds = 0;
  qint64 statementLines = 0;
};

// Processor time of the whole process across all its threads, so it can exceed the wall time.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Run ReadOnce(const QString& fileName) {
  Run run;
  TStatementCallbacks callbacks;
  // Only the count is kept; each parsed line is discarded at once.
  callbacks.onLine = [&run](std::unique_ptr<TTransaction>) { ++run.statementLines; };
  // When the reader starts over, the count starts again, so only the final pass is reported.
  callbacks.onRestart = [&run] { run.statementLines = 0; };
  callbacks.chooseCsvMapping = GuessCsvMapping;
  QElapsedTimer timer;
  const double cpuStart = CpuSeconds();
  timer.start();
  // The date order is fixed, so every file is read under the same setting.
  ReadStatement(fileName, StatementExtension(fileName), QStringLiteral("MM/DD/YYYY"), callbacks);
  run.seconds = double(timer.nsecsElapsed()) / 1e9;
  run.cpuSeconds = CpuSeconds() - cpuStart;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // A fixed locale keeps runs independent of the machine's locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QStringList files = app.arguments().mid(1);
  int repeats = 3;
  // "--repeat=N" must be the first argument. mid(9) skips "--repeat=", so "--repeat=5" gives 5. A
  // value that is not a number, or is below 1, becomes 1.
  if (!files.isEmpty() && files.first().startsWith(QStringLiteral("--repeat="))) {
    repeats = std::max(1, files.takeFirst().mid(9).toInt());
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "usage: import_readers_throughput [--repeat=N] FILE...\n");
    // Exit code 2 when no file is given.
    return 2;
  }
  for (const QString& fileName : files) {
    std::vector<Run> runs;
    for (int i = 0; i < repeats; ++i) runs.push_back(ReadOnce(fileName));
    // Runs are sorted by wall time and index size/2 is taken: of 3 runs the middle one, of 4 runs
    // the upper middle one.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    const Run& median = runs[runs.size() / 2];
    const qint64 bytes = QFileInfo(fileName).size();
    const qint64 textLines = CountTextLines(fileName);
    // MB/s uses decimal megabytes. All columns come from the same median run.
    std::printf("%s\t%lld\t%lld\t%lld\t%.4f\t%.4f\t%.1f\t%.0f\n", qPrintable(fileName), bytes, textLines,
                median.statementLines, median.seconds, median.cpuSeconds, bytes / 1e6 / median.seconds, textLines / median.seconds);
    std::fflush(stdout);
  }
  return 0;
}
