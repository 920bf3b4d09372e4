/*
 * Builds schema descriptions and files each one in its owning list under a lower-cased key, so a
 * name in any case gives the same key. Field and index names, and index columns, are stored
 * lower-cased as well.
 */
#include "store/schema_model.h"

TFieldDescription::TFieldDescription(const QString& name, quint8 fieldType, int size, int precision)
    : Name(name.toLower()), FieldType(fieldType), Size(size), Precision(precision) {}

TIndexDescription::TIndexDescription(const QString& name, const QString& columns)
    : Name(name.toLower()), Columns(columns.toLower()) {}

void TTableStructure::AddField(const QString& name, quint8 fieldType, int size, int precision) {
  const QString lower = name.toLower();
  Fields.AddObject(lower, new TFieldDescription(lower, fieldType, size, precision));
}

void TTableStructure::AddIndex(const QString& name, const QString& columns) {
  const QString lower = name.toLower();
  Indexes.AddObject(lower, new TIndexDescription(lower, columns));
}

// Only the key is lower-cased; the structure's own Name keeps its case.
void TSchema::AddTable(TTableStructure* structure) { Tables.AddObject(structure->Name.toLower(), structure); }
