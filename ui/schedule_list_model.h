// The recurring list's model: quSchedule with its texts, the held check mark
// and the row colours of waiting, ended and this month's items.
#pragma once

#include <functional>
#include <utility>

#include "recurring/schedule_list.h"
#include "ui/dataset_model.h"

class TScheduleListModel : public TDatasetModel {
  Q_OBJECT
 public:
  // The month the amounts are coloured for: its first and last day.
  using MonthBounds = std::function<std::pair<TDateTime, TDateTime>()>;
  TScheduleListModel(Tdm& dm, MonthBounds monthBounds, QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 protected:
  void RowsReloaded() override;
  QString DisplayText(int row, int column) const override;

 private:
  QVariant CellColor(int row, int column, bool selected, bool background) const;
  void BuildItems();

  MonthBounds monthBounds_;
  std::vector<TScheduleListRow> items_;
};
