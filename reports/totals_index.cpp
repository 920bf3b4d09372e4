#include "reports/totals_index.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

#include "store/jet_engine.h"
#include "store/jet_sql.h"

namespace {
const QString kTable = QStringLiteral("transactions");
const QString kIndex = jet::kHelperIndexPrefix + QStringLiteral("totals");
const QString kCategoryDatesIndex = jet::kHelperIndexPrefix + QStringLiteral("category_dates");

// The columns the index carries; files made by earlier versions lack typeid.
const QString kColumns = QStringLiteral("tdate, catid, inflow, outflow, typeid");

// About 25,000 transactions a stretch at a million over twenty years: a few
// tens of milliseconds of reading, encrypted or not.
constexpr double kStretchDays = 183;

// The first numeric date from the given one on; none when only dates that
// are not numbers (text sorts after every number) or none at all remain.
std::optional<double> FirstDateFrom(jet::Connection& connection, const QString& source, double from) {
  std::optional<double> first;
  connection.ForEachRow(QStringLiteral("SELECT min(tdate) FROM main.transactions %1 WHERE tdate >= :from").arg(source),
                        {{QStringLiteral("from"), from}}, [&](sqlite3_stmt* s) {
                          const int type = sqlite3_column_type(s, 0);
                          if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) first = sqlite3_column_double(s, 0);
                        });
  return first;
}

enum class TIndexState { Missing, Outdated, Present };

TIndexState IndexState(jet::Connection& connection, const QString& index, const QString& columns) {
  TIndexState state = TIndexState::Missing;
  connection.ForEachRow(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=:name"),
                        {{QStringLiteral("name"), jet::NativeIndexName(kTable, index)}}, [&](sqlite3_stmt* s) {
                          const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
                          state = sql.contains(columns) ? TIndexState::Present : TIndexState::Outdated;
                        });
  return state;
}

bool IndexPresent(jet::Connection& connection) { return IndexState(connection, kIndex, kColumns) == TIndexState::Present; }

// Makes the index when the file lacks it or has it with other columns; true
// when it wrote. A file that cannot take it (a full disk, a writer that holds
// the file for long) is read without it.
bool EnsureHelperIndex(jet::Connection& connection, const QString& index, const QString& columns) {
  const TIndexState state = IndexState(connection, index, columns);
  if (state == TIndexState::Present) return false;
  try {
    if (state == TIndexState::Outdated) connection.Execute(QStringLiteral("DROP INDEX %1 ON %2").arg(index, kTable));
    connection.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index, kTable, columns));
    return true;
  } catch (const jet::EngineError&) {
    return false;  // the statements are answered without it
  }
}

const QString kCategoryDatesColumns = QStringLiteral("catid, tdate");
}  // namespace

void EnsureTotalsIndex(jet::Connection& connection) { EnsureHelperIndex(connection, kIndex, kColumns); }

void EnsureCategoryDatesIndex(jet::Connection& connection) { EnsureHelperIndex(connection, kCategoryDatesIndex, kCategoryDatesColumns); }

bool EnsureHelperIndexes(jet::Connection& connection) {
  const bool totals = EnsureHelperIndex(connection, kIndex, kColumns);
  const bool categoryDates = EnsureHelperIndex(connection, kCategoryDatesIndex, kCategoryDatesColumns);
  return totals || categoryDates;
}

bool ForEachDatedTransaction(jet::Connection& connection, const QString& columns,
                             const std::function<void(sqlite3_stmt*)>& row) {
  const QString numericDate = QStringLiteral("typeof(tdate) IN ('integer', 'real')");
  // Never the date index with a lookup in the table for every row.
  if (!IndexPresent(connection)) {
    connection.ForEachRow(QStringLiteral("SELECT %1 FROM main.transactions NOT INDEXED WHERE %2").arg(columns, numericDate), {}, row);
    return true;
  }
  const QString source = QStringLiteral("INDEXED BY ") + jet::QuoteIdentifier(jet::NativeIndexName(kTable, kIndex));
  const QString stretch =
      QStringLiteral("SELECT %1 FROM main.transactions %2 WHERE tdate >= :from AND tdate < :to").arg(columns, source);
  const qint64 version = connection.DataVersion();
  double from = -std::numeric_limits<double>::infinity();
  while (const std::optional<double> first = FirstDateFrom(connection, source, from)) {
    const double to = *first + kStretchDays;
    if (!(to > *first)) {  // an infinite date: the rest in one go
      connection.ForEachRow(QStringLiteral("SELECT %1 FROM main.transactions %2 WHERE tdate >= :from AND %3").arg(columns, source, numericDate),
                            {{QStringLiteral("from"), *first}}, row);
      break;
    }
    connection.ForEachRow(stretch, {{QStringLiteral("from"), *first}, {QStringLiteral("to"), to}}, row);
    if (connection.DataVersion() != version) return false;
    from = to;
  }
  return connection.DataVersion() == version;
}
