// Recurring items in the main window: the Recurring page's commands, "Recur"
// on the Transactions page, the page caption, and the approval of due items
// when the window first shows.
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "recurring/gui/form_approve_transactions.h"
#include "recurring/gui/form_schedule.h"
#include "recurring/recurrence_rules.h"
#include "recurring/schedule_list.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/page_parts.h"
#include "ui/menus.h"
#include "ui/side_bar.h"

void TfmMain::ConnectRecurringCommands() {
  TRecurringPage* page = recurringPage_;
  connect(page->sbAddNewSchedule, &QToolButton::clicked, this, &TfmMain::sbAddNewScheduleClick);
  connect(page->sbEditSchedule, &QToolButton::clicked, this, &TfmMain::sbEditScheduleClick);
  connect(page->sbDeleteSchedule, &QToolButton::clicked, this, &TfmMain::sbDeleteScheduleClick);
  connect(page->sbScheduleProcess, &QToolButton::clicked, this, &TfmMain::sbScheduleProcessClick);
  connect(page->sbScheduleProcessToday, &QToolButton::clicked, this, &TfmMain::sbScheduleProcessTodayClick);
  connect(page->grSchedule, &QAbstractItemView::doubleClicked, this, &TfmMain::grScheduleDblClick);
  connect(page->grSchedule, &TDataGrid::DeleteKeyReleased, this, &TfmMain::grScheduleKeyUp);
  connect(sideBar_->btAddSchedule, &QPushButton::clicked, this, &TfmMain::sbAddNewScheduleClick);
  connect(transactionsPage_->sbMakeRecurring, &QToolButton::clicked, this, &TfmMain::sbMakeRecurringClick);
  AddRecurToTransactionMenu();

  pmSchedule_ = NewNamedMenu(QStringLiteral("pmSchedule"), {}, page->grSchedule);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnAddNewSchedule"), QStringLiteral("New")), &QAction::triggered, this,
          &TfmMain::sbAddNewScheduleClick);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnEditSchedule"), QStringLiteral("Edit")), &QAction::triggered, this,
          &TfmMain::sbEditScheduleClick);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnDeleteSchedule"), QStringLiteral("Delete")), &QAction::triggered, this,
          &TfmMain::sbDeleteScheduleClick);
  pmSchedule_->addSeparator();
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnScheduleProcess"), QStringLiteral("Process")), &QAction::triggered, this,
          &TfmMain::sbScheduleProcessClick);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnScheduleProcessToday"), QStringLiteral("Process as Today")),
          &QAction::triggered, this, &TfmMain::sbScheduleProcessTodayClick);
  pmSchedule_->addSeparator();
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnScheduleBackground"), QStringLiteral("Change Background")),
          &QAction::triggered, this, &TfmMain::GridColor1Click);
  page->grSchedule->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(page->grSchedule, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmSchedule_->popup(recurringPage_->grSchedule->viewport()->mapToGlobal(at)); });
}

// "Recur" joins the transaction list's pop-up menu after "Delete", as on its toolbar.
void TfmMain::AddRecurToTransactionMenu() {
  auto* menu = findChild<QMenu*>(QStringLiteral("pmTransCategory"));
  auto* deleteItem = menu ? menu->findChild<QAction*>(QStringLiteral("mnDeleteTransaction")) : nullptr;
  if (!deleteItem) return;
  const QList<QAction*> items = menu->actions();
  QAction* recur = new QAction(QStringLiteral("Recur"), menu);
  recur->setObjectName(QStringLiteral("mnMakeRecurring"));
  menu->insertAction(items.value(items.indexOf(deleteItem) + 1), recur);
  connect(recur, &QAction::triggered, this, &TfmMain::sbMakeRecurringClick);
}

// ------------------------------------------------------------ the list and its caption

// The recurring list, reloaded on its current row, and the page caption with
// the number of held items waiting for confirmation.
void TfmMain::ShowRecurringCaption() {
  dm_.RefreshRecurringList(0);
  pcMain_->setTabText(kPageRecurring, RecurringPageCaption(dm_.CountWaitingItems()));
}

bool TfmMain::HasCurrentScheduleRow() {
  jet::Dataset& list = dm_.quSchedule();
  return dm_.IsConnected() && list.Active() && !list.Eof() && list.AsInteger(QStringLiteral("atid")) > 0;
}

// ------------------------------------------------------------ the editor

void TfmMain::sbAddNewScheduleClick() {
  if (!EnsureBudgetForEntry()) return;
  EditRecurringItem(&dm_.quSchedule(), true);
}

void TfmMain::sbEditScheduleClick() {
  if (HasCurrentScheduleRow()) EditRecurringItem(&dm_.quSchedule(), false);
}

void TfmMain::grScheduleDblClick() { sbEditScheduleClick(); }

void TfmMain::sbMakeRecurringClick() {
  if (!dm_.IsConnected()) return;
  TTransaction source;
  if (!dm_.ReadTransactionRecord(&source)) return;  // no transaction to repeat
  EditRecurringItem(&dm_.quSchedule(), true, &source);
}

void TfmMain::EditRecurringItem(jet::Dataset* dataset, bool isNew, const TBaseTransaction* source) {
  TSchedule item;
  if (!isNew) dm_.ReadSchedule(&item, dataset);
  else if (source) dm_.ScheduleFromTransaction(source, &item);
  if (IsRandomItem(item.stype)) item.tdate = Today();

  switch (ExecuteScheduleDialog(dm_, this, CategoryAdder(), &item)) {
    case mrOk:
      StoreScheduleItem(&item, isNew, dataset);
      MarkStale(rpRecurring, TRefresh::Now);
      break;
    case mrYes: {
      const int tid = SaveAndProcessItem(&item, isNew, dataset);
      MarkStale(rpAll, TRefresh::Now);
      if (tid > 0) dm_.tmTransactions.LocateTid(tid);
      break;
    }
    default: break;  // cancelled: nothing is stored
  }
}

bool TfmMain::StoreScheduleItem(TSchedule* item, bool isNew, jet::Dataset* dataset) {
  return isNew ? dm_.AddSchedule(item, dataset) : dm_.UpdateSchedule(item, dataset);
}

// Save and Process: a held or random item books its occurrence at once; any
// other item offers its due occurrences for approval. Returns the id of the
// transaction stored, 0 for none.
int TfmMain::SaveAndProcessItem(TSchedule* item, bool isNew, jet::Dataset* dataset) {
  const bool random = IsRandomItem(item->stype);
  if (!item->hold && !random) {
    // Without a stored item there is no id to approve for: asking for id 0
    // would offer every due item of the budget.
    if (!StoreScheduleItem(item, isNew, dataset)) return 0;
    const int tid = ApproveDueOccurrences(item->tid);
    if (tid > 0) ShowPage(kPageTransactions);
    return tid;
  }
  TTransaction transaction;
  dm_.ScheduleToTransaction(item, &transaction);
  if (item->hold && !random && (item->tend == 0 || WholeDay(item->tdate) <= WholeDay(item->tend)))
    item->tdate = NextScheduleDate(item->stype, item->tdate);
  // The occurrence is booked only once its item is stored (and has moved on),
  // so that it can never be booked twice.
  if (!StoreScheduleItem(item, isNew, dataset)) return 0;
  transaction.atid = item->tid;  // a new item has its id only now
  dm_.InsertTransaction(&transaction);
  ShowPage(kPageTransactions);
  if (transaction.tid <= 0) return 0;
  GoToMonthOf(transaction.tdate);
  return transaction.tid;
}

// ------------------------------------------------------------ deletion

void TfmMain::sbDeleteScheduleClick() { DeleteSelectedItem(); }

void TfmMain::grScheduleKeyUp() { DeleteSelectedItem(); }

void TfmMain::DeleteSelectedItem() {
  if (!HasCurrentScheduleRow()) return;
  if (MessageBoxText(QStringLiteral("Delete selected item?"), QStringLiteral("Confirm"), mb::YesNo | mb::IconQuestion) != mb::IdYes)
    return;
  jet::Dataset& list = dm_.quSchedule();
  const int atid = list.AsInteger(QStringLiteral("atid"));
  list.DisableControls();
  int neighbour = 0;
  // The list catches up and its controls come back also when the delete fails.
  auto finish = [&] {
    MarkStale(rpRecurring, TRefresh::Now);
    if (neighbour > 0) list.Locate(QStringLiteral("atid"), neighbour);
    list.EnableControls();
  };
  try {
    neighbour = dm_.NeighbourId(list, QStringLiteral("atid"));
    dm_.DeleteSchedule(atid);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// ------------------------------------------------------------ processing

void TfmMain::sbScheduleProcessClick() { ShowProcessedTransaction(dm_.ProcessSelectedItem()); }

void TfmMain::sbScheduleProcessTodayClick() {
  if (dm_.IsConnected()) ShowProcessedTransaction(dm_.ProcessSelectedItemAsToday());
}

void TfmMain::ShowProcessedTransaction(const TProcessResult& result) {
  if (result.tid <= 0) return;
  MarkStale(rpAll, TRefresh::Now);
  ShowPage(kPageTransactions);
  if (result.date != 0) GoToMonthOf(result.date);
  dm_.tmTransactions.LocateTid(result.tid);
}

// ------------------------------------------------------------ approval

int TfmMain::ApproveDueOccurrences(int atid) {
  return ExecuteApproveDialog(dm_, atid, [this](TTransaction* occurrence) { return EditTransactionDialog(occurrence); }, this);
}

void TfmMain::ApproveDueAtStartup() {
  if (!dm_.IsConnected()) return;
  const int tid = ApproveDueOccurrences(0);
  if (tid <= 0) return;
  MarkStale(rpAll, TRefresh::Now);
  dm_.tmTransactions.LocateTid(tid);
}
