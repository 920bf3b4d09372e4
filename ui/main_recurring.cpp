// The recurring items in the main window.
#include <QTabWidget>

#include "recurring/schedule_list.h"
#include "store/data_module.h"
#include "ui/main.h"

// The recurring list, reloaded on its current row, and the page caption with
// the number of held items waiting for confirmation.
void TfmMain::ShowRecurringCaption() {
  dm_.RefreshRecurringList(0);
  pcMain_->setTabText(kPageRecurring, RecurringPageCaption(dm_.CountWaitingItems()));
}
