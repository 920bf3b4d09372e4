/*
 * Builds the Categories page: a category summary grid above a panel that holds the current
 * category's transactions beside a chart area, each part with its own toolbar. Moving the summary
 * model's cursor makes the data module refresh the transactions below. Most commands check the
 * connection and hand the work to the main window (shell_), which adds, edits and deletes
 * categories and transactions and marks views stale. Refresh reloads the summary and keeps its
 * category when this page is the current one.
 */
#include "ui/pages/categories_page.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "store/data_module.h"
#include "ui/category_list_models.h"
#include "ui/data_grid.h"
#include "ui/entry_forms.h"
#include "ui/form_view_transactions.h"
#include "ui/main.h"
#include "ui/menus.h"
#include "ui/pages/page_parts.h"
#include "ui/search_box.h"

// The widgets are built first because the models are attached to grids made there, and commands
// are connected only after the models exist, since ConnectCommands connects to summaryModel_.
TCategoriesPage::TCategoriesPage(Tdm& dm, TfmMain& shell, QWidget* parent) : QWidget(parent), dm_(dm), shell_(shell) {
  BuildWidgets();
  summaryModel_ = new TCategorySummaryModel(dm_, this);
  grCategories->SetGridModel(summaryModel_);
  transactionsModel_ = NewCategoryTransactionsModel(dm_, this);
  grTransCat->SetGridModel(transactionsModel_);
  grTransCat->SetMultiSort(true);
  // The notes column takes up the grid's spare width.
  grTransCat->SetFillColumn(grTransCat->GridModel()->ColumnOfField(QStringLiteral("notes")));
  ConnectCommands();
  BuildPopupMenus();
}

void TCategoriesPage::BuildWidgets() {
  setObjectName(QStringLiteral("tsTransactionsByCategory"));
  QToolBar* toolbar = NewToolbar(this);
  sbNewCategory = AddToolButton(toolbar, QStringLiteral("sbNewCategory"), QStringLiteral("New"), QStringLiteral("New category"));
  // The New button opens its menu at once on a click, with no separate default action.
  pmNewCategory = new QMenu(sbNewCategory);
  sbNewCategory->setMenu(pmNewCategory);
  sbNewCategory->setPopupMode(QToolButton::InstantPopup);
  btCategoryEdit = AddToolButton(toolbar, QStringLiteral("btCategoryEdit"), QStringLiteral("Edit"), QStringLiteral("Edit category"));
  btCategoryDelete = AddToolButton(toolbar, QStringLiteral("btCategoryDelete"), QStringLiteral("Delete"), QStringLiteral("Delete category"));
  edSearchCategories = SearchBox(QStringLiteral("edSearchCategories"), toolbar);
  sbPrintCategories = Unavailable(AddToolButton(toolbar, QStringLiteral("sbPrintCategories"), QStringLiteral("Report")));
  sbShowTransactionsThisMonth =
      AddToolButton(toolbar, QStringLiteral("sbShowTransactionsThisMonth"), QStringLiteral("Month"), QStringLiteral("Show all for this month"));
  sbShowTransactionsThisYear =
      AddToolButton(toolbar, QStringLiteral("sbShowTransactionsThisYear"), QStringLiteral("Year"), QStringLiteral("Show all for this year"));
  sbStarterCategories = AddToolButton(toolbar, QStringLiteral("sbStarterCategories"), QStringLiteral("Add Starter Categories"),
                                      QStringLiteral("Add a set of common household categories"));
  // AddToolButton has just added the starter-set button, so the toolbar's last action belongs to
  // it; hiding that action hides the button.
  starterCategoriesItem_ = toolbar->actions().constLast();
  starterCategoriesItem_->setVisible(false);
  grCategories = new TDataGrid(QStringLiteral("grCategories"), this);

  paCategoriesBottom = new QWidget(this);
  paCategoriesBottom->setObjectName(QStringLiteral("paCategoriesBottom"));
  QToolBar* bottomBar = NewToolbar(paCategoriesBottom);
  sbTransCatEdit = AddToolButton(bottomBar, QStringLiteral("sbTransCatEdit"), QStringLiteral("Edit"), QStringLiteral("Edit transaction"));
  sbSetCategory = AddToolButton(bottomBar, QStringLiteral("sbSetCategory"), QStringLiteral("Set Category"));
  sbSetCategory->setPopupMode(QToolButton::InstantPopup);
  sbTransCatDelete = AddToolButton(bottomBar, QStringLiteral("sbTransCatDelete"), QStringLiteral("Delete"), QStringLiteral("Delete transaction"));
  grTransCat = new TDataGrid(QStringLiteral("grTransCat"), paCategoriesBottom);
  grTransCat->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Chart1 = new QWidget(paCategoriesBottom);
  Chart1->setObjectName(QStringLiteral("Chart1"));
  Chart1->setMinimumWidth(50);
  BottomSplitter = new QSplitter(Qt::Horizontal, paCategoriesBottom);
  auto* left = new QWidget(BottomSplitter);
  QVBoxLayout* leftLayout = PageLayout(left);
  leftLayout->addWidget(bottomBar);
  leftLayout->addWidget(grTransCat, 1);
  BottomSplitter->addWidget(left);
  BottomSplitter->addWidget(Chart1);
  // Only the transactions side grows with the splitter; the chart keeps its width.
  BottomSplitter->setStretchFactor(0, 1);
  PageLayout(paCategoriesBottom)->addWidget(BottomSplitter);

  CategoriesSplitter = new QSplitter(Qt::Vertical, this);
  CategoriesSplitter->addWidget(grCategories);
  CategoriesSplitter->addWidget(paCategoriesBottom);
  // Extra height goes to the summary.
  CategoriesSplitter->setStretchFactor(0, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(toolbar);
  layout->addWidget(CategoriesSplitter, 1);
}

void TCategoriesPage::ConnectCommands() {
  // The category's transactions follow the summary's current row.
  connect(summaryModel_, &TGridModel::CursorMoved, this, [this] { dm_.RefreshTransCatDetail(); });
  // Deleting with the key and deleting with the button both go through the shell's
  // DeleteTransactions on this grid.
  connect(grTransCat, &TDataGrid::DeleteKeyReleased, this, [this] { shell_.DeleteTransactions(grTransCat); });
  connect(sbTransCatDelete, &QToolButton::clicked, this, [this] { shell_.DeleteTransactions(grTransCat); });
  InstallSearchBox(edSearchCategories, grCategories);
  connect(edSearchCategories, &QLineEdit::textChanged, this, &TCategoriesPage::edSearchCategoriesChange);
  // Both New items carry their kind as a tag, and the click reads it back with TagOf, so one
  // handler serves expenses and income.
  for (QAction* item : {AddTaggedItem(pmNewCategory, QStringLiteral("Expense1"), QStringLiteral("Expense"), kKindExpense),
                        AddTaggedItem(pmNewCategory, QStringLiteral("Income1"), QStringLiteral("Income"), kKindIncome)})
    connect(item, &QAction::triggered, this, [this, item] { Income1Click(TagOf(item)); });
  connect(btCategoryEdit, &QToolButton::clicked, this, &TCategoriesPage::btCategoryEditClick);
  connect(btCategoryDelete, &QToolButton::clicked, this, &TCategoriesPage::btCategoryDeleteClick);
  connect(grCategories, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // A grid without a model has no columns in which to look up the clicked field.
    if (!grCategories->GridModel()) return;
    const TGridColumn& column = grCategories->GridModel()->Columns().at(index.column());
    grCategoriesDblClick(column.field, column.yearToDate);
  });
  connect(sbShowTransactionsThisMonth, &QToolButton::clicked, this, &TCategoriesPage::sbShowTransactionsThisMonthClick);
  connect(sbShowTransactionsThisYear, &QToolButton::clicked, this, &TCategoriesPage::sbShowTransactionsThisYearClick);
  connect(sbStarterCategories, &QToolButton::clicked, this, &TCategoriesPage::sbStarterCategoriesClick);
  connect(sbTransCatEdit, &QToolButton::clicked, this, &TCategoriesPage::sbTransCatEditClick);
  connect(grTransCat, &QAbstractItemView::doubleClicked, this, &TCategoriesPage::EditTransactionByDoubleClick);
}

// ------------------------------------------------------------ the categories

void TCategoriesPage::Income1Click(int tag) {
  // A budget must exist before a category is added, and an id of 0 or less means no category was
  // added, so nothing is reloaded.
  if (!shell_.EnsureBudgetForEntry()) return;
  const int catid = shell_.AddNewCategory(tag);
  if (catid <= 0) return;
  shell_.ReloadCategoryCombo();  // runs the refresh pass of the categories
  // The locate comes after the reload, so it works on the refreshed summary.
  dm_.LocateCategory(catid);
}

void TCategoriesPage::btCategoryEditClick() {
  if (dm_.IsConnected()) shell_.EditCategory(SummaryCategoryId());
}

void TCategoriesPage::btCategoryDeleteClick() {
  if (dm_.IsConnected()) shell_.DeleteCategory(SummaryCategoryId());
}

// The amounts open the transactions behind them: a year-to-date column those
// of the year, any other column those of the month.
void TCategoriesPage::grCategoriesDblClick(const QString& field, bool yearToDate) {
  if (yearToDate) return sbShowTransactionsThisYearClick();
  if (field != QLatin1String("name")) return sbShowTransactionsThisMonthClick();
  // On the name column, id 0 (no row, or the row of transactions without a category) starts a new
  // category instead of editing one.
  if (SummaryCategoryId() <= 0) shell_.mnAddNewCategoryClick();
  else btCategoryEditClick();
}

namespace {
// The summary's current row names a category (a null id counts as 0, the
// transactions without one); no row, no window.
std::optional<int> SummaryRowCategory(jet::Dataset& summary) {
  if (!summary.Active() || summary.Eof()) return std::nullopt;
  const int catid = summary.Field(QStringLiteral("catid")).toInt();
  // A negative id also gives no window.
  if (catid < 0) return std::nullopt;
  return catid;
}
}  // namespace

void TCategoriesPage::sbShowTransactionsThisMonthClick() {
  if (const auto catid = SummaryRowCategory(dm_.quCategories))
    ShowCategoryMonth(dm_, shell_.TransactionViewCommands(), &shell_, TViewPeriod::Month, *catid, shell_.CalendarDate());
}

void TCategoriesPage::sbShowTransactionsThisYearClick() {
  if (const auto catid = SummaryRowCategory(dm_.quCategories))
    ShowCategoryMonth(dm_, shell_.TransactionViewCommands(), &shell_, TViewPeriod::YearToDate, *catid, shell_.CalendarDate());
}

void TCategoriesPage::sbStarterCategoriesClick() {
  // Nothing is reloaded when no starter category was added.
  if (!dm_.IsConnected() || dm_.AddStarterCategories() == 0) return;
  shell_.ReloadCategoryCombo();
  shell_.MarkStale(rpAll, TRefresh::NowForced);
}

void TCategoriesPage::edSearchCategoriesChange() {
  // While the box shows its placeholder, its text is not passed on as a search.
  if (ShowsPlaceholder(edSearchCategories) || !dm_.IsConnected()) return;
  dm_.SetSearchText(ssCategories, edSearchCategories->text());
}

int TCategoriesPage::SummaryCategoryId() {
  jet::Dataset& summary = dm_.quCategories;
  return summary.Active() && !summary.Eof() ? summary.AsInteger(QStringLiteral("catid")) : 0;
}

int TCategoriesPage::SummaryCategoryType() {
  jet::Dataset& summary = dm_.quCategories;
  const int type = summary.Active() && !summary.Eof() ? summary.AsInteger(QStringLiteral("ctypeid")) : 0;
  // Any type other than income, including 0 when there is no current row, counts as expense.
  return type == kKindIncome ? kKindIncome : kKindExpense;
}

// ------------------------------------------------------------ the category's transactions

void TCategoriesPage::sbTransCatEditClick() { shell_.EditTransaction(&dm_.quTransCat); }

// Unlike the toolbar's Edit, a double click does nothing while disconnected.
void TCategoriesPage::EditTransactionByDoubleClick() {
  if (dm_.IsConnected()) shell_.EditTransaction(&dm_.quTransCat);
}

void TCategoriesPage::Refresh() {
  if (!dm_.IsConnected()) return;
  // Marked rows are dropped before the list is reloaded.
  grTransCat->clearSelection();
  // catid stays -1 unless this page is shown and the summary has a current row; in that case the
  // row's category is passed to the refresh.
  int catid = -1;
  if (shell_.CurrentPage() == kPageCategories && dm_.quCategories.Active() && !dm_.quCategories.Eof())
    catid = dm_.quCategories.AsInteger(QStringLiteral("catid"));
  // The summary's list is reset once, at the end, so its category's transactions follow once.
  TBoundViews::Reset reset(dm_.quCategories.Views());
  dm_.RefreshCategorySummary(catid);
  // The starter button's action is shown only while the budget has no categories, and this is
  // checked again on each refresh.
  starterCategoriesItem_->setVisible(dm_.HasNoCategories());
}
