// Reads a budget file's real tables, columns and indexes and brings the file
// up to the declared structure. Nothing is ever removed.
#pragma once

#include <QStringList>

#include "store/jet_engine.h"
#include "store/schema_model.h"

// Abstract interface for reading a budget file's structure and reconciling it with a declaration;
// TJetDBSchema implements it on the jet engine.
class TDBSchema {
 public:
  virtual ~TDBSchema() = default;
  // Returns whatever the connection returns for the statement.
  virtual int ExecuteSQL(const QString& sql) = 0;
  virtual void GetTableNames(QStringList& names) = 0;
  virtual void ReadStructure(TUniStringList<TTableStructure>& tables) = 0;
  virtual void ReadFields(const QString& table, TUniStringList<TFieldDescription>& fields) = 0;
  virtual void ReadIndexes(const QString& table, TUniStringList<TIndexDescription>& indexes) = 0;
  // Only adds or changes tables, columns and indexes. In TJetDBSchema the declaration is read but
  // not modified.
  virtual void Reconcile(TSchema& declaration) = 0;
  virtual void AddColumn(const QString& table, const TFieldDescription& field) = 0;
  virtual void AlterColumn(const QString& table, const TFieldDescription& field) = 0;
  virtual void CreateIndex(const QString& table, const TIndexDescription& index, bool dropFirst) = 0;
};

// The reconciler on this program's budget file engine.
class TJetDBSchema : public TDBSchema {
 public:
  // Keeps a reference to the connection, so the connection must outlive this object.
  explicit TJetDBSchema(jet::Connection& connection) : connection_(connection) {}

  int ExecuteSQL(const QString& sql) override;
  void GetTableNames(QStringList& names) override;
  void ReadStructure(TUniStringList<TTableStructure>& tables) override;
  void ReadFields(const QString& table, TUniStringList<TFieldDescription>& fields) override;
  void ReadIndexes(const QString& table, TUniStringList<TIndexDescription>& indexes) override;
  void Reconcile(TSchema& declaration) override;
  void AddColumn(const QString& table, const TFieldDescription& field) override;
  void AlterColumn(const QString& table, const TFieldDescription& field) override;
  void CreateIndex(const QString& table, const TIndexDescription& index, bool dropFirst) override;

  // CreateTable reports failure as false instead of letting a jet::EngineError escape. Reconcile
  // calls it but ignores the result.
  bool CreateTable(const TTableStructure& structure);
  void DropIndex(const QString& table, const QString& name);
  // Text conversions that need no connection, so they can be used without an instance.
  static QString FieldDefinition(const TFieldDescription& field);
  static quint8 FieldTypeFromEngine(jet::ColumnKind kind);
  static QString IndexFieldList(const QString& text);

 private:
  // Not owned; every statement and catalogue read goes through it.
  jet::Connection& connection_;
};
