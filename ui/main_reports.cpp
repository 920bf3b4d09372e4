// The printed reports in the main window: the Report buttons, the Categories
// page's drop-down and the category list's pop-up entries.
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "reports/gui/report_commands.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/search_box.h"

// The report commands receive a callback that builds the period from the window's calendar date,
// day mode and selected day, plus the Transactions page's search text.
void TfmMain::ConnectReportCommands() {
  reportCommands_ = new TReportCommands(
      dm_,
      [this] {
        TReportPeriod period;
        period.calendarDate = CalendarDate();
        period.dayPeriod = DayMode;
        period.day = SelectedDay;
        // The placeholder "Search..." is no search text.
        QLineEdit* box = transactionsPage_->edSearchTransactions;
        if (!ShowsPlaceholder(box)) period.searchText = box->text();
        return period;
      },
      this);

  QToolButton* transactions = transactionsPage_->sbPrintTransactions;
  // Enabled here, once the report commands exist to carry out the click.
  transactions->setEnabled(true);
  transactions->setToolTip(QStringLiteral("Print the transactions shown"));
  connect(transactions, &QToolButton::clicked, reportCommands_, &TReportCommands::sbPrintTransactionsClick);

  QToolButton* categories = categoriesPage_->sbPrintCategories;
  categories->setEnabled(true);
  categories->setToolTip(QStringLiteral("Print a summary of the categories"));
  categories->setMenu(reportCommands_->NewReportMenu(this));
  // InstantPopup makes a click open the report menu at once instead of running a default action.
  categories->setPopupMode(QToolButton::InstantPopup);
  // The pop-up entries are added only if the category grid's pop-up menu exists.
  if (auto* popup = findChild<QMenu*>(QStringLiteral("pmCategoriesGrid"))) reportCommands_->AddPopupEntries(popup);
}
