// One month's totals and category summary on a budget of 1,000,000
// transactions, each beside the same statements run on the plain library.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_support.h"
#include "bench/plain_sqlite.h"
#include "bench/budget_generator.h"
#include "reports/category_summary.h"
#include "reports/period.h"
#include "reports/running_sums.h"
#include "reports/totals_index.h"
#include "store/data_module.h"
#include "store/jet_engine.h"

namespace {

// Prints one question as two rows, the plain library first and the data module second.
void Pair(const QString& what, double plain, double ours) {
  PrintRow(what + QStringLiteral(": plain sqlite3, same SQL"), plain, QStringLiteral("ms"));
  PrintRow(what + QStringLiteral(": data module"), ours, QStringLiteral("ms"));
}

// The index is dropped and rebuilt here on every call, so each file measures its plain statements
// without the helper index, then the index build, then everything with it.
void Measure(const QString& file, const QString& password, const char* kind) {
  // The shown month: December, so the year to date covers a whole year.
  const TDateTime kMonth = EncodeDate(2025, 12, 1);
  std::printf("-- %s file, %.0f MB, month %s\n", kind, QFileInfo(file).size() / 1e6, DateToIso(kMonth).toUtf8().constData());
  const TPeriodWindow window = PeriodWindow(kMonth, EndOfMonth(kMonth) + 1);
  const QString settings = QDir::tempPath() + QStringLiteral("/tallyvane-bench.ini");
  Plain plain(file, password);

  // The statements as the data module runs them, with the month's dates.
  const QString monthSql = QStringLiteral("SELECT tdate, catid, sum(inflow) as inflow, sum(outflow) as outflow FROM transactions "
                                          "where tdate >= %1 and tdate < %2 group by tdate, catid")
                               .arg(window.monthStart)
                               .arg(window.monthEnd);
  // Everything before the end of the month, the running total.
  const QString runningSql =
      QStringLiteral("SELECT sum(inflow-outflow) AS amount FROM transactions where tdate < %1").arg(window.monthEnd);
  // The summary's parameters: year start, the month's start three times, the month's end.
  const std::vector<std::pair<const char*, double>> summaryParams{
      {":from_date", window.yearStart}, {":from_date1", window.monthStart}, {":from_date2", window.monthStart},
      {":from_date3", window.monthStart}, {":to_date", window.monthEnd}};

  Tdm dm(settings);
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(file, password);
  if (!dm.IsConnected()) qFatal("the budget did not open");
  // Shows the month the statements above are built for.
  dm.SetMonthPeriod(kMonth);

  // The helper index is made once per file: measured from a file without it.
  try {
    // A file without the index throws EngineError here, which is ignored.
    dm.dbConnection.Execute(QStringLiteral("DROP INDEX tallyvane_totals ON transactions"));
  } catch (const jet::EngineError&) {
  }
  const double plainMonthWithoutIndex = MedianMs(11, [&] { plain.Run(monthSql); });
  // One run only: without the index this statement takes seconds.
  const double plainRunningWithoutIndex = TimeMs([&] { plain.Run(runningSql); });  // seconds: one run
  PrintRow(QStringLiteral("making the helper index (once per file)"), TimeMs([&] { EnsureTotalsIndex(dm.dbConnection); }),
           QStringLiteral("ms"));

  // The first computation builds the per-date sums: one scan, like the plain statement.
  const double plainRunning = MedianMs(5, [&] { plain.Run(runningSql); });
  // One run only: only the first computation builds the sums.
  const double firstCompute = TimeMs([&] { dm.ComputeActualTotals(TRunningTotal::Now); });
  PrintRow(QStringLiteral("running total: plain sqlite3, same SQL, file without the helper index (one run)"), plainRunningWithoutIndex,
           QStringLiteral("ms"));
  Pair(QStringLiteral("running total, first computation (builds the sums)"), plainRunning, firstCompute);

  // A fresh TRunningSums whose first, untimed SumBefore call leaves the 21 timed ones as later
  // computations.
  TRunningSums sums;
  sums.SumBefore(dm.dbConnection, window.monthEnd);
  Pair(QStringLiteral("running total, later computations"), plainRunning,
       MedianMs(21, [&] { sums.SumBefore(dm.dbConnection, window.monthEnd); }));

  const double plainMonth = MedianMs(21, [&] { plain.Run(monthSql); });
  PrintRow(QStringLiteral("month's daily totals query: plain sqlite3, same SQL, file without the helper index"), plainMonthWithoutIndex,
           QStringLiteral("ms"));
  // Each run makes, prepares and opens a new dataset on the month's statement.
  Pair(QStringLiteral("month's daily totals query"), plainMonth, MedianMs(21, [&] {
         jet::Dataset query(dm.dbConnection);
         query.SetSQL(monthSql);
         query.Open();
       }));
  // Compared with the two plain statements together, since the computation answers both.
  Pair(QStringLiteral("ComputeActualTotals with the running total"), plainMonth + plainRunning,
       MedianMs(21, [&] { dm.ComputeActualTotals(TRunningTotal::Now); }));

  // Right after a transaction was added (the insert itself is not timed).
  std::vector<int> added;
  // The insert runs untimed before each of the 11 computations, so each computation follows a
  // fresh add; the ids are kept for deletion.
  const double afterInsert = MedianMs(
      11, [&] { dm.ComputeActualTotals(TRunningTotal::Now); },
      [&] {
        TTransaction record;
        record.tdate = kMonth + 3;
        record.outflow = 12.34;
        record.catid = 1;
        record.typeid_ = kKindExpense;
        added.push_back(dm.InsertTransaction(&record));
      });
  Pair(QStringLiteral("ComputeActualTotals right after a transaction was added"), plainMonth + plainRunning, afterInsert);
  // Here the insert itself is timed, with the triggers keeping the sums; five more ids.
  const double insertWithSums = MedianMs(5, [&] {
    TTransaction record;
    record.tdate = kMonth + 4;
    record.outflow = 1;
    record.typeid_ = kKindExpense;
    added.push_back(dm.InsertTransaction(&record));
  });
  // Five plain inserts of outflow 1 in category 0 on the fifth day of the month; the DELETE below
  // removes the rows that match them.
  const double plainInsert = MedianMs(5, [&] {
    plain.Run(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes, reference) "
                             "VALUES (%1, 0, 1, 0, 1, 0, '', '')").arg(kMonth + 4));
  });
  plain.Run(QStringLiteral("DELETE FROM transactions WHERE tdate = %1 AND outflow = 1 AND catid = 0").arg(kMonth + 4));
  Pair(QStringLiteral("adding one transaction (the sums kept by triggers)"), plainInsert, insertWithSums);
  // Removes every transaction the module added in this call, 16 in all.
  for (int tid : added) dm.DeleteTransaction(tid);

  // A bulk deletion of a month, rolled back: what the triggers add to a large write.
  const QString deleteMonth = QStringLiteral("DELETE FROM transactions WHERE tdate >= %1 and tdate < %2")
                                  .arg(EncodeDate(2024, 12, 1))
                                  .arg(EncodeDate(2025, 1, 1));
  // Wrapped in BEGIN and ROLLBACK through Run, so the deleted rows come back after each run.
  const double plainDelete = MedianMs(5, [&] {
    plain.Run(QStringLiteral("BEGIN"));
    plain.Run(deleteMonth);
    plain.Run(QStringLiteral("ROLLBACK"));
  });
  const double ourDelete = MedianMs(5, [&] {
    // The guard is never committed in the timed lambda.
    jet::TransactionGuard guard(dm.dbConnection);
    dm.dbConnection.Execute(deleteMonth);
  });
  Pair(QStringLiteral("deleting a month (~4,200 transactions), rolled back"), plainDelete, ourDelete);

  const double plainSummary = MedianMs(11, [&] {
    plain.Run(CategorySummarySql(TSummaryKind::Categories), summaryParams);
    plain.Run(kTransCatSql, {{":catid", 1}, {":from_date", window.monthStart}, {":to_date", window.monthEnd}});
  });
  // One untimed refresh with 1 before the timed calls with -1.
  dm.RefreshCategorySummary(1);
  Pair(QStringLiteral("RefreshCategorySummary (quCategories + quTransCat)"), plainSummary,
       MedianMs(11, [&] { dm.RefreshCategorySummary(-1); }));

  // The month query's count is taken after the adds and deletes above.
  std::printf("    rows: month query %d, category summary %d, category transactions %d\n", plain.Run(monthSql),
              dm.quCategories.RecordCount(), dm.quTransCat.RecordCount());
}

// What a session costs in memory: open, first totals (building the sums), the
// summary, a transaction added and the totals again. Run in a process of its
// own, so that the figure holds nothing of the generation or the index build.
int MemoryProbe(const QString& file, const QString& password) {
  Tdm dm(QDir::tempPath() + QStringLiteral("/tallyvane-bench.ini"));
  dm.CreateWithoutBudget();
  dm.OpenBudgetFile(file, password);
  // The same month as Measure.
  dm.SetMonthPeriod(EncodeDate(2025, 12, 1));
  dm.ComputeActualTotals(TRunningTotal::Now);
  dm.RefreshCategorySummary(-1);
  TTransaction record;
  record.tdate = EncodeDate(2025, 12, 3);
  record.outflow = 1;
  record.typeid_ = kKindExpense;
  const int tid = dm.InsertTransaction(&record);
  dm.ComputeActualTotals(TRunningTotal::Now);
  dm.DeleteTransaction(tid);
  std::printf("%.1f\n", StatusKb("VmHWM:") / 1024.0);
  return 0;
}

// Runs this executable with --memory-probe, file and password and waits without a limit; the label
// carries the kind and the file size rounded to whole MB.
void PrintSessionMemory(const QString& file, const QString& password, const char* kind) {
  QProcess probe;
  probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-probe"), file, password});
  probe.waitForFinished(-1);
  const double peak = probe.readAllStandardOutput().trimmed().toDouble();
  PrintRow(QStringLiteral("peak memory of a session on the %1 file (%2 MB): open, totals, summary, add, totals")
               .arg(QLatin1String(kind))
               .arg(QFileInfo(file).size() / 1e6, 0, 'f', 0),
           peak, QStringLiteral("MB"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString data = BenchDataFolder();
  // Made (or found) first, so that generating them does not count in the process's memory figures.
  const QString plainFile = EnsureBudget({}, data);
  const QString encryptedFile = EnsureBudget({.password = QStringLiteral("bench-password")}, data);
  // With --generate-only the run stops once both budgets exist.
  if (argc > 1 && qstrcmp(argv[1], "--generate-only") == 0) return 0;
  if (argc > 3 && qstrcmp(argv[1], "--memory-probe") == 0)
    return MemoryProbe(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  // The unencrypted file first, each Measure followed by its session's memory.
  Measure(plainFile, {}, "unencrypted");
  PrintSessionMemory(plainFile, {}, "unencrypted");
  Measure(encryptedFile, QStringLiteral("bench-password"), "encrypted");
  PrintSessionMemory(encryptedFile, QStringLiteral("bench-password"), "encrypted");
  return 0;
}
