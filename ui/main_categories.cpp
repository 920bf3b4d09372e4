// Category management shared by the Categories page, the entry dialogs and
// the quick-add list's pop-up menu: new, edit and delete.
#include <QAction>
#include <QMenu>

#include "store/data_module.h"
#include "ui/category_combo.h"
#include "ui/form_category.h"
#include "ui/form_delete_category.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/overview_page.h"
#include "ui/quick_add_panel.h"

// Wires the quick-add list's pop-up menu: Edit and Delete are enabled or disabled each time it is
// about to show, a right-click on the list opens it at the click point mapped to screen
// coordinates, and its three items reach the window's category commands.
void TfmMain::ConnectCategoryCommands() {
  connect(quickAdd_->pmCategoryEdit, &QMenu::aboutToShow, this, &TfmMain::pmCategoryEditPopup);
  connect(quickAdd_->cbCategory, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { quickAdd_->pmCategoryEdit->popup(quickAdd_->cbCategory->mapToGlobal(at)); });
  connect(quickAdd_->mnAddNewCategory, &QAction::triggered, this, &TfmMain::mnAddNewCategoryClick);
  connect(quickAdd_->mnEditCategory, &QAction::triggered, this, &TfmMain::mnEditCategoryClick);
  connect(quickAdd_->mnDeleteCategory, &QAction::triggered, this, &TfmMain::mnDeleteCategoryClick);
}

// ------------------------------------------------------------ new

int TfmMain::AddNewCategory(int type) {
  // A type of zero or less has no category list to add to, so nothing is offered and -1 reports
  // that nothing was stored.
  if (type <= 0) return -1;
  int catid = -1;
  int result = mb::IdCancel;
  // Each pass offers a fresh category of the type with the default window colours. IdYes stores it
  // and opens another, IdOk stores it and ends, and any other answer ends without storing.
  // Example: adding two categories with Yes and then cancelling returns the second one's id.
  do {
    TCategory category;
    category.color = clWindowText;
    category.backcolor = clWindow;
    category.typeid_ = type;
    result = EditCategoryDialog(dm_, &category, true, this);
    if (result == mb::IdOk || result == mb::IdYes) catid = dm_.InsertCategory(&category);
  } while (result == mb::IdYes);
  return catid;
}

std::function<int(int type)> TfmMain::CategoryAdder() {
  // The closure holds this window, so it must not be called after the window is gone. The
  // quick-add list is reloaded only when a category was stored (a positive id).
  return [this](int type) {
    const int catid = AddNewCategory(type);
    if (catid > 0) ReloadCategoryCombo();
    return catid;
  };
}

// Goes through the Categories page's command, with the category type that matches the quick-add
// entry kind (expense, income or refund).
void TfmMain::mnAddNewCategoryClick() { categoriesPage_->Income1Click(CategoryTypeOfKind(EntryKind())); }

// ------------------------------------------------------------ edit

void TfmMain::EditCategory(int catid) {
  if (!dm_.IsConnected()) return;
  // Looks the id up in the cached list of every type. An id that is no longer there gets a message
  // instead of the dialog.
  const TCategory* cached = dm_.FindCategory(ckAll, catid);
  if (!cached) {
    ShowMessage(QStringLiteral("This category does not exist.\n\rTry to set existing category for transactions below"));
    return;
  }
  // The dialog edits a copy, so the cached category stays as it was when the dialog is cancelled.
  TCategory edited = *cached;
  if (EditCategoryDialog(dm_, &edited, false, this) != mb::IdOk) return;
  dm_.UpdateCategory(&edited);
  ReloadCategoryCombo();
  // Every part is marked stale and refreshed now, because the changed category can be shown on any
  // page.
  MarkStale(rpAll, TRefresh::Now);
}

void TfmMain::mnEditCategoryClick() {
  // QuickAddCategoryId gives 0 unless a real category is selected, so the command does nothing on
  // "Unknown" or "Add new...".
  if (dm_.IsConnected() && QuickAddCategoryId() > 0) EditCategory(QuickAddCategoryId());
}

// ------------------------------------------------------------ delete

// A category in use is deleted only after its transactions and recurring
// items have moved to the chosen replacement; an unused one after a question.
void TfmMain::DeleteCategory(int catid) {
  if (!dm_.IsConnected() || catid <= 0) return;
  int replacement = -1;
  // Use by either transactions or recurring items counts, and it decides between the replacement
  // chooser and a plain question.
  const bool inUse = dm_.CategoryUsedByTransactions(catid) || dm_.CategoryUsedBySchedule(catid);
  if (inUse) {
    int chosen = 0;
    // The chooser is given CategoryAdder, so a new category can be created as the replacement.
    // Cancelling returns with nothing changed.
    if (!ChooseReplacementCategory(dm_, this, CategoryAdder(), catid, &chosen)) return;
    replacement = chosen;
  } else {
    const QString question = QStringLiteral("Delete \"") + dm_.CategoryName(ckAll, catid) + QStringLiteral("\" category?");
    if (MessageBoxText(question, QStringLiteral("Confirm"), mb::YesNo | mb::IconQuestion) != mb::IdYes) return;
  }
  // The move and the removal are one step of the Edit menu.
  const TUndoHistory::Step step(dm_.History(), kStepDeleteCategory);
  // When the move fails, the method returns before the removal, so a category that is still used
  // is not removed.
  if (inUse && !dm_.ReassignCategory(catid, replacement)) return;
  // Held until the method returns, over the views bound to the category summary, through the
  // removal, the refresh and the locate below.
  const TBoundViews::Reset heldBack(dm_.quCategories.Views());
  int locate = replacement;
  // The row to show afterwards is the replacement when one was chosen. Otherwise, on the
  // Categories page, it is the summary row next to the current one, taken before the removal;
  // elsewhere it is 0.
  if (locate < 0) locate = CurrentPage() == kPageCategories ? dm_.NeighbourId(dm_.quCategories, QStringLiteral("catid")) : 0;
  dm_.RemoveCategory(catid);
  ReloadCategoryCombo();
  MarkStale(rpAll, TRefresh::Now);
  if (locate >= 0) dm_.LocateCategory(locate);
}

void TfmMain::mnDeleteCategoryClick() {
  if (dm_.IsConnected() && QuickAddCategoryId() > 0) DeleteCategory(QuickAddCategoryId());
}

// ------------------------------------------------------------ the summary's current row

// The history chart follows the summary's current row; on the Categories page
// the quick-add list follows it too when the row's type is the entry's kind.
void TfmMain::dsCategoriesTotalDataChange() {
  jet::Dataset& summary = dm_.quCategories;
  // The summary counts as empty when there is no connection, the query is closed, or the cursor is
  // past the last row. The history chart then gets -1.
  const bool empty = !dm_.IsConnected() || !summary.Active() || summary.Eof();
  const int catid = empty ? -1 : summary.AsInteger(QStringLiteral("catid"));
  overviewPage_->ShowCategoryHistory(catid);
  if (empty || CurrentPage() != kPageCategories) return;
  const QVariant type = summary.Field(QStringLiteral("ctypeid"));
  // The quick-add selection is left alone when the row has no type or its type differs from the
  // entry kind.
  if (type.isNull() || type.toInt() != EntryKind()) return;
  TCategoryCombo* list = quickAdd_->cbCategory;
  for (int position = 0; position < list->count(); ++position) {
    // "Add new..." entries are skipped, and the search stops at the first position that holds the
    // row's category.
    if (list->IsAddNewEntry(position) || list->CategoryIdAt(position) != catid) continue;
    // The index is set only when it differs, so a row that is already selected does not raise
    // another selection change.
    if (list->currentIndex() != position) list->setCurrentIndex(position);
    return;
  }
}

// Edit and Delete need a real category to act on. Add is always enabled.
void TfmMain::pmCategoryEditPopup() {
  const bool real = QuickAddCategoryId() > 0;
  quickAdd_->mnEditCategory->setEnabled(real);
  quickAdd_->mnDeleteCategory->setEnabled(real);
  quickAdd_->mnAddNewCategory->setEnabled(true);
}
