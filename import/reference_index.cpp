/*
 * Creates the case-insensitive reference index when the file lacks it: sqlite_master is asked for
 * the index under the engine's name for it, and CREATE INDEX runs only when no row answers.
 */
#include "import/reference_index.h"

#include <sqlite3.h>

#include "store/jet_engine.h"
#include "store/jet_sql.h"

namespace {
const QString kTable = QStringLiteral("transactions");
const QString kIndex = jet::kHelperIndexPrefix + QStringLiteral("reference");
}  // namespace

void EnsureReferenceIndex(jet::Connection& connection) {
  bool present = false;
  try {
    connection.ForEachRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=:name"),
                          {{QStringLiteral("name"), jet::NativeIndexName(kTable, kIndex)}}, [&](sqlite3_stmt*) { present = true; });
    // Any engine error, in the lookup or the creation, is swallowed.
    if (!present) connection.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (reference COLLATE NOCASE)").arg(kIndex, kTable));
  } catch (const jet::EngineError&) {
    // looked up without it
  }
}
