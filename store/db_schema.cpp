/*
 * Reads the structure of a budget file through a jet::Connection and brings it up to a declared
 * TSchema by issuing SQL. ReadStructure builds a list of tables, each filled by ReadFields and
 * ReadIndexes from the engine's catalogue. Reconcile compares that list with the declaration and
 * calls CreateTable, AddColumn, AlterColumn or CreateIndex for each difference. Every statement
 * goes through ExecuteSQL, and FieldDefinition produces the column text shared by CREATE TABLE,
 * ADD COLUMN and ALTER COLUMN. Tables, columns and indexes that are in the file but not declared
 * are left alone.
 */
#include "store/db_schema.h"

#include <memory>

int TJetDBSchema::ExecuteSQL(const QString& sql) { return connection_.Execute(sql); }

void TJetDBSchema::GetTableNames(QStringList& names) { names = connection_.TableNames(); }

// Makes one TTableStructure per engine table, keyed by the table name, and fills its fields and
// indexes in turn.
void TJetDBSchema::ReadStructure(TUniStringList<TTableStructure>& tables) {
  QStringList names;
  GetTableNames(names);
  for (const QString& name : names) {
    auto* structure = new TTableStructure(name);
    tables.AddObject(name, structure);
    ReadFields(name, structure->Fields);
    ReadIndexes(name, structure->Indexes);
  }
}

// The list is cleared first, so a reused list holds only this table's columns. Size is kept only
// for text columns and is 0 for every other kind, so Reconcile compares sizes only for ftText.
void TJetDBSchema::ReadFields(const QString& table, TUniStringList<TFieldDescription>& fields) {
  fields.Clear();
  for (const jet::ColumnInfo& column : connection_.Columns(table)) {
    auto* field = new TFieldDescription(column.name, FieldTypeFromEngine(column.kind),
                                        column.kind == jet::ColumnKind::Text ? column.size : 0, column.precision);
    fields.AddObject(column.name, field);
  }
}

// The engine gives column lists separated by ';'. They are turned into ',' form so that they
// compare directly with a declared index's Columns.
void TJetDBSchema::ReadIndexes(const QString& table, TUniStringList<TIndexDescription>& indexes) {
  indexes.Clear();
  for (const jet::IndexInfo& index : connection_.Indexes(table)) {
    auto* description = new TIndexDescription(index.name, IndexFieldList(index.columns));
    indexes.AddObject(description->Name, description);
  }
}

// A declared table missing from the file is created whole. For a table that exists, each declared
// column is added or altered, and each declared index is created or rebuilt.
void TJetDBSchema::Reconcile(TSchema& declaration) {
  TUniStringList<TTableStructure> actual;
  ReadStructure(actual);
  for (int t = 0; t < declaration.Tables.Count(); ++t) {
    const TTableStructure& declared = *declaration.Tables.Objects(t);
    const int found = actual.IndexOf(declared.Name);
    if (found < 0) {
      CreateTable(declared);
      continue;
    }
    TTableStructure& existing = *actual.Objects(found);
    for (int f = 0; f < declared.Fields.Count(); ++f) {
      const TFieldDescription& field = *declared.Fields.Objects(f);
      const int column = existing.Fields.IndexOf(field.Name);
      if (column < 0) {
        AddColumn(declared.Name, field);
        continue;
      }
      const TFieldDescription& current = *existing.Fields.Objects(column);
      // For example, a declared ftText field of size 50 that reads back as size 30 gives ALTER
      // COLUMN with TEXT(50). An ftInteger column is never altered for a size difference.
      if (current.FieldType != field.FieldType || (field.FieldType == ftText && current.Size != field.Size))
        AlterColumn(declared.Name, field);
    }
    for (int i = 0; i < declared.Indexes.Count(); ++i) {
      const TIndexDescription& index = *declared.Indexes.Objects(i);
      const int present = existing.Indexes.IndexOf(index.Name);
      // A missing index is created directly. An index with the same name but a different column
      // list is dropped and then created again.
      if (present < 0) CreateIndex(declared.Name, index, false);
      else if (existing.Indexes.Objects(present)->Columns != index.Columns) CreateIndex(declared.Name, index, true);
    }
  }
}

void TJetDBSchema::AddColumn(const QString& table, const TFieldDescription& field) {
  ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + FieldDefinition(field));
}

void TJetDBSchema::AlterColumn(const QString& table, const TFieldDescription& field) {
  ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + FieldDefinition(field));
}

void TJetDBSchema::CreateIndex(const QString& table, const TIndexDescription& index, bool dropFirst) {
  if (dropFirst) {
    try {
      DropIndex(table, index.Name);
    } catch (const jet::EngineError&) {
      // the CREATE INDEX below is tried all the same
    }
  }
  ExecuteSQL(QStringLiteral("CREATE INDEX ") + index.Name + QStringLiteral(" ON ") + table + QStringLiteral(" (") +
             index.Columns + QLatin1Char(')'));
}

// With no fields, this returns false and sends no SQL. It also returns false when any statement
// raises an engine error. The table is created before its indexes, so a failing index can leave
// the new table in place.
bool TJetDBSchema::CreateTable(const TTableStructure& structure) {
  if (structure.Fields.Count() == 0) return false;
  QStringList definitions;
  for (int f = 0; f < structure.Fields.Count(); ++f) definitions << FieldDefinition(*structure.Fields.Objects(f));
  try {
    ExecuteSQL(QStringLiteral("CREATE TABLE ") + structure.Name + QStringLiteral(" (") + definitions.join(QLatin1Char(',')) +
               QLatin1Char(')'));
    for (int i = 0; i < structure.Indexes.Count(); ++i) {
      const TIndexDescription& index = *structure.Indexes.Objects(i);
      ExecuteSQL(QStringLiteral("CREATE INDEX ") + index.Name + QStringLiteral(" ON ") + structure.Name +
                 QStringLiteral(" (") + index.Columns + QLatin1Char(')'));
    }
  } catch (const jet::EngineError&) {
    return false;  // the next open tries again
  }
  return true;
}

void TJetDBSchema::DropIndex(const QString& table, const QString& name) {
  // The index named exactly "primarykey" is never dropped: the call returns without sending any
  // SQL.
  if (name == QLatin1String("primarykey")) return;
  ExecuteSQL(QStringLiteral("DROP INDEX ") + name + QStringLiteral(" ON ") + table);
}

QString TJetDBSchema::FieldDefinition(const TFieldDescription& field) {
  const QString& n = field.Name;
  switch (field.FieldType) {
    // A counter column also declares the table's primary key on itself. For example, Id gives "Id
    // COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (Id)".
    case ftCounter: return n + QStringLiteral(" COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (") + n + QLatin1Char(')');
    case ftInteger: return n + QStringLiteral(" INTEGER");
    case ftTinyInt: return n + QStringLiteral(" TINYINT");
    case ftFloat: return n + QStringLiteral(" FLOAT");
    case ftMoney: return n + QStringLiteral(" MONEY");
    case ftText: return n + QStringLiteral(" TEXT(") + QString::number(field.Size) + QLatin1Char(')');
    case ftDateTime: return n + QStringLiteral(" DATETIME");
    // Any other field type becomes a ten-character text column.
    default: return n + QStringLiteral(" TEXT(10)");
  }
}

// Several engine kinds map to one value: SmallInt and Byte give ftTinyInt, Float and Currency give
// ftMoney. Kinds not listed give ftOther.
quint8 TJetDBSchema::FieldTypeFromEngine(jet::ColumnKind kind) {
  switch (kind) {
    case jet::ColumnKind::Counter: return ftCounter;
    case jet::ColumnKind::Integer: return ftInteger;
    case jet::ColumnKind::SmallInt:
    case jet::ColumnKind::Byte: return ftTinyInt;
    case jet::ColumnKind::Float:
    case jet::ColumnKind::Currency: return ftMoney;
    case jet::ColumnKind::Text: return ftText;
    case jet::ColumnKind::DateTime: return ftDateTime;
    default: return ftOther;
  }
}

// For example, "Code;Date" becomes "Code,Date".
QString TJetDBSchema::IndexFieldList(const QString& text) {
  QString list = text;
  return list.replace(QLatin1Char(';'), QLatin1Char(','));
}
