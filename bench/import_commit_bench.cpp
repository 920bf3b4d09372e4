// An import of 100,000 statement lines into a budget, as the import window
// does it: each line added to the review list (its reference looked up in
// the budget), categories proposed from 100 learned patterns, and the ticked
// lines stored. Into an empty budget and into a copy of the generated one of
// a million transactions, unencrypted and encrypted; median of a few runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "import/import_review.h"
#include "store/data_module.h"

namespace {

constexpr int kLines = 100000;
constexpr int kPatterns = 100;
constexpr int kRuns = 3;

// Lines are deterministic. The date cycles through 365 day numbers from 45000. The amount is (i *
// 7919 mod 100000) / 100 + 0.01; for example i = 1 gives 79.20.
std::unique_ptr<TTransaction> StatementLine(int i) {
  auto line = std::make_unique<TTransaction>();
  line->tdate = 45000 + i % 365;
  const double amount = ((i * 7919) % 100000) / 100.0 + 0.01;
  // Every ninth line (i = 0, 9, 18, …) is income, and the others are expenses.
  if (i % 9 == 0) line->inflow = amount;
  else line->outflow = amount;
  line->typeid_ = i % 9 == 0 ? kKindIncome : kKindExpense;
  // The notes cycle through 500 shop numbers. The patterns learned below are "SHOP 0 ", "SHOP 5 ",
  // … "SHOP 495 ". Thanks to the trailing space, "SHOP 5 " occurs in "SHOP 5 CITY" but not in
  // "SHOP 50 CITY".
  line->notes = QStringLiteral("POS PURCHASE SHOP %1 CITY").arg(i % 500);
  // The reference is "FIT" plus i zero-padded to eight digits (for example FIT00000012), so each
  // line's reference is distinct.
  line->reference = QStringLiteral("FIT%1").arg(i, 8, 10, QLatin1Char('0'));
  line->account = QStringLiteral("0242886303");
  line->accountKind = 1;
  return line;
}

struct Figures {
  double load = 0, commit = 0;
};

Figures ImportOnce(const QString& file, const QString& password, const QString& settings) {
  Tdm dm(settings);
  dm.CreateWithoutBudget();
  if (!dm.OpenBudgetFile(file, password)) qFatal("the budget did not open");
  // Patterns point to the first cached category, or to id 0 when the budget has none.
  const int catid = dm.AllCategories.Count() > 0 ? dm.AllCategories.Objects(0)->catid : 0;
  for (int p = 0; p < kPatterns; ++p) dm.LearnImportPattern(QStringLiteral("SHOP %1 ").arg(p * 5), catid);

  Figures figures;
  TImportReview review(dm);
  QElapsedTimer timer;
  timer.start();
  // The load figure covers adding every line with its reference lookup, plus proposing categories.
  // Storing is timed separately.
  for (int i = 0; i < kLines; ++i) review.AddStatementLine(StatementLine(i));
  review.ProposeCategories();
  figures.load = timer.nsecsElapsed() / 1e6;
  timer.restart();
  const int lastTid = review.CommitCheckedLines();
  figures.commit = timer.nsecsElapsed() / 1e6;
  // A last id of zero or less means no line was stored, so the run is fatal.
  if (lastTid <= 0) qFatal("nothing was stored");
  return figures;
}

// Each run starts from a fresh file, so lines stored by an earlier run never affect the next one.
void Measure(const QString& what, const QString& source, const QString& password, QTemporaryDir& dir) {
  std::vector<double> loads, commits;
  for (int run = 0; run < kRuns; ++run) {
    const QString file = dir.filePath(QStringLiteral("import.tvnf"));
    QFile::remove(file);
    // An empty source means a new empty database; otherwise the generated budget is copied.
    if (source.isEmpty()) jet::Connection::CreateDatabase(file, password);
    else if (!QFile::copy(source, file)) qFatal("cannot copy the generated budget");
    // The settings file also lives in the temporary folder.
    const Figures f = ImportOnce(file, password, dir.filePath(QStringLiteral("tallyvane.ini")));
    loads.push_back(f.load);
    commits.push_back(f.commit);
  }
  PrintRow(QStringLiteral("import %1 lines into %2: load, look up references, propose (median of %3)").arg(kLines).arg(what).arg(kRuns),
           Median(loads), QStringLiteral("ms"));
  PrintRow(QStringLiteral("import %1 lines into %2: store the ticked lines (median of %3)").arg(kLines).arg(what).arg(kRuns),
           Median(commits), QStringLiteral("ms"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  GeneratedBudget large;
  GeneratedBudget largeEncrypted;
  largeEncrypted.password = QStringLiteral("bench-password");
  // The empty source string selects the empty-budget case in Measure.
  Measure(QStringLiteral("an empty budget"), {}, {}, dir);
  Measure(QStringLiteral("an empty encrypted budget"), {}, largeEncrypted.password, dir);
  Measure(QStringLiteral("a budget of 1,000,000 transactions"), EnsureBudget(large, BenchDataFolder()), {}, dir);
  Measure(QStringLiteral("an encrypted budget of 1,000,000 transactions"), EnsureBudget(largeEncrypted, BenchDataFolder()),
          largeEncrypted.password, dir);
  return 0;
}
