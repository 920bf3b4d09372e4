/*
 * Presents a subset of a transaction search index as grid rows. rows_ holds positions into the
 * index, and every cell is read back from the index through IndexField. SetRows replaces the
 * positions, ApplySort reorders them by sort_, and the cursor is an index into rows_, not into the
 * index. After each reset the cursor is brought back to a remembered tid through Locate, or
 * CursorMoved is emitted for the position it was left at.
 */
#include "ui/search_results_model.h"

#include <QCollator>
#include <algorithm>

#include "reports/regional_format.h"
#include "store/transaction_search_index.h"

TSearchResultsModel::TSearchResultsModel(TTransactionSearchIndex& index, QList<TGridColumn> columns, QObject* parent)
    : TGridModel(std::move(columns), parent), index_(index) {}

// With no rows the cursor is -1 and 0 is returned.
int TSearchResultsModel::CurrentTid() const { return cursor_ >= 0 ? index_.At(rows_[size_t(cursor_)]).tid : 0; }

void TSearchResultsModel::SetRows(std::vector<int> rows, int keepTid) {
  const int tid = keepTid;
  beginResetModel();
  rows_ = std::move(rows);
  ApplySort();
  cursor_ = rows_.empty() ? -1 : 0;
  endResetModel();
  // One CursorMoved follows the reset: Locate emits its own when keepTid is found, otherwise this
  // one reports row 0, or -1 for an empty list.
  if (tid <= 0 || !Locate(QStringLiteral("tid"), tid)) Q_EMIT CursorMoved(cursor_);
}

int TSearchResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant TSearchResultsModel::IndexField(int indexRow, const QString& field) const {
  const TTransactionSearchIndex::Row& row = index_.At(indexRow);
  if (field == QLatin1String("tid")) return row.tid;
  if (field == QLatin1String("tdate")) return row.tdate;
  if (field == QLatin1String("catid")) return row.catid;
  if (field == QLatin1String("inflow")) return row.inflow;
  if (field == QLatin1String("outflow")) return row.outflow;
  if (field == QLatin1String("name")) return index_.CategoryName(indexRow);
  if (field == QLatin1String("notes")) return index_.Notes(indexRow);
  return {};
}

QVariant TSearchResultsModel::FieldValue(int row, const QString& field) const {
  if (row < 0 || row >= rowCount()) return {};
  return IndexField(rows_[size_t(row)], field);
}

QVariant TSearchResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TGridColumn& column = Columns()[index.column()];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const QVariant value = FieldValue(index.row(), column.field);
  // A field the index does not know gives an empty cell rather than a converted null.
  if (value.isNull()) return QString();
  switch (column.format) {
    case TColumnFormat::Money: return FormatFloat(kMoneyListFormat, value.toDouble());
    case TColumnFormat::Date: return ShortDateText(value.toDouble());
    default: return value.toString();
  }
}

// Texts compare in the user's locale; rows that compare equal keep the
// index's order (newest first).
void TSearchResultsModel::ApplySort() {
  if (sort_.isEmpty()) return;  // the index's rows come newest first
  QCollator collator;
  std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
    for (const TSortColumn& column : sort_) {
      const QVariant x = IndexField(a, column.field), y = IndexField(b, column.field);
      int order = 0;
      // If either side is text, both compare as text through the collator; otherwise both compare
      // as numbers, so dates and amounts sort by value.
      if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString) order = collator.compare(x.toString(), y.toString());
      else order = x.toDouble() < y.toDouble() ? -1 : (y.toDouble() < x.toDouble() ? 1 : 0);
      // The first column that differs decides, and descending flips it: inflows 5 and 12 give
      // order -1, so a comes first ascending and b first descending.
      if (order != 0) return column.descending ? order > 0 : order < 0;
    }
    // Rows equal on every column are not less, so stable_sort keeps their index order.
    return false;
  });
}

void TSearchResultsModel::Sort(const TSortColumns& columns) {
  sort_ = columns;
  // The tid is read before reordering because afterwards the cursor's row number points at another
  // transaction.
  const int tid = CurrentTid();
  beginResetModel();
  ApplySort();
  endResetModel();
  // When the tid is no longer found, the cursor keeps its old row number and that is announced.
  if (!Locate(QStringLiteral("tid"), tid)) Q_EMIT CursorMoved(cursor_);
}

void TSearchResultsModel::MoveCursor(int row) {
  if (row < 0 || row >= rowCount() || row == cursor_) return;
  cursor_ = row;
  Q_EMIT CursorMoved(cursor_);
}

bool TSearchResultsModel::Locate(const QString& field, const QVariant& value) {
  const bool byTid = field == QLatin1String("tid");
  const int tid = value.toInt();
  for (int row = 0; row < rowCount(); ++row) {
    // A tid search reads the index row directly instead of building a QVariant through FieldValue.
    if (byTid ? index_.At(rows_[size_t(row)]).tid == tid : FieldValue(row, field) == value) {
      cursor_ = row;
      Q_EMIT CursorMoved(cursor_);
      return true;
    }
  }
  return false;
}

// The row after the current one, or before it when it is the last.
int TSearchResultsModel::NeighbourId(const QString& idField) {
  if (cursor_ < 0) return 0;
  // With 5 rows and the cursor on row 4, the last, the neighbour is row 3; with a single row it is
  // -1 and 0 is returned.
  const int neighbour = cursor_ + 1 < rowCount() ? cursor_ + 1 : cursor_ - 1;
  if (neighbour < 0) return 0;
  MoveCursor(neighbour);
  // MoveCursor has already emitted CursorMoved by the time the id is returned.
  return FieldValue(neighbour, idField).toInt();
}
