// Turns the program's SQL dialect into SQLite's.
#pragma once

#include <QString>

namespace jet {

struct TranslatedStatement {
  enum class Kind { Native, AlterColumn };
  Kind kind = Kind::Native;
  QString sql;  // Native: the SQLite text
  QString table, column, type;  // AlterColumn: the column's new declared type
};

// Date literals "#yyyy-mm-dd#" or "#yyyy/mm/dd#" (optionally with a time)
// become date values; quoted texts are left alone.
QString ReplaceDateLiterals(const QString& sql);
// The whole statement, DDL included.
TranslatedStatement TranslateStatement(const QString& jetSql);

// Index names belong to their table here, as they do in the program's dialect;
// SQLite's are global, so an index is stored under "table.index".
QString NativeIndexName(const QString& table, const QString& index);
// Indexes whose name starts with this are the program's own helpers for
// speed (reports/totals_index.h), not part of the declared schema: the schema
// reader does not list them, so reconciliation neither sees nor touches them.
inline const QString kHelperIndexPrefix = QStringLiteral("tallyvane_");

// The program's name of a stored index of that table, or empty for indexes
// SQLite makes for itself and for the program's helper indexes.
QString IndexNameFromNative(const QString& table, const QString& nativeName);
QString QuoteIdentifier(const QString& name);

}  // namespace jet
