#include "ui/grid_model.h"

#include <QLocale>
#include <cmath>
#include <cstdint>

#include "store/bound_views.h"

namespace {
// Money is exact to four decimals: round there first, then half away from
// zero to the cents, so that 1.005 shows as 1.01.
double RoundedToCents(double value) {
  const std::int64_t tenThousandths = std::llround(std::fabs(value) * 10000.0);
  const double cents = double((tenThousandths + 50) / 100);
  return std::copysign(cents / 100.0, value);
}
}  // namespace

QString ListMoneyText(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9e14) return QLocale().toString(value, 'f', 2);
  const double rounded = RoundedToCents(value);
  if (rounded == 0) return QStringLiteral(" ");
  return QLocale().toString(rounded, 'f', 2);
}

QString ListCountText(double value) {
  const double rounded = std::round(value);
  if (rounded == 0) return QStringLiteral(" ");
  return QLocale().toString(qint64(rounded));
}

QString ListDateText(TDateTime value) {
  const QDate date = ValueToDate(value);
  return value != 0 && date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

TGridModel::TGridModel(QList<TGridColumn> columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns)) {}

TGridModel::~TGridModel() {
  if (views_) views_->OnChanged = nullptr;
}

int TGridModel::ColumnOfField(const QString& field) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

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
  if (views_) views_->DisableControls();
}

void TGridModel::EnableControls() {
  if (views_) views_->EnableControls();
}

void TGridModel::Bind(TBoundViews* views) {
  views_ = views;
  views_->OnChanged = [this](TBoundViews::Change change) {
    switch (change) {
      case TBoundViews::Change::BeginReset: beginResetModel(); break;
      case TBoundViews::Change::EndReset:
        RowsReloaded();
        endResetModel();
        Q_EMIT CursorMoved(CursorRow());
        break;
      case TBoundViews::Change::CurrentMoved: Q_EMIT CursorMoved(CursorRow()); break;
    }
  };
}
