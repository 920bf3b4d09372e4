#include "reports/totals_index.h"

#include <sqlite3.h>

#include "store/jet_engine.h"
#include "store/jet_sql.h"

namespace {
const QString kTable = QStringLiteral("transactions");
const QString kIndex = jet::kHelperIndexPrefix + QStringLiteral("totals");

bool IndexPresent(jet::Connection& connection) {
  bool present = false;
  connection.ForEachRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=:name"),
                        {{QStringLiteral("name"), jet::NativeIndexName(kTable, kIndex)}}, [&](sqlite3_stmt*) { present = true; });
  return present;
}
}  // namespace

QString TotalsScanSource(jet::Connection& connection) {
  if (!IndexPresent(connection)) return QStringLiteral("NOT INDEXED");
  return QStringLiteral("INDEXED BY ") + jet::QuoteIdentifier(jet::NativeIndexName(kTable, kIndex));
}

void EnsureTotalsIndex(jet::Connection& connection) {
  if (IndexPresent(connection)) return;
  try {
    connection.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (tdate, catid, inflow, outflow)").arg(kIndex, kTable));
  } catch (const jet::EngineError&) {
    // the totals are read without it
  }
}
