// The four lists of the main window: their models, the search boxes, the
// sort kept in the settings file, deleting transactions, and showing a
// transaction that has just been stored.
#include <QLineEdit>
#include <QToolButton>

#include "store/data_module.h"
#include "ui/category_list_models.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/page_parts.h"
#include "ui/schedule_list_model.h"
#include "ui/search_box.h"
#include "ui/transaction_list_model.h"

namespace {
constexpr int kAllButRecurring = rpAll & ~rpRecurring;
}  // namespace

void TfmMain::BuildLists() {
  TDataGrid* grTransactions = transactionsPage_->grTransactions;
  TDataGrid* grTransCat = categoriesPage_->grTransCat;
  transactionListModel_ = new TTransactionListModel(dm_, this);
  grTransactions->SetGridModel(transactionListModel_);
  scheduleListModel_ = new TScheduleListModel(dm_, [this] { return std::pair{MonthFirstDay, MonthLastDay}; }, this);
  recurringPage_->grSchedule->SetGridModel(scheduleListModel_);
  recurringPage_->grSchedule->SetMultiSort(true);
  categorySummaryModel_ = new TCategorySummaryModel(dm_, this);
  categoriesPage_->grCategories->SetGridModel(categorySummaryModel_);
  categoryTransactionsModel_ = NewCategoryTransactionsModel(dm_, this);
  grTransCat->SetGridModel(categoryTransactionsModel_);
  grTransCat->SetMultiSort(true);
  // The category's transactions follow the summary's current row.
  connect(categorySummaryModel_, &TGridModel::CursorMoved, this, [this] { dm_.RefreshTransCatDetail(); });

  connect(transactionListModel_, &TGridModel::CursorMoved, this, [this] { ShowDaySummary(); });
  for (TDataGrid* grid : {grTransactions, grTransCat})
    connect(grid, &TDataGrid::DeleteKeyReleased, this, [this, grid] { DeleteTransactions(grid); });
  connect(transactionsPage_->btTransactionDelete, &QToolButton::clicked, this, [this, grTransactions] { DeleteTransactions(grTransactions); });
  connect(categoriesPage_->sbTransCatDelete, &QToolButton::clicked, this, [this, grTransCat] { DeleteTransactions(grTransCat); });
  ConnectSearchBoxes();
}

QList<TDataGrid*> TfmMain::ListGrids() const {
  return {transactionsPage_->grTransactions, categoriesPage_->grCategories, categoriesPage_->grTransCat, recurringPage_->grSchedule};
}

// ------------------------------------------------------------ search

void TfmMain::ConnectSearchBoxes() {
  InstallSearchBox(transactionsPage_->edSearchTransactions, transactionsPage_->grTransactions);
  InstallSearchBox(recurringPage_->edSearchSchedule, recurringPage_->grSchedule);
  InstallSearchBox(categoriesPage_->edSearchCategories, categoriesPage_->grCategories);
  connect(transactionsPage_->edSearchTransactions, &QLineEdit::textChanged, this, &TfmMain::edSearchTransactionsChange);
  connect(recurringPage_->edSearchSchedule, &QLineEdit::textChanged, this, &TfmMain::edSearchScheduleChange);
  connect(categoriesPage_->edSearchCategories, &QLineEdit::textChanged, this, &TfmMain::edSearchCategoriesChange);
}

void TfmMain::edSearchTransactionsChange() {
  QLineEdit* box = transactionsPage_->edSearchTransactions;
  if (ShowsPlaceholder(box) || !dm_.IsConnected()) return;
  dm_.SetSearchText(ssTransactions, box->text());
}

void TfmMain::edSearchCategoriesChange() {
  QLineEdit* box = categoriesPage_->edSearchCategories;
  if (ShowsPlaceholder(box) || !dm_.IsConnected()) return;
  dm_.SetSearchText(ssCategories, box->text());
}

void TfmMain::edSearchScheduleChange() {
  QLineEdit* box = recurringPage_->edSearchSchedule;
  if (ShowsPlaceholder(box)) return;
  dm_.SetSearchText(ssSchedule, box->text());
}

void TfmMain::ClearTransactionSearch() {
  QLineEdit* box = transactionsPage_->edSearchTransactions;
  box->clear();
  if (!box->hasFocus()) SearchBoxExit(box);
}

// ------------------------------------------------------------ showing and deleting

void TfmMain::ShowTransaction(const TTransaction& transaction) {
  GoToMonthOf(transaction.tdate);
  if (!ShowsPlaceholder(transactionsPage_->edSearchTransactions)) {
    const QString name = dm_.CategoryName(ckAll, transaction.catid);
    if (!dm_.MatchesSearch(dm_.SearchTexts[ssTransactions], name, transaction.outflow, transaction.inflow, transaction.notes))
      ClearTransactionSearch();
  }
  MarkStale(kAllButRecurring, TRefresh::Now);
  dm_.tmTransactions.LocateTid(transaction.tid);
}

bool TfmMain::DeleteTransactions(TDataGrid* grid) {
  TGridModel* model = grid->GridModel();
  if (!dm_.IsConnected() || !model) return false;
  const int current = model->CursorRow();
  const int tid = model->FieldValue(current, QStringLiteral("tid")).toInt();
  TDateTime lastDate = model->FieldValue(current, QStringLiteral("tdate")).toDouble();
  const QList<int> marked = grid->MarkedRows();
  if (marked.size() < 2 && tid <= 0) return false;
  if (MessageBoxText(QStringLiteral("Delete selected transaction(s)?"), QStringLiteral("Confirm"), mb::YesNo | mb::IconQuestion) != mb::IdYes)
    return false;

  // The marked rows are read before anything moves: the rows stay as they
  // are until the refresh below.
  QList<std::pair<int, TDateTime>> targets;
  for (int row : marked)
    targets.append({model->FieldValue(row, QStringLiteral("tid")).toInt(), model->FieldValue(row, QStringLiteral("tdate")).toDouble()});
  model->DisableControls();
  const int neighbour = model->NeighbourId(QStringLiteral("tid"));
  auto finish = [&] {
    MarkStale(rpAll, TRefresh::Now);
    if (neighbour > 0) model->Locate(QStringLiteral("tid"), neighbour);
    model->EnableControls();
  };
  try {
    if (targets.size() < 2) {
      dm_.DeleteTransaction(tid);
    } else {
      for (const auto& [markedTid, date] : targets) {
        lastDate = date;
        try {
          dm_.DeleteTransaction(markedTid);
        } catch (...) {
          // one row that cannot go does not keep the others
        }
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  GoToMonthOf(lastDate);
  return true;
}

// ------------------------------------------------------------ keeping the sort

void TfmMain::SaveGridSort(TDataGrid* grid) {
  QStringList items;
  for (const TSortColumn& column : grid->SortColumns()) items << (column.descending ? QStringLiteral("D") : QStringLiteral("A")) + column.field;
  dm_.Settings().WriteStringList(grid->objectName() + QStringLiteral("_sort"), items);
}

void TfmMain::RestoreGridSort(TDataGrid* grid) {
  TSortColumns columns;
  for (const QString& item : dm_.Settings().ReadStringList(grid->objectName() + QStringLiteral("_sort"))) {
    if (item.isEmpty()) continue;
    columns.append({item.mid(1), item.startsWith(QLatin1Char('D'))});
  }
  if (!columns.isEmpty()) grid->ApplySort(columns);
}
