// Category management: new, edit and delete from the Categories page, the
// category summary and the quick-add list's pop-up menu.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/form_category.h"
#include "ui/form_delete_category.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/pages/page_parts.h"
#include "ui/menus.h"
#include "ui/quick_add_panel.h"

void TfmMain::ConnectCategoryCommands() {
  QMenu* newMenu = categoriesPage_->pmNewCategory;
  for (QAction* item : {AddTaggedItem(newMenu, QStringLiteral("Expense1"), QStringLiteral("Expense"), kKindExpense),
                        AddTaggedItem(newMenu, QStringLiteral("Income1"), QStringLiteral("Income"), kKindIncome)})
    connect(item, &QAction::triggered, this, [this, item] { Income1Click(TagOf(item)); });
  connect(categoriesPage_->btCategoryEdit, &QToolButton::clicked, this, &TfmMain::btCategoryEditClick);
  connect(categoriesPage_->btCategoryDelete, &QToolButton::clicked, this, &TfmMain::btCategoryDeleteClick);
  connect(quickAdd_->mnAddNewCategory, &QAction::triggered, this, &TfmMain::mnAddNewCategoryClick);
  connect(quickAdd_->mnEditCategory, &QAction::triggered, this, &TfmMain::mnEditCategoryClick);
  connect(quickAdd_->mnDeleteCategory, &QAction::triggered, this, &TfmMain::mnDeleteCategoryClick);
  TDataGrid* summary = categoriesPage_->grCategories;
  connect(summary, &QAbstractItemView::doubleClicked, this, [this, summary](const QModelIndex& index) {
    if (summary->GridModel()) grCategoriesDblClick(summary->GridModel()->Columns().at(index.column()).field);
  });
}

// ------------------------------------------------------------ new

int TfmMain::AddNewCategory(int type) {
  if (type <= 0) return -1;
  int catid = -1;
  int result = mb::IdCancel;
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
  return [this](int type) {
    const int catid = AddNewCategory(type);
    if (catid > 0) ReloadCategoryCombo();
    return catid;
  };
}

void TfmMain::Income1Click(int tag) {
  if (!EnsureBudgetForEntry()) return;
  const int catid = AddNewCategory(tag);
  if (catid <= 0) return;
  ReloadCategoryCombo();  // runs the refresh pass of the categories
  dm_.LocateCategory(catid);
}

void TfmMain::mnAddNewCategoryClick() { Income1Click(CategoryTypeOfKind(EntryKind())); }

// ------------------------------------------------------------ edit

void TfmMain::EditCategory(int catid) {
  if (!dm_.IsConnected()) return;
  const TCategory* cached = dm_.FindCategory(ckAll, catid);
  if (!cached) {
    ShowMessage(QStringLiteral("This category does not exist.\n\rTry to set existing category for transactions below"));
    return;
  }
  TCategory edited = *cached;
  if (EditCategoryDialog(dm_, &edited, false, this) != mb::IdOk) return;
  dm_.UpdateCategory(&edited);
  ReloadCategoryCombo();
  MarkStale(rpAll, TRefresh::Now);
}

void TfmMain::btCategoryEditClick() {
  if (dm_.IsConnected()) EditCategory(SummaryCategoryId());
}

void TfmMain::mnEditCategoryClick() {
  if (dm_.IsConnected() && QuickAddCategoryId() > 0) EditCategory(QuickAddCategoryId());
}

// ------------------------------------------------------------ delete

// A category in use is deleted only after its transactions and recurring
// items have moved to the chosen replacement; an unused one after a question.
void TfmMain::DeleteCategory(int catid) {
  if (!dm_.IsConnected() || catid <= 0) return;
  int replacement = -1;
  if (dm_.CategoryUsedByTransactions(catid) || dm_.CategoryUsedBySchedule(catid)) {
    int chosen = 0;
    if (!ChooseReplacementCategory(dm_, this, CategoryAdder(), catid, &chosen)) return;
    if (!dm_.ReassignCategory(catid, chosen)) return;
    replacement = chosen;
  } else {
    const QString question = QStringLiteral("Delete \"") + dm_.CategoryName(ckAll, catid) + QStringLiteral("\" category?");
    if (MessageBoxText(question, QStringLiteral("Confirm"), mb::YesNo | mb::IconQuestion) != mb::IdYes) return;
  }
  const TBoundViews::Reset heldBack(dm_.quCategories.Views());
  int locate = replacement;
  if (locate < 0) locate = CurrentPage() == kPageCategories ? dm_.NeighbourId(dm_.quCategories, QStringLiteral("catid")) : 0;
  dm_.RemoveCategory(catid);
  ReloadCategoryCombo();
  MarkStale(rpAll, TRefresh::Now);
  if (locate >= 0) dm_.LocateCategory(locate);
}

void TfmMain::btCategoryDeleteClick() {
  if (dm_.IsConnected()) DeleteCategory(SummaryCategoryId());
}

void TfmMain::mnDeleteCategoryClick() {
  if (dm_.IsConnected() && QuickAddCategoryId() > 0) DeleteCategory(QuickAddCategoryId());
}

// ------------------------------------------------------------ the summary

// Only the name column acts here; the month and year windows of the other
// columns are not part of this version.
void TfmMain::grCategoriesDblClick(const QString& field) {
  if (field != QLatin1String("name")) return;
  if (SummaryCategoryId() <= 0) mnAddNewCategoryClick();
  else btCategoryEditClick();
}

int TfmMain::SummaryCategoryId() {
  jet::Dataset& summary = dm_.quCategories;
  return summary.Active() && !summary.Eof() ? summary.AsInteger(QStringLiteral("catid")) : 0;
}

int TfmMain::SummaryCategoryType() {
  jet::Dataset& summary = dm_.quCategories;
  const int type = summary.Active() && !summary.Eof() ? summary.AsInteger(QStringLiteral("ctypeid")) : 0;
  return type == kKindIncome ? kKindIncome : kKindExpense;
}
