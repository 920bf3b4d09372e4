// Undo of an import of 100,000 lines on a copy of the generated budget of
// 1,000,000 transactions (the running sums kept, as in the window), and one
// notes-completion keystroke on that copy with its notes rewritten to
// 200,000 distinct texts.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "import/import_review.h"
#include "reports/running_sums.h"
#include "store/data_module.h"

namespace {

// The number of statement lines fed to the import review; the undo label check below builds its
// expected text from it too.
constexpr int kLines = 100000;

// Builds one statement line from its index alone, so every run imports the same 100,000 lines.
// Dates cycle through 365 consecutive values and amounts run from 0.01 to 1000.00: for i = 1, 7919
// % 100000 is 7919, divided by 100 gives 79.19, plus 0.01 gives 79.20. Notes repeat every 500
// lines, while the reference pads the index to eight digits and so differs for each line.
std::unique_ptr<TTransaction> StatementLine(int i) {
  auto line = std::make_unique<TTransaction>();
  line->tdate = 45000 + i % 365;
  line->outflow = ((i * 7919) % 100000) / 100.0 + 0.01;
  line->typeid_ = kKindExpense;
  line->notes = QStringLiteral("POS PURCHASE SHOP %1 CITY").arg(i % 500);
  line->reference = QStringLiteral("UNDO%1").arg(i, 8, 10, QLatin1Char('0'));
  return line;
}

// The running sums are set up before anything is timed, so the commit, undo and redo below pay for
// their upkeep. Queuing the lines in the review is not timed; only the commit, the undo and the
// redo are.
void MeasureUndo(Tdm& dm) {
  TRunningSums sums;
  sums.SumBefore(dm.dbConnection, 1e6);  // the window keeps them; their triggers follow every write
  TImportReview review(dm);
  for (int i = 0; i < kLines; ++i) review.AddStatementLine(StatementLine(i));
  QElapsedTimer timer;
  timer.start();
  review.CommitCheckedLines();
  PrintRow(QStringLiteral("undo: import %1 lines into 1,000,000 transactions, the step recorded").arg(kLines), timer.nsecsElapsed() / 1e6,
           QStringLiteral("ms"));
  // qFatal ends the run unless the commit went into the history as one step labelled with the line
  // count, because otherwise the undo timed next would take back only part of the import.
  if (dm.History().UndoText() != QStringLiteral("Undo Import %1 Transactions").arg(kLines)) qFatal("the import is not one step");
  timer.restart();
  dm.History().Undo();
  PrintRow(QStringLiteral("undo: take the import of %1 lines back").arg(kLines), timer.nsecsElapsed() / 1e6, QStringLiteral("ms"));
  timer.restart();
  dm.History().Redo();
  PrintRow(QStringLiteral("undo: redo the import of %1 lines").arg(kLines), timer.nsecsElapsed() / 1e6, QStringLiteral("ms"));
}

// Rewrites every note to one of 200,000 texts chosen by tid modulo 200000, then times the first
// ProposeNotes call on its own, since that call reads the notes and later calls measure one
// keystroke.
void MeasureNotes(Tdm& dm) {
  dm.dbConnection.Execute(QStringLiteral("UPDATE transactions SET notes='Note ' || (tid % 200000) || ' at the shop'"));
  QElapsedTimer timer;
  timer.start();
  dm.ProposeNotes(QStringLiteral("n"));
  PrintRow(QStringLiteral("notes: the first question reads the notes (1,000,000 rows, 200,000 distinct)"), timer.nsecsElapsed() / 1e6,
           QStringLiteral("ms"));
  // Each prefix is timed nine times and the median printed. No rewritten note contains an "x", so
  // the last prefix measures a search over the texts. Any answer longer than kMaxProposals aborts
  // the run.
  for (const QString& typed : {QStringLiteral("n"), QStringLiteral("note 1"), QStringLiteral("note 1234"), QStringLiteral("x")}) {
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
      timer.restart();
      if (dm.ProposeNotes(typed).size() > TNotesCompletion::kMaxProposals) qFatal("too many proposals");
      times.push_back(timer.nsecsElapsed() / 1e6);
    }
    PrintRow(QStringLiteral("notes: one keystroke, \"%1\" typed (median of 9)").arg(typed), Median(times), QStringLiteral("ms"));
  }
}

}  // namespace

// The generated budget is copied into a temporary folder before it is opened, so the import and
// the note rewrite change only the copy. The settings file sits in the same folder.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("undo.tvnf"));
  if (!QFile::copy(EnsureBudget({}, BenchDataFolder()), file)) qFatal("cannot copy the generated budget");
  Tdm dm(dir.filePath(QStringLiteral("tallyvane.ini")));
  dm.CreateWithoutBudget();
  if (!dm.OpenBudgetFile(file)) qFatal("the budget did not open");
  MeasureUndo(dm);
  MeasureNotes(dm);
  return 0;
}
