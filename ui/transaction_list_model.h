// The transaction list's model: tmTransactions as grTransactions shows it.
#pragma once

#include "ui/grid_model.h"

class Tdm;

class TTransactionListModel : public TGridModel {
  Q_OBJECT
 public:
  explicit TTransactionListModel(Tdm& dm, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  QVariant FieldValue(int row, const QString& field) const override;
  // Sorts on the one field (the grid sorts this list on one column only),
  // rows with equal values in the order of entry; the sort is remembered.
  void Sort(const TSortColumns& columns) override;
  int CursorRow() const override;
  void MoveCursor(int row) override;
  bool Locate(const QString& field, const QVariant& value) override;
  int NeighbourId(const QString& idField) override;

  // The category the quick-add panel shows: its cells in the Category
  // column are highlighted in yellow.
  void SetHighlightedCategory(const QString& name);

 private:
  QVariant DisplayText(int row, int column) const;
  QVariant CategorySwatch(int catid) const;

  Tdm& dm_;
  QString highlightedCategory_;
};
