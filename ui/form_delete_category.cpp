/*
 * Runs the dialog that chooses where a deleted category's transactions go. It lists the categories
 * of the deleted one's type and keeps the Replace button disabled while nothing, or the deleted
 * category itself, is chosen. Choosing the combo's last entry hands over to
 * AddNewCategoryFromList, so a new category can be made there and then. ChooseReplacementCategory
 * runs the dialog modally and gives back the chosen id.
 */
#include "ui/form_delete_category.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "store/data_module.h"
#include "ui/category_combo.h"

TfmReplaceDeletingCategory::TfmReplaceDeletingCategory(Tdm& dm, QWidget* parent, TAddNewCategory addNew, int deletingId)
    : QDialog(parent), dm_(dm), addNew_(std::move(addNew)), deletingId_(deletingId) {
  setObjectName(QStringLiteral("fmReplaceDeletingCategory"));
  setWindowTitle(QStringLiteral("Delete Category"));
  // A missing category still gets a dialog: the label names its id, and its type counts as
  // expense.
  const TCategory* category = dm.FindCategory(ckAll, deletingId);
  // Stored types other than 2 are expense categories, as the lists show them.
  type_ = category && category->typeid_ == kKindIncome ? kKindIncome : kKindExpense;

  laCategoryToBeDeleted = new QLabel(category ? category->name : QStringLiteral("Unknown category #%1").arg(deletingId), this);
  laCategoryToBeDeleted->setObjectName(QStringLiteral("laCategoryToBeDeleted"));
  QFont bold = laCategoryToBeDeleted->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() + 1);
  laCategoryToBeDeleted->setFont(bold);
  auto* explanation = new QLabel(
      QStringLiteral("Transactions that currently assigned to this category will be assigned to the following category:"), this);
  explanation->setWordWrap(true);
  cbCategory = new TCategoryCombo(QStringLiteral("cbCategory"), 12, 15, this);
  cbCategory->DropDownWidthTenths = 10;
  btOk = new QPushButton(QStringLiteral("Replace && Delete"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));

  auto* replacing = new QLabel(QStringLiteral("Replacing Category:"), this);
  replacing->setBuddy(cbCategory);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btOk);
  buttons->addWidget(btCancel);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Category to delete:"), this), 0, 0);
  grid->addWidget(laCategoryToBeDeleted, 1, 0);
  grid->addWidget(explanation, 2, 0);
  grid->addWidget(replacing, 3, 0);
  grid->addWidget(cbCategory, 4, 0);
  grid->setRowStretch(5, 1);
  grid->addLayout(buttons, 6, 0);

  cbCategory->Tag = type_;
  // Only categories of the deleted one's type are offered.
  cbCategory->Fill(dm.CategoryList(type_));
  // The first entry is preselected and the button state set before the handlers are connected, so
  // this change triggers no handler.
  if (cbCategory->count() > 0) cbCategory->setCurrentIndex(0);
  cbCategoryChange();
  connect(cbCategory, &QComboBox::currentIndexChanged, this, &TfmReplaceDeletingCategory::cbCategoryChange);
  connect(cbCategory, &TCategoryCombo::Chosen, this, &TfmReplaceDeletingCategory::cbCategorySelect);
  connect(cbCategory, &TCategoryCombo::DroppedDown, this, &TfmReplaceDeletingCategory::cbCategoryDropDown);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumSize(345, 224);
}

void TfmReplaceDeletingCategory::cbCategoryChange() {
  // Disabled while nothing is chosen or the choice is the category being deleted, so transactions
  // are not moved onto it.
  btOk->setEnabled(cbCategory->currentIndex() >= 0 && cbCategory->CategoryIdAt(cbCategory->currentIndex()) != deletingId_);
}

// Keeps the position from before the list opened; cbCategorySelect passes it to
// AddNewCategoryFromList.
void TfmReplaceDeletingCategory::cbCategoryDropDown() { droppedDownPosition_ = cbCategory->currentIndex(); }

void TfmReplaceDeletingCategory::cbCategorySelect(int position) {
  // The last position is the add-new entry. Choosing it starts adding a category of the same type,
  // given the position from before the drop-down.
  if (position == cbCategory->count() - 1) AddNewCategoryFromList(dm_, cbCategory, type_, type_, droppedDownPosition_, addNew_);
  // Evaluated again afterwards, because adding may change the list and its current entry.
  cbCategoryChange();
}

bool ChooseReplacementCategory(Tdm& dm, QWidget* parent, const TAddNewCategory& addNew, int deletingId, int* replacementId) {
  TfmReplaceDeletingCategory dialog(dm, parent, addNew, deletingId);
  // A cancelled dialog or an empty choice gives false and leaves *replacementId as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.cbCategory->currentIndex() < 0) return false;
  const int chosen = dialog.cbCategory->CategoryIdAt(dialog.cbCategory->currentIndex());
  if (chosen < 0) return false;  // "Add new..." is no category to move to
  *replacementId = chosen;
  return true;
}
