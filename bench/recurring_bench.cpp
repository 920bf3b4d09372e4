// ComputeExpectedTotals for the twelve months the totals chart asks for, over
// 1,000 recurring items: 250 daily items three years overdue, the rest spread
// over every recurrence kind, some held, some with an end date.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "store/data_module.h"

namespace {

// Of the items, the first kDailyOverdue are the daily, long-overdue ones.
constexpr int kItems = 1000;
constexpr int kDailyOverdue = 250;
constexpr int kRuns = 15;

// All inserts run in one transaction, committed after the last row. The first 250 share stype 0
// with a next date 36 months before today; the rest take stype i % 15 and a next date from today -
// 365 to today + 364, since (i * 37) % 730 spans 0 to 729 (item 300 gives 150, so today - 215).
void FillSchedule(Tdm& dm, TDateTime today) {
  jet::TransactionGuard guard(dm.dbConnection);
  for (int i = 0; i < kItems; ++i) {
    const bool dailyOverdue = i < kDailyOverdue;
    const int stype = dailyOverdue ? 0 : i % 15;
    const TDateTime next = dailyOverdue ? AddMonths(-36, today) : today - 365 + (i * 37) % 730;
    // Every seventh item ends 200 days after today; the rest have no end.
    const QString end = i % 7 == 0 ? QStringLiteral("#%1#").arg(DateToIso(today + 200)) : QStringLiteral("null");
    dm.dbConnection.Execute(QStringLiteral("INSERT INTO schedule (tnext, tend, stype, inflow, outflow, catid, typeid, notes, hold) "
                                           "VALUES (#%1#, %2, %3, %4, %5, 0, %6, 'item', %7)")
                                .arg(DateToIso(next), end)
                                .arg(stype)
                                .arg(i % 3 == 0 ? 25.5 : 0)
                                .arg(i % 3 == 0 ? 0 : 12.25)
                                .arg(i % 3 == 0 ? 2 : 1)
                                .arg(i % 5 == 0 ? 1 : 0));
  }
  guard.Commit();
}

// The totals chart: the month of today and the eleven before it.
double TwelveMonths(Tdm& dm, TDateTime today, double* checksum) {
  QElapsedTimer timer;
  timer.start();
  for (int m = -11; m <= 0; ++m) {
    double income = 0, expenses = 0;
    dm.ComputeExpectedTotals(AddMonths(m, today), &income, &expenses);
    *checksum += income - expenses;
  }
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  // A fixed today makes the dates, and so the overdue spans, the same on every run.
  SetFixedToday(QDate(2024, 6, 15));
  const TDateTime today = Today();
  const QString file = dir.filePath(QStringLiteral("bench.tvnf"));
  jet::Connection::CreateDatabase(file);
  Tdm dm(dir.filePath(QStringLiteral("tallyvane.ini")));
  dm.CreateWithoutBudget();
  if (!dm.OpenBudgetFile(file)) return 1;
  FillSchedule(dm, today);

  double checksum = 0;
  // Adds to the checksum but not to the times.
  TwelveMonths(dm, today, &checksum);  // warm-up
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) times.push_back(TwelveMonths(dm, today, &checksum));
  // With 15 sorted runs the median is times[7] and the minimum the first.
  std::sort(times.begin(), times.end());
  QTextStream(stdout) << "ComputeExpectedTotals, 12 months, " << kItems << " items (" << kDailyOverdue
                      << " daily, 3 years overdue): median " << QString::number(times[times.size() / 2], 'f', 1) << " ms, min "
                      << QString::number(times.front(), 'f', 1) << " ms over " << kRuns << " runs (checksum "
                      << QString::number(checksum, 'f', 2) << ")\n";
  return 0;
}
