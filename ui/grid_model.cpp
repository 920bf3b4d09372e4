/*
 * A base for table models. It holds the columns and answers the column count and header titles,
 * while subclasses supply the rows and the cursor. Bind subscribes to the bound views of the rows
 * underneath, so their resets become model resets and their cursor moves become CursorMoved
 * signals.
 */
#include "ui/grid_model.h"

#include "store/bound_views.h"

TGridModel::TGridModel(QList<TGridColumn> columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns)) {}

TGridModel::~TGridModel() = default;

// The field match ignores case and the first match wins; -1 means no column shows that field.
int TGridModel::ColumnOfField(const QString& field) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A valid parent would be a child item; a flat table has none, so it gets no columns.
int TGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  const TGridColumn& column = columns_[section];
  switch (role) {
    case Qt::DisplayRole: return column.title;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter) | (column.centredTitle ? Qt::AlignHCenter : Qt::AlignLeft));
    default: return {};
  }
}

void TGridModel::DisableControls() {
  // Does nothing before Bind or once the subscription is no longer live.
  if (views_ && subscription_.Live()) views_->DisableControls();
}

void TGridModel::EnableControls() {
  if (views_ && subscription_.Live()) views_->EnableControls();
}

void TGridModel::Bind(TBoundViews* views) {
  views_ = views;
  subscription_ = views_->Subscribe([this](TBoundViews::Change change) {
    switch (change) {
      case TBoundViews::Change::BeginReset: beginResetModel(); break;
      // RowsReloaded runs before endResetModel so the subclass is ready when the views query it;
      // CursorMoved comes last so the grid selects the row among the new rows.
      case TBoundViews::Change::EndReset:
        RowsReloaded();
        endResetModel();
        Q_EMIT CursorMoved(CursorRow());
        break;
      case TBoundViews::Change::CurrentMoved: Q_EMIT CursorMoved(CursorRow()); break;
    }
  });
}
