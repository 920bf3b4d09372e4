/*
 * Copies a data-module dataset into a cache of values for the grid. The constructor fixes the
 * field list, with the columns' fields first and then the extra ones, and RowsReloaded reads each
 * record of the dataset into rows_. data and DisplayText answer from that cache. Sorting, the
 * cursor, locating and neighbour ids go to the dataset itself.
 */
#include "ui/dataset_model.h"

#include "reports/regional_format.h"
#include "store/data_module.h"
#include "ui/category_swatch.h"
#include "ui/colors.h"

TDatasetModel::TDatasetModel(Tdm& dm, jet::Dataset& dataset, QList<TGridColumn> columns, const QStringList& extraFields, QObject* parent)
    : TGridModel(std::move(columns), parent), dm_(dm), dataset_(dataset) {
  // The columns' fields come first, so a cell's column index is also its index in each cached row;
  // DisplayText and data rely on this.
  for (const TGridColumn& column : Columns()) fields_ << column.field;
  fields_ << extraFields;
  Bind(&dataset_.Views());
  // Fills the cache at once. Called from the constructor, this runs this class's RowsReloaded, not
  // a subclass's.
  RowsReloaded();
}

void TDatasetModel::RowsReloaded() {
  rows_.clear();
  // An inactive dataset leaves the cache empty, so rowCount is 0.
  if (!dataset_.Active()) return;
  const int count = dataset_.RecordCount();
  rows_.reserve(size_t(count));
  for (int row = 0; row < count; ++row) {
    QVariantList values;
    values.reserve(fields_.size());
    // Each cached row holds one value for each entry of fields_, in the same order, read by row
    // number in the dataset's current order.
    for (const QString& field : fields_) values << dataset_.FieldAt(row, field);
    rows_.push_back(std::move(values));
  }
}

// A flat table: only the invisible root has rows.
int TDatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant TDatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TGridColumn& column = Columns()[index.column()];
  switch (role) {
    case Qt::DisplayRole: return DisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    // Year-to-date columns get the button-face colour as their background; other columns keep the
    // view's default.
    case Qt::BackgroundRole: return column.yearToDate ? QVariant(DisplayColor(clBtnFace)) : QVariant();
    case SwatchRole: {
      if (column.field != QLatin1String("name")) return {};
      // Only the name column has a swatch. A catid of 0 or less, or a missing one, passes a null
      // category to CategorySwatchColors.
      const int catid = FieldValue(index.row(), QStringLiteral("catid")).toInt();
      return CategorySwatchColors(catid > 0 ? dm_.FindCategory(ckAll, catid) : nullptr);
    }
    default: return {};
  }
}

QString TDatasetModel::DisplayText(int row, int column) const {
  const TGridColumn& c = Columns()[column];
  const QVariant value = rows_[size_t(row)][column];
  switch (c.format) {
    // A null value in a money, count or date column shows as empty text rather than as 0.
    case TColumnFormat::Money: return value.isNull() ? QString() : FormatFloat(kMoneyListFormat, value.toDouble());
    case TColumnFormat::Count: return value.isNull() ? QString() : FormatFloat(kCountFormat, value.toDouble());
    case TColumnFormat::Date: return value.isNull() ? QString() : ShortDateText(value.toDouble());
    case TColumnFormat::Text: return value.toString();
  }
  return {};
}

QVariant TDatasetModel::FieldValue(int row, const QString& field) const {
  if (row < 0 || row >= rowCount()) return {};
  const int at = int(fields_.indexOf(field));
  // A field that is neither a column's nor an extra one is read straight from the dataset for that
  // row.
  return at >= 0 ? rows_[size_t(row)][at] : dataset_.FieldAt(row, field);
}

void TDatasetModel::Sort(const TSortColumns& columns) {
  QList<jet::Dataset::SortField> fields;
  for (const TSortColumn& c : columns) fields.append({c.field, c.descending});
  dataset_.Sort(fields);
}

// Gives -1 when the dataset is inactive or at Eof; otherwise it gives the dataset's RecNo.
int TDatasetModel::CursorRow() const { return dataset_.Active() && !dataset_.Eof() ? dataset_.RecNo() : -1; }

void TDatasetModel::MoveCursor(int row) {
  // The dataset is not moved when the row is already the cursor.
  if (dataset_.Active() && row != CursorRow()) dataset_.MoveTo(row);
}

bool TDatasetModel::Locate(const QString& field, const QVariant& value) { return dataset_.Active() && dataset_.Locate(field, value); }

int TDatasetModel::NeighbourId(const QString& idField) { return dm_.NeighbourId(dataset_, idField); }
