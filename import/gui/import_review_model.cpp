/*
 * Presents the review's lines to a table view, one row per line across six columns. The row count
 * sits in shownRows_, which changes only in Reload. Changes inside lines reach the view through
 * the review's onRowsChanged callback, which RowChanged turns into dataChanged for rows the view
 * already knows. Text, colours and tips are read from the review at each data call, and only the
 * tick in the account column can be set.
 */
#include "import/gui/import_review_model.h"

#include <QColor>
#include <QStringList>

#include "import/import_review.h"
#include "reports/regional_format.h"
#include "store/data_module.h"
#include "ui/colors.h"
#include "ui/data_grid.h"

namespace {
// The theme's text colours on rows of the theme's own background; on the
// light green of odd rows under a dark theme, whose light texts would not
// read there, shades made for a light background. Possible duplicates are
// orange in a shade for the row.
QColor TextColor(int importState, const QColor& background) {
  switch (importState) {
    case TImportReview::kAlreadyImported:
      // Uses the theme's grey when the row's background is as light or as dark as the window's; on
      // the other kind, ShadeForBackground picks one of two fixed greys.
      if (IsLightBackground(background) == IsLightBackground(DisplayColor(clWindow))) return DisplayColor(clGrayText);
      return ShadeForBackground(background, QColor(0x70, 0x70, 0x70), QColor(0xA8, 0xA8, 0xA8));
    case TImportReview::kPossibleDuplicate: return ShadeForBackground(background, QColor(0xB0, 0x3A, 0x00), QColor(0xFF, 0xA0, 0x60));
    default: return ReadableTextColor(background, DisplayColor(clWindowText));
  }
}
}  // namespace

TImportReviewModel::TImportReviewModel(Tdm& dm, TImportReview& review, QObject* parent)
    : QAbstractTableModel(parent), dm_(dm), review_(review) {
  // The review reports changes through this callback; RowChanged reads a negative row as all rows.
  review_.onRowsChanged = [this](int row) { RowChanged(row); };
}

void TImportReviewModel::Reload() {
  beginResetModel();
  // The count is taken inside the reset, so views see one consistent row count.
  shownRows_ = review_.Count();
  endResetModel();
}

void TImportReviewModel::RowChanged(int row) {
  // Only rows that are both shown and present are reported: with 5 shown and 8 in the review, -1
  // gives rows 0 to 4, and row 6 is ignored.
  const int rows = std::min(shownRows_, review_.Count());
  if (rows == 0) return;
  if (row >= rows) return;
  const int first = row < 0 ? 0 : row;
  const int last = row < 0 ? rows - 1 : row;
  Q_EMIT dataChanged(index(first, 0), index(last, kColumnCount - 1));
}

int TImportReviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }
int TImportReviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString TImportReviewModel::Text(int row, int column) const {
  const TTransaction& line = review_.Line(row);
  switch (column) {
    case coAccount: return line.account;
    case coDate: return ShortDateText(line.tdate);
    // A catid of 0 or below shows an empty cell.
    case coCategory: return line.catid > 0 ? dm_.CategoryName(ckAll, line.catid) : QString();
    case coIn: return FormatFloat(kMoneyListFormat, line.inflow);
    case coOut: return FormatFloat(kMoneyListFormat, line.outflow);
    case coNotes: return line.notes;
    default: return {};
  }
}

QColor TImportReviewModel::RowColor(int row) {
  // Odd rows take the grid's alternate colour, even rows the window's.
  return row % 2 == 1 ? ColorFromValue(TDataGrid::kDefaultAlternateColor) : DisplayColor(clWindow);
}

QString TImportReviewModel::PossibleDuplicateTip(int row) const {
  const TStoredTransaction* stored = review_.PossibleDuplicateOf(row);
  if (!stored) return {};
  // The stored line's direction follows its inflow: above zero it is named "in" with that amount,
  // otherwise "out" with the outflow.
  const double amount = stored->inflow > 0 ? stored->inflow : stored->outflow;
  QString tip = QStringLiteral("Possibly imported or entered before: %1, %2 %3")
                    .arg(ShortDateText(stored->tdate), stored->inflow > 0 ? QStringLiteral("in") : QStringLiteral("out"),
                         FormatFloat(kMoneyPanelFormat, amount));
  if (!stored->notes.isEmpty()) tip += QStringLiteral(", ") + stored->notes;
  return tip;
}

QVariant TImportReviewModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  // Also guards against rows the review lost before the next Reload.
  if (!index.isValid() || row >= shownRows_ || row >= review_.Count()) return {};
  switch (role) {
    case Qt::DisplayRole: return Text(row, index.column());
    case Qt::CheckStateRole:
      if (index.column() != coAccount) return {};
      // The tick lives in the account column only.
      return review_.Checked(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      if (index.column() == coIn || index.column() == coOut) return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: return RowColor(row);
    case Qt::ForegroundRole: return TextColor(review_.Line(row).importState, RowColor(row));
    case Qt::ToolTipRole:
      switch (review_.Line(row).importState) {
        case TImportReview::kAlreadyImported: return AlreadyImportedTip();
        case TImportReview::kPossibleDuplicate: return PossibleDuplicateTip(row);
        default: return {};
      }
    default: return {};
  }
}

bool TImportReviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the account column's tick can change; rows past shownRows_ are refused.
  if (role != Qt::CheckStateRole || index.column() != coAccount || index.row() >= shownRows_) return false;
  review_.SetChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags TImportReviewModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == coAccount) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant TImportReviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole)
    return int((section == coIn || section == coOut ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  static const QStringList titles{QStringLiteral("Account"), QStringLiteral("Date"), QStringLiteral("Category"),
                                  QStringLiteral("In"),      QStringLiteral("Out"),  QStringLiteral("Notes")};
  // value gives an empty string for a section past the six titles.
  return titles.value(section);
}
