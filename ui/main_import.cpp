// The Import command of the main window.
#include "import/gui/form_import_transactions.h"
#include "store/data_module.h"
#include "store/jet_engine.h"
#include "ui/main.h"
#include "ui/pages/transactions_page.h"

// The import gets two hooks: one opens the transaction editor, and one adds an expense category
// and reloads the quick-add list when a category was made. A positive tid returned by the import
// is read back from the transactions table and shown on the Transactions page.
void TfmMain::ImportfromaBankStatement1Click() {
  if (!EnsureBudgetForEntry()) return;
  TImportWindowHooks hooks;
  hooks.editTransaction = [this](TTransaction* record) { return EditTransactionDialog(record); };
  hooks.addExpenseCategory = [this] {
    const int catid = AddNewCategory(kKindExpense);
    if (catid > 0) ReloadCategoryCombo();
    return catid;
  };
  const int tid = ImportStatement(dm_, hooks, this);
  if (tid <= 0) return;
  TTransaction stored;
  std::unique_ptr<jet::Dataset> row = dm_.OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), tid);
  // If the imported row cannot be read, the window stays on the page it shows.
  if (!dm_.ReadTransactionRecord(&stored, row.get())) return;
  ShowPage(kPageTransactions);
  transactionsPage_->ShowTransaction(stored);
}
