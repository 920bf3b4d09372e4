#include "reports/running_sums.h"

#include <sqlite3.h>

#include <QStringList>
#include <algorithm>
#include <any>
#include <cmath>
#include <optional>
#include <vector>

#include "reports/kept_sums.h"
#include "reports/totals_index.h"
#include "store/jet_engine.h"

namespace {

const QString kSums = QStringLiteral("tallyvane_day_sums");

// Amounts are summed as whole ten-thousandths: money is exact to four
// decimals, so the sums stay exact however many changes they take. That holds
// while a ten-thousandth is a whole double, below 2^53 / 10000: a row beyond
// (no entry accepts one, but a file may hold it) adds nothing to the kept sum
// and is counted in "outside" instead; a question that takes such a date is
// answered by the statement itself.
constexpr double kExactLimit = 9e11;

QString InRange(const QString& row) {
  return QStringLiteral("abs(%1.inflow - %1.outflow) < %2").arg(row).arg(kExactLimit, 0, 'f', 0);
}

QString Delta(const QString& row) {
  return QStringLiteral("CASE WHEN %2 THEN cast(round((%1.inflow - %1.outflow) * 10000) as integer) ELSE 0 END")
      .arg(row, InRange(row));
}

QString Outside(const QString& row) { return QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END").arg(InRange(row)); }

// A sum that leaves 64 bits becomes a REAL in SQL and loses its exactness for
// good: such a date stays outside until the sums are built again.
QString Overflowed(const QString& sign, const QString& row) {
  return QStringLiteral("CASE WHEN typeof(amount %1 %2) = 'integer' THEN 0 ELSE 1 END").arg(sign, Delta(row));
}

// The rows the running total's sum takes: a date and both amounts.
QString Counted(const QString& row) {
  return QStringLiteral("%1.tdate IS NOT NULL AND %1.inflow - %1.outflow IS NOT NULL").arg(row);
}

// Trigger statements that add the new row's amount or take the old row's away.
QString AddNew() {
  return QStringLiteral(
             "INSERT INTO %1 (tdate, amount) SELECT new.tdate, 0 WHERE %2 "
             "AND NOT EXISTS (SELECT 1 FROM %1 WHERE tdate = new.tdate); "
             "UPDATE %1 SET amount = amount + %3, outside = outside + %4 + %5 WHERE tdate = new.tdate AND %2; ")
      .arg(kSums, Counted(QStringLiteral("new")), Delta(QStringLiteral("new")), Outside(QStringLiteral("new")),
           Overflowed(QStringLiteral("+"), QStringLiteral("new")));
}

QString TakeOld() {
  return QStringLiteral("UPDATE %1 SET amount = amount - %2, outside = outside - %4 + %5 WHERE tdate = old.tdate AND %3; ")
      .arg(kSums, Delta(QStringLiteral("old")), Counted(QStringLiteral("old")), Outside(QStringLiteral("old")),
           Overflowed(QStringLiteral("-"), QStringLiteral("old")));
}

// A date's kept sum: whole ten-thousandths of the rows in the exact range,
// and how many rows lie outside it (a sum beyond 64 bits counts as outside too).
// (__builtin_add_overflow leaves the wrapped sum: it no longer matters then.)
struct TDateSum {
  qint64 amount = 0;
  qint64 outside = 0;
  void Add(double net) {
    // An overflow counts for good, as in the triggers: no row takes it away.
    if (!(std::fabs(net) < kExactLimit) || __builtin_add_overflow(amount, std::llround(net * 10000.0), &amount)) ++outside;
  }
  void Merge(const TDateSum& other) {
    outside += other.outside;
    if (__builtin_add_overflow(amount, other.amount, &amount)) ++outside;
  }
};

using TDateSums = std::vector<std::pair<double, TDateSum>>;

// One pass over every transaction's date and amounts (reports/totals_index.h).
// Dates that are not numbers are never before a date, so they are left out as
// the running total's comparison leaves them out. The amounts are rounded here
// as Delta rounds them in the triggers (half away from zero), which spares the
// engine a rounding per row. The rows come in date order: a date's rows
// follow each other. Empty when the file changed while it read.
std::any ScanDateSums(jet::Connection& connection) {
  TDateSums sums;
  const bool whole = ForEachDatedTransaction(connection, QStringLiteral("tdate, inflow - outflow"), [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 1) == SQLITE_NULL) return;
    const double date = sqlite3_column_double(s, 0);
    if (sums.empty() || sums.back().first != date) sums.emplace_back(date, TDateSum());
    sums.back().second.Add(sqlite3_column_double(s, 1));
  });
  if (!whole) return {};
  const auto byDate = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (std::is_sorted(sums.begin(), sums.end(), byDate)) return sums;
  // Without the helper index the rows come in stored order.
  std::sort(sums.begin(), sums.end(), byDate);
  TDateSums merged;
  for (const auto& [date, sum] : sums) {
    if (merged.empty() || merged.back().first != date) merged.emplace_back(date, TDateSum());
    merged.back().second.Merge(sum);
  }
  return merged;
}

void StoreSums(jet::Connection& connection, const std::any& scanned) {
  const TDateSums& rows = std::any_cast<const TDateSums&>(scanned);
  InsertKeptRows(connection, QStringLiteral("INSERT INTO temp.%1 (tdate, amount, outside) VALUES (?1, ?2, ?3)").arg(kSums), rows.size(),
                 [&rows](sqlite3_stmt* insert, std::size_t i) {
                   sqlite3_bind_double(insert, 1, rows[i].first);
                   sqlite3_bind_int64(insert, 2, rows[i].second.amount);
                   sqlite3_bind_int64(insert, 3, rows[i].second.outside);
                 });
}

// The kept sum before the date, or none when a date it takes holds a row
// outside the exact range, or the dates' sums do not add up within 64 bits
// (the triggers' SQL turns an overflowing sum into a REAL).
std::optional<qint64> KeptSumBefore(jet::Connection& connection, TDateTime date) {
  qint64 total = 0;
  bool exact = true;
  connection.ForEachRow(QStringLiteral("SELECT amount, outside FROM %1 WHERE tdate < :to_date").arg(kSums),
                        {{QStringLiteral("to_date"), date}}, [&](sqlite3_stmt* s) {
                          exact = exact && sqlite3_column_type(s, 0) == SQLITE_INTEGER && sqlite3_column_int64(s, 1) == 0 &&
                                  !__builtin_add_overflow(total, sqlite3_column_int64(s, 0), &total);
                        });
  if (!exact) return std::nullopt;
  return total;
}

// The running total's statement run on the file, in floating point (total()
// never fails on a sum beyond 64 bits), for the few files that need it.
double SumBeforeBySql(jet::Connection& connection, TDateTime date) {
  double total = 0;
  connection.ForEachRow(QStringLiteral("SELECT total(inflow-outflow) FROM main.transactions where tdate < :to_date"),
                        {{QStringLiteral("to_date"), date}}, [&](sqlite3_stmt* s) { total = sqlite3_column_double(s, 0); });
  return std::fabs(total) < kExactLimit ? jet::RoundMoney(total) : total;
}

}  // namespace

TRunningSums::TRunningSums()
    : kept_({.table = kSums,
             .columns = QStringLiteral("tdate DATETIME PRIMARY KEY, amount INTEGER NOT NULL, outside INTEGER NOT NULL DEFAULT 0"),
             .indexColumns = {},
             .updateOf = QStringLiteral("tdate, inflow, outflow"),
             .addNew = AddNew(),
             .takeOld = TakeOld(),
             .prepareFile = EnsureHelperIndexes,
             .scan = ScanDateSums,
             .store = StoreSums}) {}

double TRunningSums::SumBefore(jet::Connection& connection, TDateTime date) {
  kept_.MakeCurrent(connection);
  if (const std::optional<qint64> kept = KeptSumBefore(connection, date)) return double(*kept) / 10000.0;
  return SumBeforeBySql(connection, date);
}
