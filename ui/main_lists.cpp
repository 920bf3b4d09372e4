// What the main window does with the lists of every page: the sort kept in
// the settings file and deleting transactions (from the Transactions page,
// the category's transactions and the transactions windows).

#include "base/run_then_finish.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/form_view_transactions.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"

// The four grids whose column layout and sort are stored in the settings file, including the
// Categories page's grid of one category's transactions.
QList<TDataGrid*> TfmMain::ListGrids() const {
  return {transactionsPage_->grTransactions, categoriesPage_->grCategories, categoriesPage_->grTransCat, recurringPage_->grSchedule};
}

TTransactionListModel* TfmMain::TransactionListModel() const { return transactionsPage_->Model(); }
TScheduleListModel* TfmMain::ScheduleListModel() const { return recurringPage_->Model(); }
TCategorySummaryModel* TfmMain::CategorySummaryModel() const { return categoriesPage_->SummaryModel(); }
TDatasetModel* TfmMain::CategoryTransactionsModel() const { return categoriesPage_->TransactionsModel(); }

// ------------------------------------------------------------ deleting

bool TfmMain::DeleteTransactions(TDataGrid* grid) {
  TGridModel* model = grid->GridModel();
  if (!dm_.IsConnected() || !model) return false;
  // The cursor row decides a single deletion, and its date is where the view goes afterwards.
  const int current = model->CursorRow();
  const int tid = model->FieldValue(current, QStringLiteral("tid")).toInt();
  TDateTime lastDate = model->FieldValue(current, QStringLiteral("tdate")).toDouble();
  const QList<int> marked = grid->MarkedRows();
  // Fewer than two marked rows and no tid on the cursor row means nothing is there to delete.
  if (marked.size() < 2 && tid <= 0) return false;
  if (MessageBoxText(QStringLiteral("Delete selected transaction(s)?"), QStringLiteral("Confirm"), mb::YesNo | mb::IconQuestion) != mb::IdYes)
    return false;

  // The marked rows are read before anything moves: the rows stay as they
  // are until the refresh below.
  QList<std::pair<int, TDateTime>> targets;
  for (int row : marked)
    targets.append({model->FieldValue(row, QStringLiteral("tid")).toInt(), model->FieldValue(row, QStringLiteral("tdate")).toDouble()});
  // DisableControls is paired with EnableControls in finish.
  model->DisableControls();
  // The neighbour of the cursor row is taken before anything is deleted, so the cursor can land on
  // it after the refresh.
  const int neighbour = model->NeighbourId(QStringLiteral("tid"));
  auto finish = [&] {
    MarkStale(rpAll, TRefresh::Now);
    if (neighbour > 0) model->Locate(QStringLiteral("tid"), neighbour);
    model->EnableControls();
  };
  RunThenFinish(
      [&] {
        // With fewer than two targets only the cursor row's tid is deleted, as a single step
        // outside the grouped undo step below. A single marked row therefore does not decide which
        // row goes.
        if (targets.size() < 2) {
          dm_.DeleteTransaction(tid);
          return;
        }
        // The Step object lives through the loop, so every deletion in it belongs to one undo step
        // of kind kStepDelete.
        const TUndoHistory::Step step(dm_.History(), kStepDelete);
        for (const auto& [markedTid, date] : targets) {
          lastDate = date;
          try {
            dm_.DeleteTransaction(markedTid);
          } catch (...) {
            // one row that cannot go does not keep the others
          }
        }
      },
      finish);
  GoToMonthOf(lastDate);
  return true;
}

// Edit and delete commands for the transactions windows, each going back to this window's own
// methods.
TTransactionViewCommands TfmMain::TransactionViewCommands() {
  return {
      [this](jet::Dataset* dataset) { return EditTransaction(dataset); },
      [this](TDataGrid* grid) { return DeleteTransactions(grid); },
  };
}

// ------------------------------------------------------------ keeping the sort

void TfmMain::SaveGridSort(TDataGrid* grid) {
  QStringList items;
  // Each sort column is stored as "A" or "D" followed by the field name. Example: descending tdate
  // becomes "Dtdate", under the key objectName + "_sort".
  for (const TSortColumn& column : grid->SortColumns()) items << (column.descending ? QStringLiteral("D") : QStringLiteral("A")) + column.field;
  dm_.Settings().WriteStringList(grid->objectName() + QStringLiteral("_sort"), items);
}

void TfmMain::RestoreGridSort(TDataGrid* grid) {
  TSortColumns columns;
  for (const QString& item : dm_.Settings().ReadStringList(grid->objectName() + QStringLiteral("_sort"))) {
    if (item.isEmpty()) continue;
    // The reverse of SaveGridSort: the first letter is dropped from the field, and only "D" means
    // descending. Empty items are skipped, and a list with no columns leaves the grid's sort as it
    // is.
    columns.append({item.mid(1), item.startsWith(QLatin1Char('D'))});
  }
  if (!columns.isEmpty()) grid->ApplySort(columns);
}
