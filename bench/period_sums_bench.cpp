// The period questions (category summary, group reports, chart data) on
// budgets of 10,000, 100,000 and 1,000,000 transactions, each beside the same
// statement run on the plain library.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "bench/plain_sqlite.h"
#include "recurring/recurrence_rules.h"
#include "reports/category_summary.h"
#include "reports/chart_data.h"
#include "reports/chart_queries.h"
#include "reports/period.h"
#include "store/data_module.h"

namespace {

// December: the year to date is a whole year. Set in main: the date helpers are
// not ready while statics are made.
TDateTime kMonth = 0;
// Password of the encrypted run: main runs every size twice, once with an empty QString (no
// encryption) and once with this.
const QString kPassword = QStringLiteral("bench-password");

using Params = std::vector<std::pair<const char*, double>>;

// Prints one question as two rows under the same label, the plain library first and the data
// module second, so each pair can be read side by side.
void Pair(const QString& what, double plain, double ours) {
  PrintRow(what + QStringLiteral(": plain sqlite3, same SQL"), plain, QStringLiteral("ms"));
  PrintRow(what + QStringLiteral(": data module"), ours, QStringLiteral("ms"));
}

// The module keeps its settings in the temporary folder, opens the budget and shows kMonth; a
// budget that does not open ends the run in qFatal, so every caller gets a connected module. The
// caller owns it and the budget stays open as long as it lives.
std::unique_ptr<Tdm> OpenBudget(const QString& file, const QString& password) {
  auto dm = std::make_unique<Tdm>(QDir::tempPath() + QStringLiteral("/tallyvane-period-bench.ini"));
  dm->CreateWithoutBudget();
  dm->OpenBudgetFile(file, password);
  if (!dm->IsConnected()) qFatal("the budget did not open");
  dm->SetMonthPeriod(kMonth);
  return dm;
}

// The charts' expected amounts walk the recurring items: the budget gets 200
// monthly items once, in a copy of the cached file (the window's bench reads
// the budgets without them: overdue items would ask for approval at start).
void AddRecurringItems(Tdm& dm) {
  // Counting what is already there makes this a top-up to 200: with 150 present, items 150 to 199
  // are added; with 200 or more, none.
  const int present = dm.QueryValue(QStringLiteral("SELECT count(*) FROM schedule")).toInt();
  for (int i = present; i < 200; ++i) {
    TSchedule item;
    item.stype = stMonthly;
    // Month 1 + i % 12 and day 1 + i % 28 keep every date valid in any month; item 30 falls on
    // 2025-07-03.
    item.tdate = EncodeDate(2025, 1 + i % 12, 1 + i % 28);
    // Every fifth item is income, the rest expenses; the next line puts the amount, 10 + i, in
    // inflow or outflow to match.
    item.typeid_ = i % 5 == 0 ? kKindIncome : kKindExpense;
    (item.typeid_ == kKindIncome ? item.inflow : item.outflow) = 10 + i;
    // Categories 1 to 60, the same pattern repeated every 60 items.
    item.catid = 1 + i % 60;
    item.notes = QStringLiteral("Item %1").arg(i);
    dm.AddSchedule(&item);
  }
}

// The copy's name inserts "-recurring200" before ".tvnf", so "x.tvnf" becomes
// "x-recurring200.tvnf"; an existing copy is reused as it is.
QString WithRecurringItems(const QString& file, const QString& password) {
  QString copy = file;
  copy.replace(QStringLiteral(".tvnf"), QStringLiteral("-recurring200.tvnf"));
  if (!QFileInfo::exists(copy)) {
    // The work happens in a ".part" file renamed only at the end, so a run stopped halfway leaves
    // nothing under the final name and the next run starts over; a stale part is removed first
    // because QFile::copy does not overwrite.
    const QString partial = copy + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(file, partial)) qFatal("the budget could not be copied");
    // The temporary module is destroyed at the end of this statement, which closes the budget
    // before the rename.
    AddRecurringItems(*OpenBudget(partial, password));
    QFile::rename(partial, copy);
  }
  return copy;
}

// A 12.34 expense in category 1 on the fourth day of the shown month (kMonth + 3); the returned id
// is what the edit and delete rounds below work on.
int AddOne(Tdm& dm) {
  TTransaction record;
  record.tdate = kMonth + 3;
  record.outflow = 12.34;
  record.catid = 1;
  record.typeid_ = kKindExpense;
  return dm.InsertTransaction(&record);
}

void Measure(const QString& file, const QString& password, int transactions) {
  std::printf("-- %d transactions, %s file, %.0f MB\n", transactions, password.isEmpty() ? "unencrypted" : "encrypted",
              QFileInfo(file).size() / 1e6);
  // From the first of the month to the day after its last day; the window's yearStart, monthStart,
  // monthEnd and last12Start fill every parameter list below.
  const TPeriodWindow window = PeriodWindow(kMonth, EndOfMonth(kMonth) + 1);
  Plain plain(file, password);
  std::unique_ptr<Tdm> dm = OpenBudget(file, password);
  // Computing the totals first leaves the module as the first paint does, so the single timed call
  // below is the pass the first question pays, not the totals.
  dm->ComputeActualTotals(TRunningTotal::Now);  // the helper index and the running sums, as the first paint makes them
  PrintRow(QStringLiteral("kept month sums: the one pass at the first question"), TimeMs([&] { dm->PreparePeriodSums(); }),
           QStringLiteral("ms"));

  // The summary statement's five parameters: the year's start, the month's start three times and
  // the month's end.
  const Params summary{{":from_date", window.yearStart}, {":from_date1", window.monthStart}, {":from_date2", window.monthStart},
                       {":from_date3", window.monthStart}, {":to_date", window.monthEnd}};
  // The twelve-month report takes the same list with only the first date moved back to
  // last12Start.
  Params twelve = summary;
  twelve[0].second = window.last12Start;
  const Params transCat{{":catid", 1}, {":from_date", window.monthStart}, {":to_date", window.monthEnd}};
  // The plain side of a refresh is the two statements behind quCategories and quTransCat, category
  // 1, median of seven runs.
  const double plainRefresh = MedianMs(7, [&] {
    plain.Run(CategorySummarySql(TSummaryKind::Categories), summary);
    plain.Run(kTransCatSql, transCat);
  });
  // One untimed refresh with 1 before the timed calls with -1.
  dm->RefreshCategorySummary(1);
  Pair(QStringLiteral("RefreshCategorySummary (quCategories + quTransCat)"), plainRefresh,
       MedianMs(11, [&] { dm->RefreshCategorySummary(-1); }));

  // MedianMs runs its second function untimed before each run, so only the refresh after each add
  // is timed; the seven ids collected here feed the edit and delete rounds.
  std::vector<int> added;
  Pair(QStringLiteral("RefreshCategorySummary right after an add"), plainRefresh,
       MedianMs(7, [&] { dm->RefreshCategorySummary(-1); }, [&] { added.push_back(AddOne(*dm)); }));
  // The edits cycle through the added ids, moving each to the tenth day (kMonth + 9), outflow 3,
  // category 2.
  std::size_t next = 0;
  Pair(QStringLiteral("RefreshCategorySummary right after an edit"), plainRefresh,
       MedianMs(7, [&] { dm->RefreshCategorySummary(-1); }, [&] {
         TTransaction record;
         record.tid = added[next++ % added.size()];
         record.tdate = kMonth + 9;
         record.outflow = 3;
         record.catid = 2;
         record.typeid_ = kKindExpense;
         dm->UpdateTransaction(&record);
       }));
  // Seven deletes from the back undo the seven adds, so the budget ends this round without the
  // test transactions.
  Pair(QStringLiteral("RefreshCategorySummary right after a delete"), plainRefresh,
       MedianMs(7, [&] { dm->RefreshCategorySummary(-1); }, [&] {
         dm->DeleteTransaction(added.back());
         added.pop_back();
       }));

  // The plain side runs CategorySummarySql for the kind, with the twelve-month list for Group12
  // and the year-to-date list otherwise; the module side requeries its own dataset of that kind.
  for (TSummaryKind kind : {TSummaryKind::GroupYtd, TSummaryKind::Group12, TSummaryKind::Color}) {
    jet::Dataset& report = dm->SummaryDataset(kind);
    const QString name = kind == TSummaryKind::GroupYtd ? QStringLiteral("quMonthlyReport (group report, year to date)")
                         : kind == TSummaryKind::Group12 ? QStringLiteral("quLast12MonthsReport (group report, twelve months)")
                                                          : QStringLiteral("quCategoriesColor (summary by colour)");
    Pair(name, MedianMs(7, [&] { plain.Run(CategorySummarySql(kind), kind == TSummaryKind::Group12 ? twelve : summary); }),
         MedianMs(11, [&] { report.Requery(); }));
  }

  // The plain side of the totals chart is the month totals over the twelve months plus the running
  // sum before them; the module is asked for the 15th of the month (kMonth + 14).
  const Params chartWindow{{":from_date", window.last12Start}, {":to_date", window.monthEnd}};
  Pair(QStringLiteral("totals chart data (twelve months, running total, expected amounts)"), MedianMs(7, [&] {
         plain.Run(MonthTotalsQuery().statement, chartWindow);
         plain.Run(kInitialRunningSql, {{":from_date", window.last12Start}});
       }),
       MedianMs(11, [&] { TotalsChartData(*dm, kMonth + 14); }));
  // Both pie rows cover the year's start to the month's end, once by categories and once by
  // groups, keeping the top ten.
  const Params year{{":from_date", window.yearStart}, {":to_date", window.monthEnd}};
  Pair(QStringLiteral("expenses pie data, year to date, categories"),
       MedianMs(7, [&] { plain.Run(ExpensesQuery(TExpenseGrouping::Categories).statement, year); }),
       MedianMs(11, [&] { ExpensesPieData(*dm, kMonth + 14, TPiePeriod::YearToDate, TPieGrouping::Categories, TPieLimit::Top10); }));
  Pair(QStringLiteral("expenses pie data, year to date, groups"),
       MedianMs(7, [&] { plain.Run(ExpensesQuery(TExpenseGrouping::Groups).statement, year); }),
       MedianMs(11, [&] { ExpensesPieData(*dm, kMonth + 14, TPiePeriod::YearToDate, TPieGrouping::Groups, TPieLimit::Top10); }));
  // Five months back plus the shown month make six: with kMonth at 2025-12-01 the window starts
  // 2025-07-01.
  const Params history{{":catid", 1}, {":from_date", AddMonths(-5, kMonth)}, {":to_date", window.monthEnd}};
  Pair(QStringLiteral("category history data (six months)"), MedianMs(7, [&] { plain.Run(CategoryMonthsQuery().statement, history); }),
       MedianMs(11, [&] { CategoryHistoryData(*dm, 1, kMonth + 14); }));
}

// A session in a process of its own: open, totals, the kept sums, the
// summary, the charts' data, a transaction added, the summary again.
int MemoryProbe(const QString& file, const QString& password) {
  // The transaction added is deleted again, so the probe leaves the budget with the rows it had.
  std::unique_ptr<Tdm> dm = OpenBudget(file, password);
  dm->ComputeActualTotals(TRunningTotal::Now);
  dm->RefreshCategorySummary(-1);
  TotalsChartData(*dm, kMonth);
  ExpensesPieData(*dm, kMonth, TPiePeriod::YearToDate, TPieGrouping::Categories, TPieLimit::All);
  const int tid = AddOne(*dm);
  dm->RefreshCategorySummary(-1);
  dm->DeleteTransaction(tid);
  // VmHWM in /proc/self/status is the process's peak resident memory in kB; dividing by 1024 gives
  // MB, and a missing line prints the -1 from StatusKb divided the same way.
  std::printf("%.1f\n", StatusKb("VmHWM:") / 1024.0);
  return 0;
}

// Runs this same executable with --memory-probe, file and password, so the peak belongs to one
// session only; it waits without a time limit and reads the one printed number, which is 0 if
// nothing was printed.
void PrintSessionMemory(const QString& file, const QString& password) {
  QProcess probe;
  probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-probe"), file, password});
  probe.waitForFinished(-1);
  PrintRow(QStringLiteral("peak memory of a session: open, totals, summary, charts' data, add, summary"),
           probe.readAllStandardOutput().trimmed().toDouble(), QStringLiteral("MB"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Set before the probe branch, since MemoryProbe uses kMonth as well.
  kMonth = EncodeDate(2025, 12, 1);
  // Four arguments are needed even for an unencrypted budget: the password then arrives as an
  // empty argument.
  if (argc > 3 && qstrcmp(argv[1], "--memory-probe") == 0)
    return MemoryProbe(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  // Optional arguments: the sizes to run (default 10000 100000 1000000).
  std::vector<int> sizes;
  // Every argument is read as a size; one that is not a number becomes 0.
  for (int i = 1; i < argc; ++i) sizes.push_back(QByteArray(argv[i]).toInt());
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  const QString data = BenchDataFolder();
  for (int transactions : sizes) {
    // Each size runs unencrypted first, then encrypted.
    for (const QString& password : {QString(), kPassword}) {
      // EnsureBudget makes or finds the generated budget, and the recurring items go into a copy
      // of it.
      const QString file = WithRecurringItems(EnsureBudget({.transactions = transactions, .password = password}, data), password);
      Measure(file, password, transactions);
      PrintSessionMemory(file, password);
    }
  }
  return 0;
}
