// The Categories page's pop-up menus: the summary's, the category
// transactions list's with its "Change Category To...", the toolbar's "Set
// Category", and moving transactions to another category.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "store/data_module.h"
#include "ui/category_menu.h"
#include "ui/data_grid.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/menus.h"
#include "ui/pages/categories_page.h"

void TCategoriesPage::BuildPopupMenus() {
  // In the summary's menu, New always adds an expense category; the other items reuse the
  // toolbar's handlers, and Change Background goes to the main window.
  pmCategoriesGrid = NewNamedMenu(QStringLiteral("pmCategoriesGrid"), {}, this);
  connect(AddNamedItem(pmCategoriesGrid, QStringLiteral("mnNewCategory"), QStringLiteral("New")), &QAction::triggered, this,
          [this] { Income1Click(kKindExpense); });
  connect(AddNamedItem(pmCategoriesGrid, QStringLiteral("mnEditSummaryCategory"), QStringLiteral("Edit")), &QAction::triggered, this,
          &TCategoriesPage::btCategoryEditClick);
  connect(AddNamedItem(pmCategoriesGrid, QStringLiteral("mnDeleteSummaryCategory"), QStringLiteral("Delete")), &QAction::triggered,
          this, &TCategoriesPage::btCategoryDeleteClick);
  pmCategoriesGrid->addSeparator();
  connect(AddNamedItem(pmCategoriesGrid, QStringLiteral("mnShowAllThisMonth"), QStringLiteral("Show all for this month")),
          &QAction::triggered, this, &TCategoriesPage::sbShowTransactionsThisMonthClick);
  connect(AddNamedItem(pmCategoriesGrid, QStringLiteral("mnShowAllThisYear"), QStringLiteral("Show all for this year")),
          &QAction::triggered, this, &TCategoriesPage::sbShowTransactionsThisYearClick);
  pmCategoriesGrid->addSeparator();
  connect(AddNamedItem(pmCategoriesGrid, QStringLiteral("mnCategoriesBackground"), QStringLiteral("Change Background")),
          &QAction::triggered, &shell_, &TfmMain::GridColor1Click);
  AttachPopupMenu(grCategories, pmCategoriesGrid);

  mnTransCatChangeCategory = NewNamedMenu(QStringLiteral("mnTransCatChangeCategory"), QStringLiteral("Change Category To..."), this);
  // The submenu is refilled each time it is about to show, so it follows the summary's current row
  // at that moment.
  connect(mnTransCatChangeCategory, &QMenu::aboutToShow, this, &TCategoriesPage::pmTransCatCategoryPopup);
  pmTransCatCategory = NewNamedMenu(QStringLiteral("pmTransCatCategory"), {}, this);
  connect(AddNamedItem(pmTransCatCategory, QStringLiteral("mnEditTransCat"), QStringLiteral("Edit")), &QAction::triggered, this,
          &TCategoriesPage::sbTransCatEditClick);
  pmTransCatCategory->addMenu(mnTransCatChangeCategory);
  connect(AddNamedItem(pmTransCatCategory, QStringLiteral("mnDeleteTransCat"), QStringLiteral("Delete")), &QAction::triggered, this,
          [this] { shell_.DeleteTransactions(grTransCat); });
  pmTransCatCategory->addSeparator();
  connect(AddNamedItem(pmTransCatCategory, QStringLiteral("mnTransCatBackground"), QStringLiteral("Change Background")),
          &QAction::triggered, &shell_, &TfmMain::GridColor1Click);
  AttachPopupMenu(grTransCat, pmTransCatCategory);

  pmSetCategory = NewNamedMenu(QStringLiteral("pmSetCategory"), QStringLiteral("Set Category"), this);
  // Set Category is refilled the same way and opened from the toolbar button.
  connect(pmSetCategory, &QMenu::aboutToShow, this, &TCategoriesPage::pmSetCategoryPopup);
  sbSetCategory->setMenu(pmSetCategory);
}

void TCategoriesPage::pmTransCatCategoryPopup() { FillMoveMenu(mnTransCatChangeCategory); }

void TCategoriesPage::pmSetCategoryPopup() { FillMoveMenu(pmSetCategory); }

// The categories of the summary's type but its current one.
void TCategoriesPage::FillMoveMenu(QMenu* menu) {
  const int type = SummaryCategoryType();
  // Items that pick a category go to SetCategoryItemClick, and items for a new category go to
  // AddTransCatCategoryItemClick.
  FillCategoryMenu(
      menu, dm_.CategoryList(type), type, SummaryCategoryId(), [this](QAction* item) { SetCategoryItemClick(item); },
      [this](QAction* item) { AddTransCatCategoryItemClick(item); });
}

// The item's tag is the id of the category to move to.
void TCategoriesPage::SetCategoryItemClick(QAction* item) { MoveToCategory(grTransCat, TagOf(item)); }

void TCategoriesPage::AddTransCatCategoryItemClick(QAction* item) {
  // Here the tag is passed to AddNewCategory as a kind. Nothing moves when no category was made
  // (id 0 or less), and the combo is reloaded before the move.
  const int catid = shell_.AddNewCategory(TagOf(item));
  if (catid <= 0) return;
  shell_.ReloadCategoryCombo();
  MoveToCategory(grTransCat, catid);
}

// ------------------------------------------------------------ moving transactions

// The category transactions list is the grid whose rows are moved.
void TCategoriesPage::MoveToCategory(TDataGrid* grid, int catid) {
  // Only the category transactions grid is handled; any other grid is ignored.
  if (grid == grTransCat) MoveToCategory(dm_.quTransCat, grid->MarkedRows(), catid);
}

// One marked row or none moves the current row; an error on one of several
// marked rows leaves the others to be moved. Afterwards the first row stays
// current when it is still listed, else its neighbour.
void TCategoriesPage::MoveToCategory(jet::Dataset& dataset, const QList<int>& markedRows, int catid) {
  // An id of 0 or less is no category to move to.
  if (catid <= 0) return;
  const int tid = dataset.Active() && !dataset.Eof() ? dataset.AsInteger(QStringLiteral("tid")) : 0;
  // With fewer than two marked rows the current row is the one that moves, so a current row must
  // exist.
  if (markedRows.size() < 2 && tid <= 0) return;
  // The dataset's views are held back while the cursor moves between rows, and they are reset once
  // when heldBack goes out of scope.
  const TBoundViews::Reset heldBack(dataset.Views());
  // The neighbour is taken before anything moves, while the current row is still listed.
  const int neighbour = dm_.NeighbourId(dataset, QStringLiteral("tid"));
  if (markedRows.size() < 2) {
    dm_.SetTransactionCategory(tid, catid);
  } else {
    // The moves of several rows all take place while one TUndoHistory::Step of kind kStepCategory
    // is alive.
    const TUndoHistory::Step step(dm_.History(), kStepCategory);
    for (const int row : markedRows) {
      try {
        // Marked rows are row positions: the cursor moves to each one so that its tid can be read.
        dataset.MoveTo(row);
        dm_.SetTransactionCategory(dataset.AsInteger(QStringLiteral("tid")), catid);
      } catch (const std::exception&) {
        // the next marked row is still moved
      }
    }
  }
  shell_.MarkStale(rpAll, TRefresh::Now);
  if (tid <= 0) return;
  // If the cursor is still on the first transaction, it stays there. A transaction moved out of
  // this category is no longer listed, so the locate fails and the neighbour becomes current.
  if (!dataset.Eof() && dataset.AsInteger(QStringLiteral("tid")) == tid) return;
  if (!dataset.Locate(QStringLiteral("tid"), tid) && neighbour > 0) dataset.Locate(QStringLiteral("tid"), neighbour);
}
