// A list over a dataset of the data module (the recurring list, the category
// summary, the category's transactions): the rows in the dataset's order and
// filter, read once at every reload; the dataset's current row is the cursor.
#pragma once

#include <QStringList>
#include <vector>

#include "ui/grid_model.h"

class Tdm;
namespace jet {
class Dataset;
}

class TDatasetModel : public TGridModel {
  Q_OBJECT
 public:
  // The extra fields are read along with the columns' fields.
  TDatasetModel(Tdm& dm, jet::Dataset& dataset, QList<TGridColumn> columns, const QStringList& extraFields, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  QVariant FieldValue(int row, const QString& field) const override;
  void Sort(const TSortColumns& columns) override;
  int CursorRow() const override;
  void MoveCursor(int row) override;
  bool Locate(const QString& field, const QVariant& value) override;
  int NeighbourId(const QString& idField) override;

  jet::Dataset& Dataset() const { return dataset_; }

 protected:
  void RowsReloaded() override;
  // The display text of a cell, by its column's format.
  virtual QString DisplayText(int row, int column) const;
  Tdm& Dm() const { return dm_; }

 private:
  Tdm& dm_;
  jet::Dataset& dataset_;
  QStringList fields_;  // the columns' fields, then the extra ones
  std::vector<QVariantList> rows_;
};
