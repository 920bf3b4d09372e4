/*
 * Builds the Transactions page (toolbar, transaction grid, a day-summary strip below it and the
 * list's pop-up menu with its category submenu) and routes their commands to the data module dm_
 * and the main window shell_. New and edited records go through the shell's transaction dialog;
 * after an edit ShowTransaction moves to the record's month, drops a search that would hide it,
 * marks views stale and selects it. The summary strip follows the model's cursor. A category
 * chosen from the pop-up is written to the current row, and the other pages are marked stale.
 */
#include "ui/pages/transactions_page.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "reports/totals_texts.h"
#include "store/data_module.h"
#include "ui/category_menu.h"
#include "ui/data_grid.h"
#include "ui/entry_forms.h"
#include "ui/form_view_transactions.h"
#include "ui/main.h"
#include "ui/menus.h"
#include "ui/pages/page_parts.h"
#include "ui/search_box.h"
#include "ui/transaction_list_model.h"

namespace {
// rpAll with the rpRecurring bit cleared: a transaction edit refreshes every page except the
// recurring list.
constexpr int kAllButRecurring = rpAll & ~rpRecurring;
}  // namespace

TTransactionsPage::TTransactionsPage(Tdm& dm, TfmMain& shell, QWidget* parent) : QWidget(parent), dm_(dm), shell_(shell) {
  BuildWidgets();
  model_ = new TTransactionListModel(dm_, this);
  grTransactions->SetGridModel(model_);
  // The notes column is looked up by field name, so the fill column follows the column list rather
  // than a fixed index.
  grTransactions->SetFillColumn(grTransactions->GridModel()->ColumnOfField(QStringLiteral("notes")));
  // ConnectCommands connects model_'s CursorMoved, so it must run after the model exists.
  ConnectCommands();
  BuildPopupMenu();
}

void TTransactionsPage::BuildWidgets() {
  setObjectName(QStringLiteral("tsAllTransactions"));
  QToolBar* toolbar = NewToolbar(this);
  sbAddNewTransaction = AddToolButton(toolbar, QStringLiteral("sbAddNewTransaction"), QStringLiteral("New"), QStringLiteral("New transaction"));
  btTransactionEdit = AddToolButton(toolbar, QStringLiteral("btTransactionEdit"), QStringLiteral("Edit"), QStringLiteral("Edit transaction"));
  btTransactionDelete = AddToolButton(toolbar, QStringLiteral("btTransactionDelete"), QStringLiteral("Delete"), QStringLiteral("Delete transaction"));
  sbMakeRecurring = AddToolButton(toolbar, QStringLiteral("sbMakeRecurring"), QStringLiteral("Recur"), QStringLiteral("Make a recurring item of this transaction"));
  edSearchTransactions = SearchBox(QStringLiteral("edSearchTransactions"), toolbar);
  sbSearchAllMonths = AddToolButton(toolbar, QStringLiteral("sbSearchAllMonths"), QStringLiteral("Search all months"),
                                    QStringLiteral("Find the search text in every month (Ctrl+Shift+F)"));
  // Unavailable leaves the Report button visible but disabled; it gets no connection.
  sbPrintTransactions = Unavailable(AddToolButton(toolbar, QStringLiteral("sbPrintTransactions"), QStringLiteral("Report")));
  sbImport = AddToolButton(toolbar, QStringLiteral("sbImport"), QStringLiteral("Import"), QStringLiteral("Import a bank statement"));
  grTransactions = new TDataGrid(QStringLiteral("grTransactions"), this);

  paDaySummary = new QWidget(this);
  paDaySummary->setObjectName(QStringLiteral("paDaySummary"));
  laDailyTotalLabel = new QLabel(paDaySummary);
  laDailyTotalLabel->setObjectName(QStringLiteral("laDailyTotalLabel"));
  laDailyTotal = new QLabel(paDaySummary);
  laDailyTotal->setObjectName(QStringLiteral("laDailyTotal"));
  auto* summary = new QHBoxLayout(paDaySummary);
  summary->setContentsMargins(6, 3, 6, 3);
  summary->addWidget(laDailyTotalLabel);
  // Stretch 1 lets the total take the strip's spare width while the label keeps its own.
  summary->addWidget(laDailyTotal, 1);

  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(toolbar);
  layout->addWidget(grTransactions, 1);
  // Added without stretch, the summary strip keeps its own height under the grid, which takes the
  // rest.
  layout->addWidget(paDaySummary);
}

void TTransactionsPage::ConnectCommands() {
  // Every cursor move rewrites the summary, so it tracks the selected row's day.
  connect(model_, &TGridModel::CursorMoved, this, &TTransactionsPage::ShowDaySummary);
  // The Delete key, the Delete button and the pop-up's Delete all pass the grid to the same shell
  // call.
  connect(grTransactions, &TDataGrid::DeleteKeyReleased, this, [this] { shell_.DeleteTransactions(grTransactions); });
  connect(btTransactionDelete, &QToolButton::clicked, this, [this] { shell_.DeleteTransactions(grTransactions); });
  InstallSearchBox(edSearchTransactions, grTransactions);
  connect(edSearchTransactions, &QLineEdit::textChanged, this, &TTransactionsPage::edSearchTransactionsChange);
  connect(sbSearchAllMonths, &QToolButton::clicked, this, &TTransactionsPage::sbSearchAllMonthsClick);
  connect(sbAddNewTransaction, &QToolButton::clicked, this, &TTransactionsPage::sbAddNewTransactionClick);
  connect(btTransactionEdit, &QToolButton::clicked, this, &TTransactionsPage::btTransactionEditClick);
  connect(grTransactions, &QAbstractItemView::doubleClicked, this, &TTransactionsPage::btTransactionEditClick);
}

// ------------------------------------------------------------ new and edit

void TTransactionsPage::sbAddNewTransactionClick() {
  if (!shell_.EnsureBudgetForEntry()) return;
  TTransaction record;
  // The record is stored only when the dialog returns true; a cancelled dialog stores nothing.
  if (shell_.EditTransactionDialog(&record)) shell_.StoreNewTransaction(&record);
}

void TTransactionsPage::btTransactionEditClick() {
  // When disconnected nothing happens; EditTransaction itself returns false for an empty list or a
  // cancelled dialog.
  if (dm_.IsConnected()) EditTransaction();
}

bool TTransactionsPage::EditTransaction() {
  TTransaction record;
  if (!dm_.ReadTransactionRecord(&record)) return false;
  if (!shell_.EditTransactionDialog(&record)) return false;
  // The record is written first, then shown, since ShowTransaction uses its date and tid to
  // reselect it.
  dm_.UpdateTransaction(&record);
  ShowTransaction(record);
  return true;
}

// ------------------------------------------------------------ search

void TTransactionsPage::edSearchTransactionsChange() {
  // Placeholder text and a missing connection both leave the filter untouched.
  if (ShowsPlaceholder(edSearchTransactions) || !dm_.IsConnected()) return;
  dm_.SetSearchText(ssTransactions, edSearchTransactions->text());
}

void TTransactionsPage::sbSearchAllMonthsClick() {
  if (!dm_.IsConnected()) return;
  // Placeholder text counts as an empty search for the all-months window.
  const QString text = ShowsPlaceholder(edSearchTransactions) ? QString() : edSearchTransactions->text();
  ShowAllMonthsSearch(dm_, shell_.TransactionViewCommands(), &shell_, text);
}

void TTransactionsPage::ClearTransactionSearch() {
  edSearchTransactions->clear();
  if (!edSearchTransactions->hasFocus()) SearchBoxExit(edSearchTransactions);
}

// ------------------------------------------------------------ showing

void TTransactionsPage::ShowTransaction(const TTransaction& transaction) {
  // The month changes first, so the later refresh and locate act on the record's month.
  shell_.GoToMonthOf(transaction.tdate);
  if (!ShowsPlaceholder(edSearchTransactions)) {
    const QString name = dm_.CategoryName(ckAll, transaction.catid);
    // A search the record's category name, amounts and notes do not match would hide the row, so
    // the search is cleared and LocateTid can find it.
    if (!dm_.MatchesSearch(dm_.SearchTexts[ssTransactions], name, transaction.outflow, transaction.inflow, transaction.notes))
      ClearTransactionSearch();
  }
  shell_.MarkStale(kAllButRecurring, TRefresh::Now);
  dm_.tmTransactions.LocateTid(transaction.tid);
}

void TTransactionsPage::ShowDaySummary() {
  if (!dm_.IsConnected()) return;
  // DaySummaryDate works out the summary's day from the calendar's date before the texts are
  // built.
  const TDaySummaryTexts texts = DaySummaryTexts(dm_, DaySummaryDate(dm_, shell_.CalendarDate()));
  laDailyTotalLabel->setText(texts.label);
  laDailyTotal->setText(texts.total);
}

void TTransactionsPage::Refresh() { dm_.RefreshTransactionList(0); }

// ------------------------------------------------------------ the pop-up menu

void TTransactionsPage::BuildPopupMenu() {
  // The submenu starts empty; aboutToShow refills it each time, so its list fits the row current
  // at that moment.
  mnChangeCategory = NewNamedMenu(QStringLiteral("mnChangeCategory"), QStringLiteral("Change Category To..."), this);
  connect(mnChangeCategory, &QMenu::aboutToShow, this, &TTransactionsPage::pmTransCategoryPopup);
  pmTransCategory = NewNamedMenu(QStringLiteral("pmTransCategory"), {}, this);
  connect(AddNamedItem(pmTransCategory, QStringLiteral("mnNewTransaction"), QStringLiteral("New")), &QAction::triggered, this,
          &TTransactionsPage::sbAddNewTransactionClick);
  connect(AddNamedItem(pmTransCategory, QStringLiteral("mnEditTransaction"), QStringLiteral("Edit")), &QAction::triggered, this,
          &TTransactionsPage::btTransactionEditClick);
  connect(AddNamedItem(pmTransCategory, QStringLiteral("mnDeleteTransaction"), QStringLiteral("Delete")), &QAction::triggered, this,
          [this] { shell_.DeleteTransactions(grTransactions); });
  pmTransCategory->addSeparator();
  pmTransCategory->addMenu(mnChangeCategory);
  pmTransCategory->addSeparator();
  connect(AddNamedItem(pmTransCategory, QStringLiteral("mnTransactionsBackground"), QStringLiteral("Change Background")),
          &QAction::triggered, &shell_, &TfmMain::GridColor1Click);
  AttachPopupMenu(grTransactions, pmTransCategory);
}

// The list of the current row's kind, the row's own category included.
void TTransactionsPage::pmTransCategoryPopup() {
  // Kind 0 stands in when the list is closed or past its end; CategoryTypeOfKind turns the kind
  // into the category type the list is filled with.
  const int kind = dm_.tmTransactions.Active() && !dm_.tmTransactions.Eof() ? dm_.tmTransactions.Current().typeid_ : 0;
  const int type = CategoryTypeOfKind(kind);
  FillCategoryMenu(
      mnChangeCategory, dm_.CategoryList(type), type, 0, [this](QAction* item) { SetTransCategoryItemClick(item); },
      [this](QAction* item) { AddTransCategoryItemClick(item); });
}

void TTransactionsPage::SetTransCategoryItemClick(QAction* item) {
  // The action's tag is the chosen category's id; the mask marks every page but this one stale.
  dm_.SetCurrentTransactionCategory(TagOf(item));
  shell_.MarkStale(rpAll & ~rpTransactions, TRefresh::Now);
}

void TTransactionsPage::AddTransCategoryItemClick(QAction* item) {
  const int catid = shell_.AddNewCategory(TagOf(item));
  // An id of 0 or less means no category was added, and the row keeps its category.
  if (catid <= 0) return;
  // The combo is reloaded first so the new category is in it before the row takes it.
  shell_.ReloadCategoryCombo();
  dm_.SetCurrentTransactionCategory(catid);
  shell_.MarkStale(rpAll & ~rpTransactions, TRefresh::Now);
}
