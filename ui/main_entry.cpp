// Entering and editing transactions: the quick-add panel's behaviour, the
// transaction editor's commands, and the category lists they share.
#include <QDateEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "store/data_module.h"
#include "ui/amount_edit.h"
#include "ui/category_combo.h"
#include "ui/category_entry.h"
#include "ui/data_grid.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/pages/transactions_page.h"
#include "ui/quick_add_panel.h"
#include "ui/transaction.h"
#include "ui/transaction_list_model.h"

void TfmMain::ConnectEntry() {
  TQuickAddPanel* panel = quickAdd_;
  // Each of the three kind buttons reports itself to rbOutFlowClick when checked, so one handler
  // serves Expense, Income and Refund.
  OnKindChecked({panel->rbOutFlow, panel->rbInFlow, panel->rbRefund}, this, [this](QRadioButton* button) { rbOutFlowClick(button); });
  connect(panel->cbCategory, &TCategoryCombo::DroppedDown, this, &TfmMain::cbCategoryDropDown);
  connect(panel->cbCategory, &TCategoryCombo::Chosen, this, &TfmMain::cbCategorySelect);
  // The transaction list highlights the category shown here.
  connect(panel->cbCategory, &QComboBox::currentTextChanged, transactionsPage_->Model(), &TTransactionListModel::SetHighlightedCategory);
  connect(panel->btAddTransaction, &QPushButton::clicked, this, &TfmMain::btAddTransactionClick);
  // Enter in the amount field goes through edAmountKeyPress, which adds the transaction and then
  // decides where the focus goes.
  connect(panel->edAmount, &QLineEdit::returnPressed, this, &TfmMain::edAmountKeyPress);
}

// ------------------------------------------------------------ kinds

int TfmMain::EntryKind() const {
  // No checked button counts as Expense, the same as rbOutFlow.
  if (quickAdd_->rbInFlow->isChecked()) return kKindIncome;
  if (quickAdd_->rbRefund->isChecked()) return kKindRefund;
  return kKindExpense;
}

// Expense and Refund share a list and so keep the category; Income starts at "Unknown".
void TfmMain::rbOutFlowClick(QRadioButton* button) {
  TCategoryCombo* list = quickAdd_->cbCategory;
  const int oldTag = list->Tag;
  const int oldPosition = list->currentIndex();
  // Tag holds the value TagOf gives for the clicked button, and Fill reloads the list from the
  // data module for that tag.
  list->Tag = TagOf(button);
  list->Fill(dm_.CategoryList(list->Tag));
  // Fill can leave no current item (currentIndex -1). The old position is reused only when the tag
  // is unchanged; otherwise the first entry is chosen. Example: Tag unchanged and old position 4
  // gives position 4 again; a new tag gives 0.
  if (list->count() > 0 && list->currentIndex() < 0) list->setCurrentIndex(list->Tag == oldTag ? oldPosition : 0);
}

// ------------------------------------------------------------ the quick-add category list

void TfmMain::cbCategoryDropDown() { quickAdd_->DroppedDownPosition = quickAdd_->cbCategory->currentIndex(); }

// The last entry of the list is the command to add a category, not a category. Without a
// connection the manager opens first. When no category comes back (id 0 or less), the list returns
// to the position saved when it dropped down.
void TfmMain::cbCategorySelect(int position) {
  TCategoryCombo* list = quickAdd_->cbCategory;
  if (position == list->count() - 1) {
    int catid = 0;
    if (!dm_.IsConnected()) mnOpenManagerClick();
    if (dm_.IsConnected()) catid = AddNewCategory(CategoryTypeOfKind(EntryKind()));
    if (catid <= 0) {
      list->setCurrentIndex(quickAdd_->DroppedDownPosition);
    } else {
      const int type = dm_.CategoryType(ckAll, catid);
      // A new category of the other type switches the kind button (Income type to rbInFlow,
      // anything else to rbOutFlow) before the list is reloaded, so the list shows the type that
      // holds the category.
      if (type != CategoryTypeOfKind(EntryKind())) rbClicked(type == kKindIncome ? quickAdd_->rbInFlow : quickAdd_->rbOutFlow);
      ReloadCategoryCombo();
      const int index = dm_.CategoryIndex(type, catid);
      // An index below 0 means the new category is not in the reloaded list, so the position from
      // before the drop-down is kept.
      list->setCurrentIndex(index >= 0 ? index : quickAdd_->DroppedDownPosition);
    }
  }
  // The list's text drives the highlight in the transaction list, so its visible rows are
  // repainted after a choice.
  if (CurrentPage() == kPageTransactions) transactionsPage_->grTransactions->viewport()->update();
}

int TfmMain::QuickAddCategoryId() const {
  const TCategoryCombo* list = quickAdd_->cbCategory;
  const int position = list->currentIndex();
  // Position 0, the last entry and no selection (-1) all give 0. Example: with 10 entries only
  // positions 1 to 8 yield a category id.
  if (position <= 0 || position >= list->count() - 1) return 0;
  return list->CategoryIdAt(position);
}

// The list keeps its category (the id its entry carries, not the position,
// which a new category may have shifted) or falls back to "Unknown".
void TfmMain::ReloadCategoryCombo() {
  TCategoryCombo* list = quickAdd_->cbCategory;
  LoadCategoryCombo(dm_, list->Tag, list, 0, list->CategoryIdAt(list->currentIndex()));
  MarkStale(rpCategories, TRefresh::Now);
}

// ------------------------------------------------------------ quick add

void TfmMain::btAddTransactionClick() {
  // Nothing is entered without a budget to hold it.
  if (!EnsureBudgetForEntry()) return;
  const std::optional<double> amount = quickAdd_->edAmount->AcceptedAmount(QStringLiteral("New Transaction"));
  if (!amount) return;
  // A refused confirmation leaves the amount in the field for correction.
  if (!ConfirmAmount(QStringLiteral("transaction"), QStringLiteral("New Transaction"), *amount)) return;
  TTransaction record;
  // The category is handed over as its position in the list; the data module turns it into the
  // record's category.
  dm_.FillFromEntry(&record, EntryKind(), quickAdd_->edNotes->toPlainText(), *amount, quickAdd_->cbCategory->currentIndex(),
                    DateToValue(quickAdd_->edDate->date()));
  StoreNewTransaction(&record);
}

// After Enter the next entry starts at the category; a refused amount keeps the focus.
void TfmMain::edAmountKeyPress() {
  btAddTransactionClick();
  if (quickAdd_->edAmount->Reading().value) quickAdd_->cbCategory->setFocus(Qt::OtherFocusReason);
}

// InsertTransaction returning 0 or less leaves amount and notes untouched, so nothing typed is
// lost. On success only those two fields are cleared; date, kind and category stay for the next
// entry.
bool TfmMain::StoreNewTransaction(TTransaction* record) {
  if (dm_.InsertTransaction(record) <= 0) return false;
  quickAdd_->edAmount->SetValue(0);
  quickAdd_->edNotes->clear();
  transactionsPage_->ShowTransaction(*record);
  return true;
}

// ------------------------------------------------------------ the editor

bool TfmMain::EditTransactionDialog(TTransaction* record) { return ::EditTransactionDialog(dm_, this, CategoryAdder(), record); }

bool TfmMain::EditTransaction(jet::Dataset* dataset) {
  // A null, inactive or exhausted dataset has no current row to edit.
  if (!dataset || !dataset->Active() || dataset->Eof()) return false;
  TTransaction record;
  dm_.ReadTransactionRecord(&record, dataset);
  // Cancelling the editor writes nothing back.
  if (!EditTransactionDialog(&record)) return false;
  dm_.UpdateTransaction(&record);
  transactionsPage_->ShowTransaction(record);
  return true;
}
