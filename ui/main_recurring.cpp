// Recurring items in the main window: the approval of due occurrences over
// the window (at the first activation, and for Save and Process), and the
// commands outside the Recurring page that reach it.
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "recurring/gui/form_approve_transactions.h"
#include "store/data_module.h"
#include "ui/main.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/side_bar.h"

void TfmMain::ConnectRecurringCommands() {
  connect(sideBar_->btAddSchedule, &QPushButton::clicked, recurringPage_, &TRecurringPage::sbAddNewScheduleClick);
  connect(transactionsPage_->sbMakeRecurring, &QToolButton::clicked, recurringPage_, &TRecurringPage::sbMakeRecurringClick);
  recurringPage_->AddRecurToTransactionMenu(findChild<QMenu*>(QStringLiteral("pmTransCategory")));
}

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
