/*
 * Presents the schedule dataset as a nine-column grid model and keeps a parsed TScheduleListRow
 * per row, from which texts, the hold check mark and cell colours are worked out. The cache is
 * rebuilt at construction and after every reload of the base's rows; DisplayText and data index it
 * by row. Colours depend on the shown month, asked of monthBounds_ on each lookup, and on the
 * current time.
 */
#include "ui/schedule_list_model.h"

#include "store/data_module.h"
#include "ui/colors.h"

namespace {
// The enum's order must match the order of ScheduleColumns, since column indexes are compared with
// it.
enum Column { kHold, kType, kCategory, kSchedule, kNext, kEnd, kIn, kOut, kNotes };

QList<TGridColumn> ScheduleColumns() {
  const Qt::Alignment right = Qt::AlignRight;
  return {
      {QStringLiteral("hold"), QStringLiteral("Hold"), 33, false, TColumnFormat::Text, Qt::AlignHCenter, true},
      {QStringLiteral("typeid"), QStringLiteral("Type"), 55},
      {QStringLiteral("name"), QStringLiteral("Category"), 105},
      {QStringLiteral("stype"), QStringLiteral("Schedule"), 79},
      {QStringLiteral("tnext"), QStringLiteral("Next Date"), 58, false, TColumnFormat::Date},
      {QStringLiteral("tend"), QStringLiteral("End Date"), 60, false, TColumnFormat::Date},
      {QStringLiteral("inflow"), QStringLiteral("In"), 56, false, TColumnFormat::Money, right},
      {QStringLiteral("outflow"), QStringLiteral("Out"), 48, false, TColumnFormat::Money, right},
      {QStringLiteral("notes"), QStringLiteral("Notes"), 87},
  };
}
}  // namespace

TScheduleListModel::TScheduleListModel(Tdm& dm, MonthBounds monthBounds, QObject* parent)
    : TDatasetModel(dm, dm.quSchedule(), ScheduleColumns(), {QStringLiteral("atid"), QStringLiteral("catid")}, parent),
      monthBounds_(std::move(monthBounds)) {
  BuildItems();  // the base has read the rows already
}

void TScheduleListModel::RowsReloaded() {
  // The base reloads first, so rowCount and FieldValue give the new rows when the cache is
  // rebuilt.
  TDatasetModel::RowsReloaded();
  BuildItems();
}

void TScheduleListModel::BuildItems() {
  items_.clear();
  items_.reserve(size_t(rowCount()));
  // The lambda lets ScheduleListRowFrom read any field of this row by name.
  for (int row = 0; row < rowCount(); ++row)
    items_.push_back(ScheduleListRowFrom([this, row](const QString& field) { return FieldValue(row, field); }));
}

QString TScheduleListModel::DisplayText(int row, int column) const {
  const TScheduleListRow& item = items_[size_t(row)];
  switch (column) {
    // The Hold column has no text; its check mark comes through CheckMarkRole in data.
    case kHold: return {};  // drawn as a check mark
    case kType: return ScheduleKindText(item.typeid_);
    case kSchedule: return ScheduleTypeText(item, Dm().ScheduleNames);
    case kNext: return ScheduleNextDateText(item);
    case kEnd: return ScheduleEndDateText(item);
    // Columns with no text of their own show the base's field text.
    default: return TDatasetModel::DisplayText(row, column);
  }
}

QVariant TScheduleListModel::data(const QModelIndex& index, int role) const {
  // An index outside the cache gives an empty value for every role.
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  switch (role) {
    // True only in the Hold column and only when the item's hold text is not empty.
    case CheckMarkRole: return index.column() == kHold && !ScheduleHoldText(items_[size_t(index.row())]).isEmpty();
    // The four colour roles share CellColor; its flags pick selected or not, background or font.
    case Qt::BackgroundRole: return CellColor(index.row(), index.column(), false, true);
    case Qt::ForegroundRole: return CellColor(index.row(), index.column(), false, false);
    case SelectedBackgroundRole: return CellColor(index.row(), index.column(), true, true);
    case SelectedForegroundRole: return CellColor(index.row(), index.column(), true, false);
    default: return TDatasetModel::data(index, role);
  }
}

QVariant TScheduleListModel::CellColor(int row, int column, bool selected, bool background) const {
  // The month bounds are asked for on every call, so colours follow a change of shown month
  // without a rebuild.
  const auto [first, last] = monthBounds_();
  const TCellColors colors = ScheduleCellColors(items_[size_t(row)], Columns()[column].field, selected, first, last, Now());
  // An empty QVariant leaves the grid's default colour in place.
  if (background) return colors.background ? QVariant(DisplayColor(*colors.background)) : QVariant();
  if (!colors.font) return QVariant();
  // The signal colours (yellow, lime, fuchsia) are light in every theme; the
  // light window text of a dark theme would not read on them.
  const QColor font = DisplayColor(*colors.font);
  // With a background, ReadableTextColor gets both colours so the text stays legible on it.
  return colors.background ? ReadableTextColor(DisplayColor(*colors.background), font) : font;
}
