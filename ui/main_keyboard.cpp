// Keyboard and mouse conveniences: typing into a list searches it, Ctrl+F
// goes to the page's search box, Ctrl+Shift+F searches every month.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"

// The three lists send their key presses through eventFilter. Both shortcuts belong to the window,
// so they work from any focused child.
void TfmMain::InstallKeyboardHandling() {
  for (TDataGrid* grid : {transactionsPage_->grTransactions, recurringPage_->grSchedule, categoriesPage_->grCategories})
    grid->installEventFilter(this);
  auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  find->setObjectName(QStringLiteral("scFind"));
  connect(find, &QShortcut::activated, this, [this] {
    // Pages without a search box, for which SearchBoxOfPage returns null, ignore Ctrl+F.
    if (QWidget* box = SearchBoxOfPage(CurrentPage())) box->setFocus(Qt::ShortcutFocusReason);
  });
  // From any page: the Transactions page's search text in every month.
  auto* searchAllMonths = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
  searchAllMonths->setObjectName(QStringLiteral("scSearchAllMonths"));
  connect(searchAllMonths, &QShortcut::activated, transactionsPage_, &TTransactionsPage::sbSearchAllMonthsClick);
}

// Pages other than these three have no search box and give null.
QWidget* TfmMain::SearchBoxOfPage(int page) const {
  switch (page) {
    case kPageTransactions: return transactionsPage_->edSearchTransactions;
    case kPageRecurring: return recurringPage_->edSearchSchedule;
    case kPageCategories: return categoriesPage_->edSearchCategories;
    default: return nullptr;
  }
}

// Lists the same three pages as SearchBoxOfPage, so a page with a grid here always has a search
// box there.
TDataGrid* TfmMain::GridOfPage(int page) const {
  switch (page) {
    case kPageTransactions: return transactionsPage_->grTransactions;
    case kPageRecurring: return recurringPage_->grSchedule;
    case kPageCategories: return categoriesPage_->grCategories;
    default: return nullptr;
  }
}

// A printable character typed into the shown page's list starts a search.
bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  // Only the grid of the page on show reacts; keys reaching any other grid pass on untouched.
  if (event->type() == QEvent::KeyPress && watched == GridOfPage(CurrentPage())) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // The first character must have a code of at least 28 and not be 127, and Ctrl and Alt must be
    // up. Example: Tab (9) and Ctrl+C go to the grid, while "a" or Shift+"A" starts a search.
    const bool printable = !text.isEmpty() && text.at(0).unicode() >= 28 && text.at(0) != QChar(127) &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
      // The cast depends on each search box being a QLineEdit; SearchBoxOfPage cannot return null
      // here, since the grid matched the same page.
      auto* box = static_cast<QLineEdit*>(SearchBoxOfPage(CurrentPage()));
      box->setFocus(Qt::OtherFocusReason);
      // A copy of the key is sent to the box so the typed character appears there. Returning true
      // keeps the grid from also handling it.
      QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text);
      QApplication::sendEvent(box, &typed);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
