// The Categories page's two lists: the category summary of the shown month
// with its year-to-date columns, and the transactions of its current category.
#pragma once

#include "ui/dataset_model.h"

class TCategorySummaryModel : public TDatasetModel {
  Q_OBJECT
 public:
  explicit TCategorySummaryModel(Tdm& dm, QObject* parent = nullptr);

 protected:
  QString DisplayText(int row, int column) const override;
};

// quTransCat: the current category's transactions in the shown month.
TDatasetModel* NewCategoryTransactionsModel(Tdm& dm, QObject* parent);
