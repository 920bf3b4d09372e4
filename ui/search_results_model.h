// The rows of an all-months search as a list: the index's rows that match,
// newest first or in the order of the clicked titles, with a cursor.
#pragma once

#include <vector>

#include "ui/grid_model.h"

class TTransactionSearchIndex;

class TSearchResultsModel : public TGridModel {
  Q_OBJECT
 public:
  TSearchResultsModel(TTransactionSearchIndex& index, QList<TGridColumn> columns, QObject* parent = nullptr);

  // Shows the rows of the index that match (positions in the index); the
  // cursor goes to the transaction keepTid when it is among them, else to the
  // first row. The positions shown before may no longer be valid.
  void SetRows(std::vector<int> rows, int keepTid);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  QVariant FieldValue(int row, const QString& field) const override;
  void Sort(const TSortColumns& columns) override;
  int CursorRow() const override { return cursor_; }
  void MoveCursor(int row) override;
  bool Locate(const QString& field, const QVariant& value) override;
  int NeighbourId(const QString& idField) override;
  int CurrentTid() const;

 private:
  void ApplySort();
  QVariant IndexField(int indexRow, const QString& field) const;

  TTransactionSearchIndex& index_;
  std::vector<int> rows_;
  TSortColumns sort_;
  int cursor_ = -1;
};
