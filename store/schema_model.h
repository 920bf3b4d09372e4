// Descriptions of tables, columns and indexes, shared by the declaration of
// the budget file and the reconciler that reads a file's real structure.
#pragma once

#include <QString>

#include "store/business_model.h"

// Column type codes.
enum : quint8 {
  ftOther = 0, ftCounter = 1, ftInteger = 2, ftTinyInt = 3, ftFloat = 4, ftMoney = 5, ftText = 6, ftDateTime = 7,
};

class TFieldDescription {
 public:
  TFieldDescription() = default;
  TFieldDescription(const QString& name, quint8 fieldType, int size, int precision);
  QString Name;
  quint8 FieldType = ftOther;
  int Size = 0;
  int Precision = 0;
};

class TIndexDescription {
 public:
  TIndexDescription() = default;
  TIndexDescription(const QString& name, const QString& columns);
  QString Name;
  QString Columns;  // column names separated by ","
};

class TTableStructure {
 public:
  explicit TTableStructure(const QString& name = {}) : Name(name) {}
  void AddField(const QString& name, quint8 fieldType, int size, int precision);
  void AddIndex(const QString& name, const QString& columns);

  QString Name;
  TUniStringList<TFieldDescription> Fields;
  TUniStringList<TIndexDescription> Indexes;
};

class TSchema {
 public:
  virtual ~TSchema() = default;
  void AddTable(TTableStructure* structure);  // the schema owns it from now on
  TUniStringList<TTableStructure> Tables;
};
