#include "reports/totals_index.h"

#include <sqlite3.h>

#include "store/jet_engine.h"
#include "store/jet_sql.h"

namespace {
const QString kTable = QStringLiteral("transactions");
const QString kIndex = jet::kHelperIndexPrefix + QStringLiteral("totals");
const QString kCategoryDatesIndex = jet::kHelperIndexPrefix + QStringLiteral("category_dates");

// The columns the index carries; files made by earlier versions lack typeid.
const QString kColumns = QStringLiteral("tdate, catid, inflow, outflow, typeid");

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

// Makes the index when the file lacks it or has it with other columns. A
// file that cannot take it (a full disk, say) is read without it.
void EnsureHelperIndex(jet::Connection& connection, const QString& index, const QString& columns) {
  const TIndexState state = IndexState(connection, index, columns);
  if (state == TIndexState::Present) return;
  try {
    if (state == TIndexState::Outdated) connection.Execute(QStringLiteral("DROP INDEX %1 ON %2").arg(index, kTable));
    connection.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index, kTable, columns));
  } catch (const jet::EngineError&) {
    // the statements are answered without it
  }
}
}  // namespace

QString TotalsScanSource(jet::Connection& connection) {
  if (!IndexPresent(connection)) return QStringLiteral("NOT INDEXED");
  return QStringLiteral("INDEXED BY ") + jet::QuoteIdentifier(jet::NativeIndexName(kTable, kIndex));
}

void EnsureTotalsIndex(jet::Connection& connection) { EnsureHelperIndex(connection, kIndex, kColumns); }

void EnsureCategoryDatesIndex(jet::Connection& connection) {
  EnsureHelperIndex(connection, kCategoryDatesIndex, QStringLiteral("catid, tdate"));
}
