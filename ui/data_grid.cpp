/*
 * A read-only table view with row selection, a header that shows sort marks, and a delegate that
 * measures cells. The view's current row and the grid model's cursor follow each other through
 * currentChanged and FollowCursor; followingCursor_ stops either one from echoing the other. Title
 * clicks build the TSortColumns list that ApplySort stores, marks on the header and passes to the
 * model. Column widths come from the model's columns in SetGridModel, or from a double-click
 * auto-fit.
 */
#include "ui/data_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

#include "reports/regional_format.h"
#include "ui/colors.h"
#include "ui/grid_delegate.h"
#include "ui/grid_header.h"

namespace {
// Column widths in pixels are given for a font whose digits are 6 pixels wide.
constexpr double kReferenceDigitWidth = 6.0;
}  // namespace

TDataGrid::TDataGrid(const QString& name, QWidget* parent) : QTableView(parent) {
  setObjectName(name);
  header_ = new TGridHeader(this);
  setHorizontalHeader(header_);
  delegate_ = new TGridDelegate(this);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->setVisible(false);
  // Each row is the font's height plus 6 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  SetAlternateRowColor(kDefaultAlternateColor);
  connect(header_, &TGridHeader::TitleClicked, this, &TDataGrid::TitleClick);
  // A fill column set before the model's columns exist takes effect when they arrive, because
  // ApplyFillColumn checks the section count.
  connect(header_, &QHeaderView::sectionCountChanged, this, &TDataGrid::ApplyFillColumn);
  connect(header_, &TGridHeader::TitleDoubleClicked, this, [this](const QPoint& position) {
    const int column = ColumnToFit(position);
    if (column >= 0) AutoFitColumn(column);
  });
}

void TDataGrid::SetAlternateRowColor(int color) {
  alternateRowColor_ = color;
  QPalette p = palette();
  // The value is read with ColorFromValue, so a system-colour value is not resolved through the
  // palette here.
  p.setColor(QPalette::AlternateBase, ColorFromValue(color));
  setPalette(p);
}

void TDataGrid::SetFillColumn(int column) {
  // A negative column is ignored and leaves any earlier fill column in place.
  if (column < 0) return;
  fillColumn_ = column;
  ApplyFillColumn();
}

// A model reset that brings the columns back also resets their resize modes.
void TDataGrid::ApplyFillColumn() {
  if (fillColumn_ >= 0 && fillColumn_ < horizontalHeader()->count())
    horizontalHeader()->setSectionResizeMode(fillColumn_, QHeaderView::Stretch);
}

void TDataGrid::RestoreColumnLayout(const QByteArray& state) {
  // restoreState also restores the resize modes, so the fill column is set again.
  horizontalHeader()->restoreState(state);
  ApplyFillColumn();
}

void TDataGrid::MoveCurrentRow(int delta) {
  if (!model() || model()->rowCount() == 0) return;
  // With no current row, row() is -1, so a delta of 1 selects row 0 and a delta of -1 clamps to 0.
  const int row = std::clamp(currentIndex().row() + delta, 0, model()->rowCount() - 1);
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(model()->index(row, column));
}

void TDataGrid::SetGridModel(TGridModel* model) {
  gridModel_ = model;
  // The model is set first so the header has sections for setColumnWidth.
  setModel(model);
  for (int i = 0; i < model->Columns().size(); ++i) setColumnWidth(i, ColumnWidth(model->Columns()[i]));
  connect(model, &TGridModel::CursorMoved, this, &TDataGrid::FollowCursor);
  FollowCursor(model->CursorRow());
}

// A width in characters counts the font's digit width; a date column is at
// least as wide as a date in the short format. Pixel widths grow with fonts
// larger than the reference, so that the amounts they were made for still fit.
int TDataGrid::ColumnWidth(const TGridColumn& column) const {
  const QFontMetrics metrics = fontMetrics();
  const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
  // With an 8-pixel digit, 10 characters give 84 pixels and 50 pixels give 50 × 8/6 + 0.5, which
  // is 67; a narrower font never shrinks pixel widths.
  int width = column.inChars ? column.width * digit + 4 : int(column.width * std::max(1.0, digit / kReferenceDigitWidth) + 0.5);
  // A date column is at least as wide as a fixed sample date in the short format, plus the
  // delegate's text margin on both sides and 2.
  if (column.format == TColumnFormat::Date)
    width = std::max(width, metrics.horizontalAdvance(ShortDateText(EncodeDate(2000, 12, 28))) + 2 * TGridDelegate::kTextMargin + 2);
  return width;
}

// ------------------------------------------------------------ current row

// The view's current row moves the cursor of the rows underneath.
void TDataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!gridModel_ || followingCursor_ || !current.isValid()) return;
  // The flag makes FollowCursor return early if the model reports this same move back.
  followingCursor_ = true;
  gridModel_->MoveCursor(current.row());
  followingCursor_ = false;
}

// The cursor underneath moved by itself (a locate, a reload): select its row.
void TDataGrid::FollowCursor(int row) {
  if (followingCursor_) return;
  followingCursor_ = true;
  // A cursor outside the rows clears the selection.
  if (row < 0 || row >= model()->rowCount()) {
    selectionModel()->clear();
  } else {
    // The current column is kept, or column 0 when there is none.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex index = model()->index(row, column);
    // This re-enters currentChanged, which returns early on the flag.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
  }
  followingCursor_ = false;
}

QList<int> TDataGrid::MarkedRows() const {
  QList<int> rows;
  if (!selectionModel()) return rows;
  // selectedRows lists rows with every column selected, which row selection gives for each marked
  // row.
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows << index.row();
  return rows;
}

// ------------------------------------------------------------ sorting

void TDataGrid::TitleClick(int column, Qt::KeyboardModifiers modifiers) {
  if (!gridModel_ || column < 0 || column >= gridModel_->Columns().size()) return;
  const QString field = gridModel_->Columns()[column].field;
  qsizetype sorted = -1;
  // If the field appears more than once, the last match is used.
  for (qsizetype i = 0; i < sortColumns_.size(); ++i)
    if (sortColumns_.at(i).field == field) sorted = i;
  // Without multiSort_, Shift and Ctrl clicks act as plain clicks.
  const bool adding = multiSort_ && (modifiers.testFlag(Qt::ShiftModifier) || modifiers.testFlag(Qt::ControlModifier));
  TSortColumns next;
  // Adding keeps the current keys: a new field is appended ascending, and a field already present
  // flips direction in place.
  if (adding) {
    next = sortColumns_;
    if (sorted < 0) next.append({field, false});
    else next[sorted].descending = !next[sorted].descending;
  } else {
    // The clicked column becomes the only key; it sorts descending only if it was already in the
    // list ascending. With [date ascending], a click on date gives [date descending] and a click
    // on amount gives [amount ascending].
    next = {{field, sorted >= 0 && !sortColumns_.at(sorted).descending}};
  }
  ApplySort(next);
}

void TDataGrid::ApplySort(const TSortColumns& columns) {
  sortColumns_ = columns;
  ShowSortMarks();
  // The marks are shown even without a model.
  if (gridModel_) gridModel_->Sort(columns);
}

void TDataGrid::ShowSortMarks() {
  QHash<int, bool> marks;
  // Fields that have no column in the model get no mark.
  if (gridModel_)
    for (const TSortColumn& c : sortColumns_)
      if (const int column = gridModel_->ColumnOfField(c.field); column >= 0) marks.insert(column, c.descending);
  header_->SetSortMarks(marks);
}

// ------------------------------------------------------------ auto-fit

int TDataGrid::ColumnToFit(const QPoint& headerPosition) const {
  const int under = header_->logicalIndexAt(headerPosition.x());
  if (under < 0) return -1;
  // Within 7 pixels of a section's right edge, or past the last section (where logicalIndexAt
  // gives -1), the section under the point is fitted; elsewhere in any section but the first
  // visual one, the section visually before it is fitted.
  const int right = header_->logicalIndexAt(headerPosition.x() + 7);
  const int visual = header_->visualIndex(under);
  if (right == under && visual > 0) return header_->logicalIndex(visual - 1);
  return under;
}

void TDataGrid::AutoFitColumn(int column) {
  if (!model() || column < 0 || column >= model()->columnCount()) return;
  // The title: its caption (with the style's margins beyond the fit's own
  // four pixels), plus the sort arrow and 6 when it shows one.
  const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header_);
  int widestText = header_->fontMetrics().horizontalAdvance(model()->headerData(column, Qt::Horizontal).toString()) +
                   std::max(0, 2 * headerMargin - 4);
  if (header_->SortMarks().contains(column)) widestText += header_->SortArrowWidth() + 6;
  int widestSwatch = 0;
  // The cells shown, as painting them would measure them.
  const int first = rowAt(0);
  int last = rowAt(viewport()->height() - 1);
  // When the rows end above the viewport's bottom, rowAt gives -1, so every row down to the last
  // is measured.
  if (last < 0) last = model()->rowCount() - 1;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // With no row at the top of the viewport, first is -1 and only the title is measured.
  for (int row = std::max(first, 0); first >= 0 && row <= last; ++row) {
    const QModelIndex index = model()->index(row, column);
    option.rect = visualRect(index);
    const TGridDelegate::Measure measure = delegate_->MeasureCell(option, index);
    widestText = std::max(widestText, measure.text);
    widestSwatch = std::max(widestSwatch, measure.swatch);
  }
  // A title of 44, widest text of 60 and swatch of 14 give 78; the width never drops below 10.
  setColumnWidth(column, std::max(10, widestText + widestSwatch + 4));
}

// ------------------------------------------------------------ events

// One notch moves one row, like an arrow key, and takes the focus.
void TDataGrid::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  // An event with no vertical delta goes to the table unchanged.
  if (steps == 0) {
    QTableView::wheelEvent(event);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // Each event moves exactly one row, whatever the size of its delta; a negative delta moves down.
  MoveCurrentRow(steps < 0 ? 1 : -1);
  event->accept();
}

void TDataGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  // Auto-repeat releases are skipped, so holding Delete emits the signal once, on the real
  // release.
  if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) Q_EMIT DeleteKeyReleased();
}
