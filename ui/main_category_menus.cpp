// The category menus: "Change Category To..." of the two transaction lists,
// "Set Category" of the Categories page, the quick-add list's pop-up menu,
// and moving transactions to another category.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "store/data_module.h"
#include "ui/category_combo.h"
#include "ui/category_glyph.h"
#include "ui/data_grid.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/menus.h"
#include "ui/quick_add_panel.h"

void TfmMain::BuildCategoryMenus() {
  // The three category submenus are rebuilt from the current category lists each time they are
  // about to show, not when they are built.
  mnChangeCategory_ = NewNamedMenu(QStringLiteral("mnChangeCategory"), QStringLiteral("Change Category To..."), this);
  connect(mnChangeCategory_, &QMenu::aboutToShow, this, &TfmMain::pmTransCategoryPopup);
  mnTransCatChangeCategory_ = NewNamedMenu(QStringLiteral("mnTransCatChangeCategory"), QStringLiteral("Change Category To..."), this);
  connect(mnTransCatChangeCategory_, &QMenu::aboutToShow, this, &TfmMain::pmTransCatCategoryPopup);
  pmSetCategory_ = NewNamedMenu(QStringLiteral("pmSetCategory"), QStringLiteral("Set Category"), this);
  connect(pmSetCategory_, &QMenu::aboutToShow, this, &TfmMain::pmSetCategoryPopup);
  // The Categories page's Set Category button opens this menu.
  categoriesPage_->sbSetCategory->setMenu(pmSetCategory_);
  connect(quickAdd_->pmCategoryEdit, &QMenu::aboutToShow, this, &TfmMain::pmCategoryEditPopup);
  connect(quickAdd_->cbCategory, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { quickAdd_->pmCategoryEdit->popup(quickAdd_->cbCategory->mapToGlobal(at)); });
  // The list pop-up menus below add mnChangeCategory_ and mnTransCatChangeCategory_ as submenus,
  // so both must exist before this call.
  BuildListPopupMenus();
}

namespace {
void AttachPopupMenu(TDataGrid* grid, QMenu* menu) {
  // The grid now emits customContextMenuRequested on a right-click instead of showing a default
  // menu.
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is the connection's context, so the connection ends when the menu is destroyed. The
  // point is mapped from the grid's viewport to screen coordinates.
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}
}  // namespace

// The pop-up menus of the transaction list, the category summary and the
// category transactions list, with the commands of entering and categories.
void TfmMain::BuildListPopupMenus() {
  // In the transaction list's menu, New and Edit go to the Transactions page. Delete goes through
  // the window's DeleteTransactions for that grid, which asks before deleting.
  QMenu* transactions = NewNamedMenu(QStringLiteral("pmTransCategory"), {}, this);
  connect(AddNamedItem(transactions, QStringLiteral("mnNewTransaction"), QStringLiteral("New")), &QAction::triggered,
          transactionsPage_, &TTransactionsPage::sbAddNewTransactionClick);
  connect(AddNamedItem(transactions, QStringLiteral("mnEditTransaction"), QStringLiteral("Edit")), &QAction::triggered,
          transactionsPage_, &TTransactionsPage::btTransactionEditClick);
  connect(AddNamedItem(transactions, QStringLiteral("mnDeleteTransaction"), QStringLiteral("Delete")), &QAction::triggered, this,
          [this] { DeleteTransactions(transactionsPage_->grTransactions); });
  transactions->addSeparator();
  transactions->addMenu(mnChangeCategory_);
  transactions->addSeparator();
  connect(AddNamedItem(transactions, QStringLiteral("mnTransactionsBackground"), QStringLiteral("Change Background")), &QAction::triggered,
          this, &TfmMain::GridColor1Click);
  AttachPopupMenu(transactionsPage_->grTransactions, transactions);

  QMenu* summary = NewNamedMenu(QStringLiteral("pmCategoriesGrid"), {}, this);
  // New in the category summary's menu always starts with the expense kind, whatever the current
  // row's type is.
  connect(AddNamedItem(summary, QStringLiteral("mnNewCategory"), QStringLiteral("New")), &QAction::triggered, categoriesPage_,
          [this] { categoriesPage_->Income1Click(kKindExpense); });
  connect(AddNamedItem(summary, QStringLiteral("mnEditSummaryCategory"), QStringLiteral("Edit")), &QAction::triggered,
          categoriesPage_, &TCategoriesPage::btCategoryEditClick);
  connect(AddNamedItem(summary, QStringLiteral("mnDeleteSummaryCategory"), QStringLiteral("Delete")), &QAction::triggered,
          categoriesPage_, &TCategoriesPage::btCategoryDeleteClick);
  summary->addSeparator();
  connect(AddNamedItem(summary, QStringLiteral("mnShowAllThisMonth"), QStringLiteral("Show all for this month")), &QAction::triggered,
          categoriesPage_, &TCategoriesPage::sbShowTransactionsThisMonthClick);
  connect(AddNamedItem(summary, QStringLiteral("mnShowAllThisYear"), QStringLiteral("Show all for this year")), &QAction::triggered,
          categoriesPage_, &TCategoriesPage::sbShowTransactionsThisYearClick);
  summary->addSeparator();
  connect(AddNamedItem(summary, QStringLiteral("mnCategoriesBackground"), QStringLiteral("Change Background")), &QAction::triggered,
          this, &TfmMain::GridColor1Click);
  AttachPopupMenu(categoriesPage_->grCategories, summary);

  // The category transactions menu has no New. Its Change Category submenu moves the marked rows
  // through MoveToCategory.
  QMenu* transCat = NewNamedMenu(QStringLiteral("pmTransCatCategory"), {}, this);
  connect(AddNamedItem(transCat, QStringLiteral("mnEditTransCat"), QStringLiteral("Edit")), &QAction::triggered, categoriesPage_,
          &TCategoriesPage::sbTransCatEditClick);
  transCat->addMenu(mnTransCatChangeCategory_);
  connect(AddNamedItem(transCat, QStringLiteral("mnDeleteTransCat"), QStringLiteral("Delete")), &QAction::triggered, this,
          [this] { DeleteTransactions(categoriesPage_->grTransCat); });
  transCat->addSeparator();
  connect(AddNamedItem(transCat, QStringLiteral("mnTransCatBackground"), QStringLiteral("Change Background")), &QAction::triggered,
          this, &TfmMain::GridColor1Click);
  AttachPopupMenu(categoriesPage_->grTransCat, transCat);
}

// Only a category with its own colours gets a coloured glyph. For any other, the item's icon is
// left as it is.
void TfmMain::PaintCategoryGlyph(QAction* item, const TCategory& category) {
  if (!HasOwnColors(category)) return;
  item->setIcon(CategoryGlyph(category.color, category.backcolor));
}

namespace {
// Every category of the list but "Unknown", "Add new..." and the one left
// out, then "Add New Category" for the type.
void FillCategoryMenu(QMenu* menu, const TUniStringList<TCategory>* list, int type, int leftOut,
                      const std::function<void(QAction*)>& entryClick, const std::function<void(QAction*)>& addClick) {
  // The menu is emptied first, so each fill rebuilds it from scratch. With no list, the menu stays
  // empty, without even "Add New Category".
  menu->clear();
  if (!list) return;
  // Skips the first and the last entry. Example: with a count of 5, the entries at 1, 2 and 3 are
  // listed.
  for (int i = 1; i + 1 < list->Count(); ++i) {
    const TCategory* category = list->Objects(i);
    if (category->catid == leftOut) continue;
    // Each item carries its category id as its tag, and the click handlers read it back with
    // TagOf.
    QAction* item = AddTaggedItem(menu, {}, category->name, category->catid);
    TfmMain::PaintCategoryGlyph(item, *category);
    QObject::connect(item, &QAction::triggered, menu, [entryClick, item] { entryClick(item); });
  }
  // The "Add New Category" item carries the type, not a category id, and its handler passes that
  // tag to AddNewCategory.
  if (list->Count() > 0) menu->addSeparator();
  QAction* add = AddTaggedItem(menu, QStringLiteral("mnAddNewCategoryItem"), QStringLiteral("Add New Category"), type);
  QObject::connect(add, &QAction::triggered, menu, [addClick, add] { addClick(add); });
}
}  // namespace

// The list of the current row's kind, the row's own category included.
void TfmMain::pmTransCategoryPopup() {
  // The kind comes from the current row of the transaction list, or 0 when the list is closed or
  // past its end.
  const int kind = dm_.tmTransactions.Active() && !dm_.tmTransactions.Eof() ? dm_.tmTransactions.Current().typeid_ : 0;
  const int type = CategoryTypeOfKind(kind);
  // Nothing is left out (0), so the row's own category stays in the list.
  FillCategoryMenu(
      mnChangeCategory_, dm_.CategoryList(type), type, 0, [this](QAction* item) { SetTransCategoryItemClick(item); },
      [this](QAction* item) { AddTransCategoryItemClick(item); });
}

void TfmMain::pmTransCatCategoryPopup() {
  // Both menus over the category transactions list use the summary's current row: its type for the
  // list, and its category left out.
  const int type = categoriesPage_->SummaryCategoryType();
  FillCategoryMenu(
      mnTransCatChangeCategory_, dm_.CategoryList(type), type, categoriesPage_->SummaryCategoryId(),
      [this](QAction* item) { SetCategoryItemClick(item); }, [this](QAction* item) { AddTransCatCategoryItemClick(item); });
}

void TfmMain::pmSetCategoryPopup() {
  const int type = categoriesPage_->SummaryCategoryType();
  FillCategoryMenu(
      pmSetCategory_, dm_.CategoryList(type), type, categoriesPage_->SummaryCategoryId(), [this](QAction* item) { SetCategoryItemClick(item); },
      [this](QAction* item) { AddTransCatCategoryItemClick(item); });
}

void TfmMain::pmCategoryEditPopup() {
  const bool real = QuickAddCategoryId() > 0;
  quickAdd_->mnEditCategory->setEnabled(real);
  quickAdd_->mnDeleteCategory->setEnabled(real);
  quickAdd_->mnAddNewCategory->setEnabled(true);
}

void TfmMain::SetTransCategoryItemClick(QAction* item) {
  // Only the transaction list's current row is changed, and its tag is the chosen category id.
  dm_.SetCurrentTransactionCategory(TagOf(item));
  // Every part except the transaction list is marked stale and refreshed now.
  MarkStale(rpAll & ~rpTransactions, TRefresh::Now);
}

void TfmMain::AddTransCategoryItemClick(QAction* item) {
  // The tag is the type. When no category was stored, nothing else changes.
  const int catid = AddNewCategory(TagOf(item));
  if (catid <= 0) return;
  // The quick-add list is reloaded before the new category is assigned, so the new category is
  // listed there too.
  ReloadCategoryCombo();
  dm_.SetCurrentTransactionCategory(catid);
  MarkStale(rpAll & ~rpTransactions, TRefresh::Now);
}

void TfmMain::SetCategoryItemClick(QAction* item) { MoveToCategory(categoriesPage_->grTransCat, TagOf(item)); }

void TfmMain::AddTransCatCategoryItemClick(QAction* item) {
  const int catid = AddNewCategory(TagOf(item));
  if (catid <= 0) return;
  ReloadCategoryCombo();
  MoveToCategory(categoriesPage_->grTransCat, catid);
}

// ------------------------------------------------------------ moving transactions

// The category transactions list is the grid whose rows are moved (the
// window of a category's month or year is not part of this version).
void TfmMain::MoveToCategory(TDataGrid* grid, int catid) {
  // Only the category transactions grid is handled. For any other grid, nothing is moved.
  if (grid == categoriesPage_->grTransCat) MoveToCategory(dm_.quTransCat, grid->MarkedRows(), catid);
}

// One marked row or none moves the current row; an error on one of several
// marked rows leaves the others to be moved. Afterwards the first row stays
// current when it is still listed, else its neighbour.
void TfmMain::MoveToCategory(jet::Dataset& dataset, const QList<int>& markedRows, int catid) {
  if (catid <= 0) return;
  // The current row's transaction id, or 0 when there is no current row.
  const int tid = dataset.Active() && !dataset.Eof() ? dataset.AsInteger(QStringLiteral("tid")) : 0;
  // With fewer than two marked rows the current row is the one moved, so without one nothing
  // happens. Example: a single marked row and no current row returns here.
  if (markedRows.size() < 2 && tid <= 0) return;
  const TBoundViews::Reset heldBack(dataset.Views());
  // The neighbour is taken before the move, because moved rows can leave the list.
  const int neighbour = dm_.NeighbourId(dataset, QStringLiteral("tid"));
  // With one marked row or none, the current row is moved, even when the single marked row is a
  // different one.
  if (markedRows.size() < 2) {
    dm_.SetTransactionCategory(tid, catid);
  } else {
    // All the marked rows moved here form one step of the Edit menu.
    const TUndoHistory::Step step(dm_.History(), kStepCategory);
    for (const int row : markedRows) {
      try {
        // The cursor moves to each marked row in turn, which leaves it away from the first current
        // row. The code below restores it.
        dataset.MoveTo(row);
        dm_.SetTransactionCategory(dataset.AsInteger(QStringLiteral("tid")), catid);
      } catch (const std::exception&) {
        // the next marked row is still moved
      }
    }
  }
  // The refresh comes before the restore, so the locate searches the updated list.
  MarkStale(rpAll, TRefresh::Now);
  if (tid <= 0) return;
  // When the cursor is still on the first current transaction, it is kept.
  if (!dataset.Eof() && dataset.AsInteger(QStringLiteral("tid")) == tid) return;
  // Otherwise the first current transaction is searched for, and if it is gone, the neighbour
  // found before the move.
  if (!dataset.Locate(QStringLiteral("tid"), tid) && neighbour > 0) dataset.Locate(QStringLiteral("tid"), neighbour);
}
