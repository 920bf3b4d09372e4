// The import window on a large budget: a 100,000-line OFX statement loaded
// into the review list of a budget of a million transactions (reference
// lookups, the possible-duplicate check, proposed categories, the list
// shown), then "Proceed", then the same statement loaded again (every line
// found by its reference). One run on a fresh copy of the generated budget;
// the first load includes making the helper index of the references.
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "import/gui/form_import_transactions.h"
#include "import/import_parser.h"
#include "import/statement_values.h"
#include "store/data_module.h"
#include "ui/file_box.h"

namespace {

constexpr int kLines = 100000;
constexpr int kPatterns = 100;

// One year of card payments in 2025, the last year the generated budget covers.
QString WriteStatement(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the statement");
  file.write("OFXHEADER:100\nDATA:OFXSGML\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS>\n<BANKACCTFROM><ACCTID>0242886303</BANKACCTFROM>\n<BANKTRANLIST>\n");
  const QDate first(2025, 1, 1);
  for (int i = 0; i < kLines; ++i) {
    const QDate date = first.addDays(i % 365);
    const double amount = ((i * 7919) % 100000) / 100.0 + 0.01;
    const bool income = i % 9 == 0;
    file.write(QStringLiteral("<STMTTRN><TRNTYPE>%1<DTPOSTED>%2<TRNAMT>%3<FITID>FIT%4<NAME>POS PURCHASE SHOP %5 CITY</STMTTRN>\n")
                   .arg(income ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"), date.toString(QStringLiteral("yyyyMMdd")))
                   .arg(income ? amount : -amount, 0, 'f', 2)
                   .arg(i, 8, 10, QLatin1Char('0'))
                   .arg(i % 500)
                   .toUtf8());
  }
  file.write("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n");
  return fileName;
}

// The machine is shared: the processor time of the process tells what a
// step costs when the wall clock also counts waiting for a core.
double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Timing {
  double wall = 0;
  double cpu = 0;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// From "Load" to the list drawn with its rows.
Timing LoadAndShow(TfmImportTransactions& window, const QString& statement) {
  QElapsedTimer timer;
  timer.start();
  const double cpu = CpuMilliseconds();
  window.edFileName->SetText(statement);
  window.LoadStatementFile();
  window.lvTransactions->viewport()->repaint();
  QApplication::processEvents();
  if (window.lvTransactions->model()->rowCount() != kLines) qFatal("the list does not hold every line");
  return {timer.nsecsElapsed() / 1e6, CpuMilliseconds() - cpu};
}

// The steps of a load without the window, each timed: reading with the
// reference lookups, the possible-duplicate check, the proposed categories.
void PrintSteps(Tdm& dm, const QString& statement) {
  TImportReview review(dm);
  TStatementCallbacks callbacks;
  callbacks.onLine = [&review](std::unique_ptr<TTransaction> line) { review.AddStatementLine(std::move(line)); };
  QElapsedTimer timer;
  timer.start();
  ReadStatement(statement, QStringLiteral("OFX"), kDateOrderMonthFirst, callbacks);
  PrintRow(QStringLiteral("  steps: read and look up references"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms"));
  timer.restart();
  review.MarkPossibleDuplicates();
  PrintRow(QStringLiteral("  steps: possible duplicates"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms"));
  timer.restart();
  review.ProposeCategories();
  PrintRow(QStringLiteral("  steps: propose categories from 100 patterns"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  GeneratedBudget large;
  const QString file = dir.filePath(QStringLiteral("import.tvnf"));
  if (!QFile::copy(EnsureBudget(large, BenchDataFolder()), file)) qFatal("cannot copy the generated budget");
  const QString statement = WriteStatement(dir.filePath(QStringLiteral("statement.ofx")));
  const double before = PeakMegabytes();

  Tdm dm(dir.filePath(QStringLiteral("tallyvane.ini")));
  dm.CreateWithoutBudget();
  if (!dm.OpenBudgetFile(file)) qFatal("the budget did not open");
  const int catid = dm.AllCategories.Count() > 0 ? dm.AllCategories.Objects(0)->catid : 0;
  for (int p = 0; p < kPatterns; ++p) dm.LearnImportPattern(QStringLiteral("SHOP %1 ").arg(p * 5), catid);

  TfmImportTransactions window(dm, {});
  window.resize(900, 600);
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  const Timing firstLoad = LoadAndShow(window, statement);
  const double peakAfterLoad = PeakMegabytes();
  QElapsedTimer timer;
  timer.start();
  const double cpu = CpuMilliseconds();
  if (window.Review().CommitCheckedLines() <= 0) qFatal("nothing was stored");
  const Timing proceed{timer.nsecsElapsed() / 1e6, CpuMilliseconds() - cpu};
  const Timing secondLoad = LoadAndShow(window, statement);

  const auto print = [](const QString& what, const Timing& timing) {
    PrintRow(what, timing.wall, QStringLiteral("ms"));
    PrintRow(QStringLiteral("  processor time of it"), timing.cpu, QStringLiteral("ms"));
  };
  print(QStringLiteral("import window, %1-line OFX into 1,000,000 transactions: load to shown list (with the helper index)").arg(kLines),
        firstLoad);
  print(QStringLiteral("import window: Proceed, storing the ticked lines"), proceed);
  print(QStringLiteral("import window: the same statement again, to shown list (every line already imported)"), secondLoad);
  PrintRow(QStringLiteral("import window: peak memory of the process after the first load"), peakAfterLoad, QStringLiteral("MB"));
  PrintRow(QStringLiteral("import window: peak memory before opening the budget"), before, QStringLiteral("MB"));
  PrintSteps(dm, statement);
  return 0;
}
