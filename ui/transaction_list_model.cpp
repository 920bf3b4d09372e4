/*
 * Shows the data module's transaction table as a five-column grid model. Rows, fields and the
 * cursor all come straight from dm_.tmTransactions, which the constructor binds to. Sorting,
 * locating and finding a neighbour are passed on to the data module. data adds italics for
 * transactions with a positive atid, a category swatch, and yellow highlighting of the category
 * name set through SetHighlightedCategory.
 */
#include "ui/transaction_list_model.h"

#include <QFont>

#include "reports/regional_format.h"
#include "store/data_module.h"
#include "ui/category_swatch.h"

namespace {
// The order must match TransactionColumns, since data and DisplayText use these values as column
// numbers.
enum Column { kDate, kCategory, kNotes, kIn, kOut };

QList<TGridColumn> TransactionColumns() {
  return {
      {QStringLiteral("tdate"), QStringLiteral("Date"), 10, true, TColumnFormat::Date},
      {QStringLiteral("name"), QStringLiteral("Category"), 15, true},
      {QStringLiteral("notes"), QStringLiteral("Notes"), 20, true},
      {QStringLiteral("inflow"), QStringLiteral("In"), 10, true, TColumnFormat::Money, Qt::AlignRight},
      {QStringLiteral("outflow"), QStringLiteral("Out"), 10, true, TColumnFormat::Money, Qt::AlignRight},
  };
}

// Used both as the background and as the selected-row text colour of a highlighted cell.
const QColor kHighlightYellow(255, 255, 0);
}  // namespace

TTransactionListModel::TTransactionListModel(Tdm& dm, QObject* parent) : TGridModel(TransactionColumns(), parent), dm_(dm) {
  Bind(&dm_.tmTransactions.Views());
}

int TTransactionListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : dm_.tmTransactions.RecordCount();
}

QVariant TTransactionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TTransactionRow& row = dm_.tmTransactions.Row(index.row());
  // Only the Category column is highlighted, and only when a name is set, so an empty highlight
  // never matches rows with an empty name.
  const bool highlighted = index.column() == kCategory && !highlightedCategory_.isEmpty() && row.name == highlightedCategory_;
  switch (role) {
    case Qt::DisplayRole: return DisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(Columns()[index.column()].alignment | Qt::AlignVCenter);
    case Qt::FontRole: {
      // Rows with an atid of 0 or less use the default font.
      if (row.atid <= 0) return {};  // a transaction made from a recurring item is italic
      QFont font;
      font.setItalic(true);
      return font;
    }
    case Qt::BackgroundRole: return highlighted ? QVariant(kHighlightYellow) : QVariant();
    case SelectedForegroundRole: return highlighted ? QVariant(kHighlightYellow) : QVariant();
    case SwatchRole: return index.column() == kCategory ? CategorySwatch(row.catid) : QVariant();
    default: return {};
  }
}

QVariant TTransactionListModel::DisplayText(int rowIndex, int column) const {
  const TTransactionRow& row = dm_.tmTransactions.Row(rowIndex);
  switch (column) {
    case kDate: return ShortDateText(row.tdate);
    case kCategory: return row.name;
    case kNotes: return row.notes;
    case kIn: return FormatFloat(kMoneyListFormat, row.inflow);
    case kOut: return FormatFloat(kMoneyListFormat, row.outflow);
    default: return {};
  }
}

QVariant TTransactionListModel::CategorySwatch(int catid) const {
  // A catid of 0 or less passes null, meaning no category.
  return CategorySwatchColors(catid > 0 ? dm_.FindCategory(ckAll, catid) : nullptr);
}

QVariant TTransactionListModel::FieldValue(int row, const QString& field) const {
  if (row < 0 || row >= rowCount()) return {};
  const TTransactionRow& r = dm_.tmTransactions.Row(row);
  if (field == QLatin1String("tid")) return r.tid;
  if (field == QLatin1String("tdate")) return r.tdate;
  if (field == QLatin1String("catid")) return r.catid;
  if (field == QLatin1String("atid")) return r.atid;
  if (field == QLatin1String("name")) return r.name;
  if (field == QLatin1String("notes")) return r.notes;
  if (field == QLatin1String("inflow")) return r.inflow;
  if (field == QLatin1String("outflow")) return r.outflow;
  return {};
}

void TTransactionListModel::Sort(const TSortColumns& columns) {
  // Only the first sort column is used, and an empty list leaves the order unchanged.
  if (columns.isEmpty()) return;
  dm_.SortTransactionList(UserSortFields(columns.first().field), columns.first().descending);
}

// -1 when the table's cursor is past the last record.
int TTransactionListModel::CursorRow() const { return dm_.tmTransactions.Eof() ? -1 : dm_.tmTransactions.RecNo(); }

void TTransactionListModel::MoveCursor(int row) {
  // Skips the move when the cursor is already on that row.
  if (row != CursorRow()) dm_.tmTransactions.MoveTo(row);
}

bool TTransactionListModel::Locate(const QString& field, const QVariant& value) {
  // Only tid lookups are supported; any other field reports not found.
  if (field != QLatin1String("tid")) return false;
  return dm_.tmTransactions.LocateTid(value.toInt());
}

// The id field name is ignored, and the data module picks the neighbouring row.
int TTransactionListModel::NeighbourId(const QString&) { return dm_.NeighbourId(dm_.tmTransactions); }

void TTransactionListModel::SetHighlightedCategory(const QString& name) {
  if (name == highlightedCategory_) return;
  highlightedCategory_ = name;
  // Only the Category column is refreshed, from top to bottom; nothing is emitted for an empty
  // table.
  if (rowCount() > 0) Q_EMIT dataChanged(index(0, kCategory), index(rowCount() - 1, kCategory));
}
