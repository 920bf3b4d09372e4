/*
 * Lists transactions in a dialog, in one of two modes: one category's transactions over a period,
 * read through a dataset query and filtered row by row, or every transaction of the budget matched
 * against a search index loaded from the database. AllMonths() tells the modes apart by whether
 * resultsModel_ exists, so OpenCategory or OpenAllMonths is called once before exec and every
 * handler branches on it. Edit and Delete are handed to the main window's commands. After a change
 * the dataset is requeried and the row is found again by tid, or the changed tid is reread into
 * the index and the search runs again. Both modes share searchText_ and the matcher search_.
 */
#include "ui/form_view_transactions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "reports/regional_format.h"
#include "store/data_module.h"
#include "store/list_search.h"
#include "ui/data_grid.h"
#include "ui/dataset_model.h"
#include "ui/pages/page_parts.h"
#include "ui/search_box.h"
#include "ui/search_results_model.h"
#include "ui/wait_cursor.h"

namespace {

// The columns both modes show; inChars stays false, so each width is in pixels at the reference
// font.
QList<TGridColumn> ViewColumns() {
  return {
      {QStringLiteral("tdate"), QStringLiteral("Date"), 74, false, TColumnFormat::Date},
      {QStringLiteral("name"), QStringLiteral("Category"), 176},
      {QStringLiteral("inflow"), QStringLiteral("In"), 58, false, TColumnFormat::Money, Qt::AlignRight},
      {QStringLiteral("outflow"), QStringLiteral("Out"), 59, false, TColumnFormat::Money, Qt::AlignRight},
      {QStringLiteral("notes"), QStringLiteral("Notes"), 113},
  };
}

// The sign of catid picks the name: below 0 every transaction, 0 those without a category, above 0
// the category's own name, looked up with ckAll.
QString CategoryCaption(Tdm& dm, int catid, TDateTime firstDay, TDateTime lastDay) {
  QString name;
  if (catid < 0) name = QStringLiteral("Transactions");
  else if (catid == 0) name = QStringLiteral("Undefined Category");
  else name = dm.CategoryName(ckAll, catid);
  return name + QStringLiteral(" ") + QStringLiteral(" from ") + ShortDateText(firstDay) + QStringLiteral(" to ") + ShortDateText(lastDay);
}

}  // namespace

// Only builds the widgets and connects them; the grid gets its model later, from OpenCategory or
// OpenAllMonths.
TfmTransactionView::TfmTransactionView(Tdm& dm, TTransactionViewCommands commands, QWidget* parent)
    : QDialog(parent), dm_(dm), commands_(std::move(commands)) {
  setObjectName(QStringLiteral("fmTransactionView"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  resize(675, 410);

  auto* toolbar = new QToolBar(this);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btTransactionEdit = AddToolButton(toolbar, QStringLiteral("btTransactionEdit"), QStringLiteral("Edit"), QStringLiteral("Edit transaction"));
  btTransactionDelete =
      AddToolButton(toolbar, QStringLiteral("btTransactionDelete"), QStringLiteral("Delete"), QStringLiteral("Delete transaction"));
  toolbar->addSeparator();
  edSearchTransactions = new QLineEdit(toolbar);
  edSearchTransactions->setObjectName(QStringLiteral("edSearchTransactions"));
  edSearchTransactions->setFixedWidth(160);
  edSearchTransactions->setClearButtonEnabled(true);
  toolbar->addWidget(edSearchTransactions);

  grTransactionsView = new TDataGrid(QStringLiteral("grTransactionsView"), this);
  grTransactionsView->SetMultiSort(true);
  // One selected row, so the edit and delete commands act on a single current row.
  grTransactionsView->setSelectionMode(QAbstractItemView::SingleSelection);
  grTransactionsView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  btClose = new QPushButton(QStringLiteral("Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(6, 4, 6, 4);
  bottom->addStretch();
  bottom->addWidget(btClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar);
  layout->addWidget(grTransactionsView, 1);
  layout->addLayout(bottom);

  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(btTransactionEdit, &QToolButton::clicked, this, &TfmTransactionView::btTransactionEditClick);
  connect(btTransactionDelete, &QToolButton::clicked, this, &TfmTransactionView::btTransactionDeleteClick);
  connect(grTransactionsView, &QAbstractItemView::doubleClicked, this, &TfmTransactionView::grTransactionsViewDblClick);
  connect(edSearchTransactions, &QLineEdit::textChanged, this, &TfmTransactionView::edSearchTransactionsChange);
}

TfmTransactionView::~TfmTransactionView() {
  // The grid lets go of its model before the rows underneath go.
  grTransactionsView->setModel(nullptr);
}

bool TfmTransactionView::OpenCategory(int catid, TDateTime firstDay, TDateTime lastDay) {
  firstDay_ = firstDay;
  lastDay_ = lastDay;
  setWindowTitle(CategoryCaption(dm_, catid, firstDay, lastDay));
  // The end passed is the day after lastDay, so that transactions on lastDay itself are listed
  // too, as the header promises.
  dataset_ = dm_.QueryTransactions(catid, 0, firstDay, lastDay + 1);
  // On failure no model is set and the caller does not show the window.
  if (!dataset_->Active()) return false;
  // The filter is installed before the model exists; with an empty search it lets every row
  // through.
  dataset_->SetFilter([this](jet::Dataset& dataset) { return quTransactionsViewFilterRecord(dataset); });
  // The cursor starts on the last row, and the model built next picks that up as the current row.
  dataset_->Last();
  datasetModel_ = new TDatasetModel(dm_, *dataset_, ViewColumns(), {QStringLiteral("tid"), QStringLiteral("catid")}, this);
  grTransactionsView->SetGridModel(datasetModel_);
  InstallSearchBox(edSearchTransactions, grTransactionsView);
  return true;
}

void TfmTransactionView::OpenAllMonths(const QString& searchText) {
  {
    // The braces end the wait cursor as soon as the index has loaded, before the model is built.
    const TWaitCursor wait;  // reading every transaction of a large budget takes a moment
    index_.Load(dm_.dbConnection);
  }
  // From here on AllMonths() is true, and every handler takes the index path.
  resultsModel_ = new TSearchResultsModel(index_, ViewColumns(), this);
  grTransactionsView->SetGridModel(resultsModel_);
  InstallSearchBox(edSearchTransactions, grTransactionsView);
  // Setting nonblank text fires textChanged, which runs the search; otherwise the handler is
  // called directly, and with the placeholder showing and no rows yet it fills the list with every
  // transaction.
  if (!searchText.trimmed().isEmpty()) {
    SearchBoxEnter(edSearchTransactions);
    edSearchTransactions->setText(searchText);  // searches
  } else {
    edSearchTransactionsChange();
  }
  // The first row becomes current whenever the search listed any row.
  if (resultsModel_->rowCount() > 0) resultsModel_->MoveCursor(0);
}

void TfmTransactionView::ShowSearchCaption() {
  // The choice of title rests on the normalized searchText_, but the quoted text is the box's own
  // text, trimmed and not lower-cased.
  setWindowTitle(searchText_.isEmpty() ? QStringLiteral("Transactions of all months")
                                       : QStringLiteral("Transactions of all months matching \"%1\"").arg(edSearchTransactions->text().trimmed()));
}

// ------------------------------------------------------------ searching

void TfmTransactionView::edSearchTransactionsChange() {
  if (!dm_.IsConnected()) return;
  // Placeholder text is not a search, and searchText_ keeps its last value. The handler goes on
  // only for the first all-months pass: no text and no rows yet. That pass lists the results of an
  // empty search.
  if (ShowsPlaceholder(edSearchTransactions)) {
    if (!AllMonths() || !searchText_.isEmpty() || resultsModel_->rowCount() > 0) return;
  } else {
    searchText_ = NormalizeSearchText(edSearchTransactions->text());
  }
  // The matcher is rebuilt on every change; the dataset filter reads search_, so it is set before
  // ApplyFilter runs.
  search_.emplace(searchText_);
  if (AllMonths()) {
    // The current tid is handed over so that the same transaction stays current if it is still
    // among the results.
    resultsModel_->SetRows(index_.Search(searchText_), resultsModel_->CurrentTid());
    ShowSearchCaption();
  } else {
    dm_.ApplyFilter(*dataset_, searchText_, [this](jet::Dataset& dataset) { return quTransactionsViewFilterRecord(dataset); });
  }
}

// The joined text of the transaction lists; of the amounts only those the file holds.
bool TfmTransactionView::quTransactionsViewFilterRecord(jet::Dataset& dataset) {
  // Without text or a matcher every row passes. Otherwise a row passes when the matcher finds the
  // text in the joined name and notes, or when one of its amounts matches.
  if (searchText_.isEmpty() || !search_) return true;
  const QString name = dataset.AsString(QStringLiteral("name")), notes = dataset.AsString(QStringLiteral("notes"));
  return search_->MatchesText({name, kSearchJoiner, notes, kSearchJoiner}) || MatchesAmounts(*search_, dataset);
}

// ------------------------------------------------------------ edit and delete

void TfmTransactionView::btTransactionEditClick() {
  if (!dm_.IsConnected()) return;
  // Category mode edits the dataset's current row in place and then requeries it, keeping that
  // row.
  if (!AllMonths()) {
    if (commands_.EditTransaction(dataset_.get())) RequeryKeepingRow();
    return;
  }
  const int tid = resultsModel_->CurrentTid();
  // A tid of 0 or less means no result row is current, and nothing opens.
  if (tid <= 0) return;
  // The command gets a dataset holding just that transaction, read by its id; afterwards only that
  // tid is reread into the index.
  std::unique_ptr<jet::Dataset> row = dm_.OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), tid);
  if (commands_.EditTransaction(row.get())) ReloadSearchRows(tid);
}

void TfmTransactionView::btTransactionDeleteClick() {
  if (!dm_.IsConnected()) return;
  // The tid is taken before deleting because the delete command moves the cursor to the
  // neighbouring row. Passing the deleted tid to ReloadSearchRows then takes it out of the index.
  const int tid = AllMonths() ? resultsModel_->CurrentTid() : 0;
  if (!commands_.DeleteTransactions(grTransactionsView)) return;
  if (AllMonths()) ReloadSearchRows(tid);
  else RequeryKeepingRow();
}

void TfmTransactionView::grTransactionsViewDblClick(const QModelIndex& index) {
  // A double click outside any row does nothing.
  if (index.isValid()) btTransactionEditClick();
}

// ------------------------------------------------------------ requery

void TfmTransactionView::RequeryKeepingRow() {
  if (AllMonths()) {
    ReloadSearchRows(resultsModel_->CurrentTid());
    return;
  }
  // The controls stay disabled while the rows are reread. The try block re-enables them even when
  // Requery or Locate throws, and then passes the exception on.
  dataset_->DisableControls();
  // The current tid is read before the requery. It is 0 when the dataset is closed or past its
  // end, and then no row is looked for.
  const int tid = dataset_->Active() && !dataset_->Eof() ? dataset_->AsInteger(QStringLiteral("tid")) : 0;
  try {
    dataset_->Requery();
    if (tid > 0) dataset_->Locate(QStringLiteral("tid"), tid);
  } catch (...) {
    dataset_->EnableControls();
    throw;
  }
  dataset_->EnableControls();
}

// The changed transaction is read again (or leaves the index when it went);
// the search runs again and the row the list's cursor is on stays current.
void TfmTransactionView::ReloadSearchRows(int changedTid) {
  // The current tid is read before the index changes. After a delete it names the neighbouring
  // row, not changedTid. A changedTid of 0 skips the reread and only runs the search again.
  const int current = resultsModel_->CurrentTid();
  if (changedTid > 0) index_.Reload(dm_.dbConnection, changedTid);
  resultsModel_->SetRows(index_.Search(searchText_), current);
}

// ------------------------------------------------------------ opening

void ShowCategoryMonth(Tdm& dm, const TTransactionViewCommands& commands, QWidget* parent, TViewPeriod period, int catid,
                       TDateTime date) {
  // The period always ends at the end of the date's month and starts at the month or year start.
  // For a date in March with YearToDate, it runs from 1 January to the end of March.
  const TDateTime first = period == TViewPeriod::Month ? StartOfMonth(date) : StartOfYear(date);
  ShowCategoryTransactions(dm, commands, parent, catid, first, EndOfMonth(date));
}

void ShowCategoryTransactions(Tdm& dm, const TTransactionViewCommands& commands, QWidget* parent, int catid, TDateTime firstDay,
                              TDateTime lastDay) {
  // The window lives on the stack and exec blocks until it closes; when the query fails, no window
  // is shown at all.
  TfmTransactionView window(dm, commands, parent);
  if (!window.OpenCategory(catid, firstDay, lastDay)) return;
  window.exec();
}

void ShowAllMonthsSearch(Tdm& dm, const TTransactionViewCommands& commands, QWidget* parent, const QString& searchText) {
  // OpenAllMonths cannot fail, so the window always shows.
  TfmTransactionView window(dm, commands, parent);
  window.OpenAllMonths(searchText);
  window.exec();
}
