/*
 * Builds the approval dialog's table with one row per due occurrence held in occurrences_, and
 * turns the ticked rows into stored transactions. Collect must run first: it asks the data module
 * for the occurrences and appends a ticked row for each, so row i always shows occurrences_[i]. A
 * double click lets the caller's editor change an occurrence in place and then redraws that row.
 * ApproveTicked passes the whole list, with the unticked row numbers, to the data module.
 * ExecuteApproveDialog chains these calls and does not show the dialog when nothing is due.
 */
#include "recurring/gui/form_approve_transactions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reports/regional_format.h"
#include "ui/colors.h"
#include "ui/data_grid.h"

namespace {

// Column indexes of the table; their order must match the header labels set in the constructor.
enum Column { coSchedule, coDate, coCategory, coIn, coOut, coNotes };

// Cells are only enabled and selectable, so the items themselves back the table's NoEditTriggers;
// AddItem adds the tick box to the schedule cell on top of these flags.
QTableWidgetItem* NewCell(Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* cell = new QTableWidgetItem;
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  cell->setTextAlignment(alignment);
  return cell;
}

}  // namespace

TfmApproveTransactions::TfmApproveTransactions(Tdm& dm, TEditOccurrence editOccurrence, QWidget* parent)
    : QDialog(parent), dm_(dm), editOccurrence_(std::move(editOccurrence)) {
  setObjectName(QStringLiteral("fmApproveTransactions"));
  setWindowTitle(QStringLiteral("Approve Scheduled Transactions"));
  resize(562, 294);

  lvApprove = new QTableWidget(0, 6, this);
  lvApprove->setObjectName(QStringLiteral("lvApprove"));
  lvApprove->setHorizontalHeaderLabels(
      {QStringLiteral("Schedule"), QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("Notes")});
  // The amount headers are aligned right like their cells, so the headers line up with the
  // figures.
  for (int column : {coIn, coOut})
    lvApprove->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lvApprove->verticalHeader()->setVisible(false);
  // Row height follows the font with 6 pixels of padding, not the style's default height.
  lvApprove->verticalHeader()->setDefaultSectionSize(lvApprove->fontMetrics().height() + 6);
  lvApprove->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvApprove->setSelectionMode(QAbstractItemView::SingleSelection);
  lvApprove->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvApprove->setShowGrid(true);
  lvApprove->setWordWrap(false);
  // Odd rows get the light green of the program's lists.
  lvApprove->setAlternatingRowColors(true);
  QPalette palette = lvApprove->palette();
  palette.setColor(QPalette::AlternateBase, ColorFromValue(TDataGrid::kDefaultAlternateColor));
  lvApprove->setPalette(palette);

  ckSelectAll = new QCheckBox(QStringLiteral("Select All"), this);
  ckSelectAll->setObjectName(QStringLiteral("ckSelectAll"));
  Button1 = new QPushButton(QStringLiteral("Proceed"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  // Proceed is the default button, so Enter accepts; Cancel cannot become the default even while
  // it has focus.
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setAutoDefault(false);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ckSelectAll);
  bottom->addStretch(1);
  bottom->addWidget(Button1);
  bottom->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvApprove, 1);
  layout->addLayout(bottom);

  // clicked and not toggled: the setChecked call in Collect does not reach ckSelectAllClick, so
  // filling the table does not rewrite every row's tick.
  connect(ckSelectAll, &QCheckBox::clicked, this, &TfmApproveTransactions::ckSelectAllClick);
  connect(lvApprove, &QTableWidget::cellDoubleClicked, this, &TfmApproveTransactions::lvApproveDblClick);
  // Proceed only closes the dialog with Accepted; the approval runs in ApproveTicked after exec
  // returns.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmApproveTransactions::Collect(int atid) {
  // Repaints are paused while rows are added, so the table is drawn once; setting the row count to
  // 0 drops the rows of an earlier call.
  lvApprove->setUpdatesEnabled(false);
  lvApprove->setRowCount(0);
  // DueOccurrences gives the list's order: by recurrence name, each item's
  // occurrences in date order.
  occurrences_ = dm_.DueOccurrences(atid);
  for (const auto& occurrence : occurrences_) AddItem(*occurrence);
  lvApprove->resizeColumnsToContents();
  lvApprove->setUpdatesEnabled(true);
  // Every row starts ticked, so the Select All box starts ticked to match.
  ckSelectAll->setChecked(true);
  // 0 tells ExecuteApproveDialog not to show the dialog.
  return lvApprove->rowCount();
}

void TfmApproveTransactions::AddItem(const TTransaction& occurrence) {
  // Rows are only appended, so row numbers keep the order in which Collect walks occurrences_.
  const int row = lvApprove->rowCount();
  lvApprove->insertRow(row);
  QTableWidgetItem* caption = NewCell();
  // Only the schedule cell carries the tick box that ApproveTicked and Select All read.
  caption->setFlags(caption->flags() | Qt::ItemIsUserCheckable);
  caption->setCheckState(Qt::Checked);
  lvApprove->setItem(row, coSchedule, caption);
  lvApprove->setItem(row, coDate, NewCell());
  lvApprove->setItem(row, coCategory, NewCell());
  lvApprove->setItem(row, coIn, NewCell(Qt::AlignRight | Qt::AlignVCenter));
  lvApprove->setItem(row, coOut, NewCell(Qt::AlignRight | Qt::AlignVCenter));
  lvApprove->setItem(row, coNotes, NewCell());
  // The texts come from occurrences_[row], not from the argument, so the row must be appended in
  // step with the list.
  ShowItemTexts(row);
}

void TfmApproveTransactions::ShowItemTexts(int row) {
  // row must lie within occurrences_; the callers pass only rows that AddItem created or that
  // lvApproveDblClick has checked.
  const TTransaction& occurrence = *occurrences_[size_t(row)];
  lvApprove->item(row, coSchedule)->setText(dm_.ScheduleTypeName(occurrence.stype));
  lvApprove->item(row, coDate)->setText(ShortDateText(occurrence.tdate));
  lvApprove->item(row, coCategory)->setText(dm_.CategoryName(ckAll, occurrence.catid));
  lvApprove->item(row, coIn)->setText(FormatFloat(kMoneyListFormat, occurrence.inflow));
  lvApprove->item(row, coOut)->setText(FormatFloat(kMoneyListFormat, occurrence.outflow));
  lvApprove->item(row, coNotes)->setText(occurrence.notes);
}

int TfmApproveTransactions::ApproveTicked() {
  // Row numbers are also occurrence indexes, so the unticked rows tell the data module which
  // entries of occurrences_ to leave out.
  QSet<int> skipped;
  for (int row = 0; row < lvApprove->rowCount(); ++row)
    if (lvApprove->item(row, coSchedule)->checkState() != Qt::Checked) skipped.insert(row);
  const QList<int> stored = dm_.ApproveOccurrences(occurrences_, skipped);
  // With rows 0 and 2 ticked and both stored, the id from row 2 is returned; a row that fails to
  // store adds no id.
  return stored.isEmpty() ? 0 : stored.last();
}

void TfmApproveTransactions::ckSelectAllClick() {
  // The box's new state goes to every row and replaces any tick the user changed by hand.
  const Qt::CheckState state = ckSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int row = 0; row < lvApprove->rowCount(); ++row) lvApprove->item(row, coSchedule)->setCheckState(state);
}

void TfmApproveTransactions::lvApproveDblClick() {
  const int row = lvApprove->currentRow();
  // currentRow is -1 when no row is current; without an editor callback a double click does
  // nothing.
  if (row < 0 || row >= int(occurrences_.size()) || !editOccurrence_) return;
  // The editor keeps atid and the recurrence code: approval then steps the
  // item's next date from the edited date.
  if (!editOccurrence_(occurrences_[size_t(row)].get())) return;
  ShowItemTexts(row);
  // The columns are resized because the edited texts may be longer.
  lvApprove->resizeColumnsToContents();
}

int ExecuteApproveDialog(Tdm& dm, int atid, const TEditOccurrence& editOccurrence, QWidget* parent) {
  // The form lives on the stack and is destroyed, along with its occurrence list, when the
  // function returns.
  TfmApproveTransactions form(dm, editOccurrence, parent);
  // With nothing due the dialog is not shown and 0 is returned.
  if (form.Collect(atid) == 0) return 0;
  // Cancel, or closing the window, stores nothing.
  if (form.exec() != QDialog::Accepted) return 0;
  return form.ApproveTicked();
}
