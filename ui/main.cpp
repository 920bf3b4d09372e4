/*
 * Runs the main window: a side bar with the activity calendar and the quick-add panels, beside
 * four tabbed pages. The calendar's date sets the data module's period, either its month or, in
 * day mode, one day. Refreshes go through staleFlags_: MarkStale raises bits, and RefreshStale
 * clears each page's bit as it refreshes that page, leaving hidden pages until a tab change.
 * Budget files open through RunThenFinish, with a finish step that shows again whatever is open.
 * The first activation runs once, from the activation change or just after the first show.
 */
#include "ui/main.h"
#include "ui/entry_forms.h"

#include <QPushButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QTimer>
#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "base/run_then_finish.h"
#include "store/data_module.h"
#include "ui/activity_calendar.h"
#include "ui/category_list_models.h"
#include "ui/data_grid.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/overview_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/quick_add_panel.h"
#include "ui/side_bar.h"
#include "ui/window_placement.h"

namespace {

// On a short screen (a laptop at 1.5x scaling) the side bar scrolls rather
// than making the window taller than the screen; its scroll bar takes room
// beside it only while it shows.
QWidget* ScrollingWhereShort(QWidget* sideBar, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(QStringLiteral("SideBarScroller"));
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(true);
  area->setWidget(sideBar);
  // The width is the side bar's plus the scroll bar's, the latter only while the range has a
  // maximum above 0, that is while the content is taller than the area. It is recomputed on each
  // range change and once straight away.
  const auto fitWidth = [area, sideBar] {
    const QScrollBar* bar = area->verticalScrollBar();
    area->setFixedWidth(sideBar->width() + (bar->maximum() > 0 ? bar->sizeHint().width() : 0));
  };
  QObject::connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area, fitWidth);
  fitWidth();
  return area;
}

}  // namespace

TfmMain::TfmMain(Tdm& dm, QWidget* parent) : QMainWindow(parent), dm_(dm) {
  setObjectName(QStringLiteral("fmMain"));
  auto* central = new QWidget(this);
  sideBar_ = new TSideBar(central);
  quickAdd_ = new TQuickAddPanel(sideBar_->tsAddTransaction);
  sideBar_->tsAddTransaction->layout()->addWidget(quickAdd_);
  pcMain_ = new QTabWidget(central);
  pcMain_->setObjectName(QStringLiteral("pcMain"));
  transactionsPage_ = new TTransactionsPage(dm_, *this, pcMain_);
  recurringPage_ = new TRecurringPage(dm_, *this, pcMain_);
  categoriesPage_ = new TCategoriesPage(dm_, *this, pcMain_);
  overviewPage_ = new TOverviewPage(pcMain_);
  pcMain_->addTab(transactionsPage_, QStringLiteral("Transactions"));
  pcMain_->addTab(recurringPage_, QStringLiteral("Recurring"));
  pcMain_->addTab(categoriesPage_, QStringLiteral("Categories"));
  pcMain_->addTab(overviewPage_, QStringLiteral("Overview"));
  // The charts read the calendar date through the lambda each time, so they follow later date
  // changes.
  overviewPage_->AttachCharts(dm_, categoriesPage_->Chart1, [this] { return CalendarDate(); });
  connect(categoriesPage_->SummaryModel(), &TGridModel::CursorMoved, this, &TfmMain::dsCategoriesTotalDataChange);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(ScrollingWhereShort(sideBar_, central));
  layout->addWidget(pcMain_, 1);
  setCentralWidget(central);
  BuildMenus();
  ConnectPeriod();
  InstallKeyboardHandling();
  ConnectEntry();
  ConnectCategoryCommands();
  ConnectNotesCompletion();
  ConnectRecurringCommands();
  ConnectReportCommands();
  // FormCreate runs last, once every page exists and every connection is made.
  FormCreate();
}

// The child widgets are destroyed after this class is gone (a search box that
// loses its focus then puts its placeholder back): none may call into it, nor
// into a page, which goes before its own widgets.
TfmMain::~TfmMain() { DisconnectChildren(); }

void TfmMain::DisconnectChildren() {
  // Every child is disconnected from the window and from each page, so signals fired while
  // children are destroyed reach none of them.
  const QList<QObject*> receivers{this, transactionsPage_, recurringPage_, categoriesPage_, overviewPage_};
  for (QObject* child : findChildren<QObject*>())
    for (QObject* receiver : receivers) child->disconnect(receiver);
}

// ------------------------------------------------------------ creation

void TfmMain::FormCreate() {
  pcMain_->setCurrentIndex(kPageTransactions);
  sideBar_->pcAdd->setCurrentWidget(sideBar_->tsAddTransaction);
  // Raised here so that FormActivate does its one run later.
  firstActivation_ = true;
  const QDate today = ValueToDate(Today());
  sideBar_->mcActivityCalendar->SetDateQuietly(today);
  quickAdd_->edDate->setDate(today);
  // The member MonthKey keeps the key of the month on show; the handlers compare it with
  // ::MonthKey of a date to spot a month change.
  MonthKey = ::MonthKey(CalendarDate());
  UpdateMonthBounds();
  // The totals, the period and the running total are prepared only when a budget is connected.
  if (dm_.IsConnected()) {
    ShowExpectedTotals();
    dm_.SetMonthPeriod(CalendarDate());
    PrepareRunningTotal();
  }
  // The window starts in month mode with no day selected.
  DayMode = false;
  SelectedDay = 0;
  rbClicked(quickAdd_->rbOutFlow);
  // The forced first pass leaves the Categories page stale: the first page
  // does not show it, and its sums are made in the background meanwhile.
  MarkStale(rpAll & ~rpCategories, TRefresh::NowForced);
  // Raised only after the forced pass, so that pass skipped it; the page then refreshes when it is
  // first shown.
  staleFlags_ |= rpCategories;
  LoadSettings();
  overviewPage_->pcCharts->setCurrentIndex(0);
  ShowWindowCaption();
}

// ------------------------------------------------------------ the period

TDateTime TfmMain::CalendarDate() const { return DateToValue(sideBar_->mcActivityCalendar->selectedDate()); }

void TfmMain::SetCalendarDate(TDateTime date) {
  sideBar_->mcActivityCalendar->SetDateQuietly(ValueToDate(date));
  // The click handler is called directly, so a move in code takes the same path as a click.
  mcActivityCalendarClick();
}

void TfmMain::ConnectPeriod() {
  connect(sideBar_->mcActivityCalendar, &TActivityCalendar::DateClicked, this, &TfmMain::mcActivityCalendarClick);
  connect(sideBar_->mcActivityCalendar, &TActivityCalendar::DateDoubleClicked, this, &TfmMain::mcActivityCalendarDblClick);
  connect(pcMain_, &QTabWidget::currentChanged, this, &TfmMain::pcMainChange);
  connect(sideBar_->sbClose, &QToolButton::clicked, this, &TfmMain::sbCloseClick);
  connect(sideBar_->btOnlineHelp, &QPushButton::clicked, this, &TfmMain::OnlineHelp1Click);
}

void TfmMain::mcActivityCalendarClick() {
  TActivityCalendar* calendar = sideBar_->mcActivityCalendar;
  const TDateTime d = CalendarDate();
  calendar->MonthChangedMark = false;
  // In the same month, day mode makes the clicked day the period and refreshes everything, while
  // month mode only moves the cursor to that day. In another month, the new month becomes the
  // period, day mode ends, everything refreshes and the cursor moves to the day.
  if (::MonthKey(d) == MonthKey) {
    if (DayMode) {
      SelectedDay = d;
      dm_.SetDayPeriod(d);
      MarkStale(rpAll, TRefresh::Now);
    } else {
      dm_.LocateDay(d);
    }
  } else {
    // The mark makes the double click that follows a month-changing click do nothing.
    calendar->MonthChangedMark = true;
    MonthKey = ::MonthKey(d);
    UpdateMonthBounds();
    dm_.SetMonthPeriod(d);
    DayMode = false;
    UpdateCalendarCursor();
    MarkStale(rpAll, TRefresh::Now);
    dm_.LocateDay(d);
  }
  // The quick-add date always follows the calendar.
  quickAdd_->edDate->setDate(ValueToDate(d));
}

void TfmMain::mcActivityCalendarDblClick() {
  TActivityCalendar* calendar = sideBar_->mcActivityCalendar;
  if (calendar->MonthChangedMark) return;
  const TDateTime d = CalendarDate();
  // A double click on a day other than the selected one starts from month mode, so the toggle
  // below enters day mode for the new day. For example, in day mode on the 5th, a double click on
  // the 9th shows the 9th.
  if (d != SelectedDay) {
    DayMode = false;
    SelectedDay = d;
  }
  const bool wasDay = DayMode;
  DayMode = !DayMode;
  // Leaving day mode brings back the month period and moves to the day; entering it shows the
  // day's summary. Either way only the Transactions page is marked stale.
  if (wasDay) {
    dm_.SetMonthPeriod(d);
    MarkStale(rpTransactions, TRefresh::Now);
    dm_.LocateDay(d);
  } else {
    dm_.SetDayPeriod(d);
    MarkStale(rpTransactions, TRefresh::Now);
    transactionsPage_->ShowDaySummary();
  }
  UpdateCalendarCursor();
}

void TfmMain::GoToMonthOf(TDateTime date) {
  // A date in the month on show does nothing, and a failed move is swallowed.
  if (::MonthKey(date) == ::MonthKey(CalendarDate())) return;
  try {
    SetCalendarDate(date);
  } catch (...) {
    // a failed move leaves the window on its month
  }
}

void TfmMain::UpdateMonthBounds() {
  MonthFirstDay = StartOfMonth(CalendarDate());
  MonthLastDay = EndOfMonth(CalendarDate());
}

void TfmMain::UpdateCalendarCursor() {
  sideBar_->mcActivityCalendar->setCursor(DayMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ------------------------------------------------------------ the refresh

void TfmMain::MarkStale(int flags, TRefresh when) {
  // Bits accumulate across calls; TRefresh::Later only records them until a later pass.
  staleFlags_ |= flags;
  if (when != TRefresh::Later) RefreshStale(when == TRefresh::NowForced);
}

void TfmMain::RefreshStale(bool forced) {
  const int page = CurrentPage();
  if (staleFlags_ & rpActualTotals) ShowActualTotals();  // stays raised: every pass recomputes
  // The Transactions and Categories pages refresh only when shown or forced; otherwise their bits
  // wait for pcMainChange.
  if ((staleFlags_ & rpTransactions) && (forced || page == kPageTransactions)) {
    staleFlags_ &= ~rpTransactions;
    transactionsPage_->Refresh();
  }
  // The recurring caption is refreshed whichever page is on show.
  if (staleFlags_ & rpRecurring) {
    staleFlags_ &= ~rpRecurring;
    recurringPage_->ShowRecurringCaption();
  }
  if (staleFlags_ & rpExpectedTotals) ShowExpectedTotals();  // stays raised as well
  if ((staleFlags_ & rpCategories) && (forced || page == kPageCategories)) {
    staleFlags_ &= ~rpCategories;
    categoriesPage_->Refresh();
  }
  // The Overview is never forced: even a forced pass waits until that page is on show.
  if ((staleFlags_ & rpOverview) && page == kPageOverview) {
    staleFlags_ &= ~rpOverview;
    overviewPage_->ShowTotalsOverview();
    overviewPage_->ShowExpensesPie();
  }
}

int TfmMain::CurrentPage() const { return pcMain_->currentIndex(); }

void TfmMain::ShowPage(int page) {
  // Selecting the tab already shown emits no currentChanged, so the handler is called directly.
  if (pcMain_->currentIndex() == page) pcMainChange();
  else pcMain_->setCurrentIndex(page);
}

void TfmMain::pcMainChange() {
  // The Recurring page pairs with the schedule pane; every other page pairs with the transaction
  // pane.
  sideBar_->pcAdd->setCurrentWidget(CurrentPage() == kPageRecurring ? sideBar_->tsAddSchedule : sideBar_->tsAddTransaction);
  try {
    RefreshStale(false);
  } catch (...) {
    // a failed refresh leaves the page as it was
  }
}

// ------------------------------------------------------------ budget files

void TfmMain::ShowWindowCaption() {
  QString caption = QStringLiteral("Tallyvane");
  if (dm_.CurrentFile) caption += QStringLiteral(" - ") + dm_.CurrentFile->Alias;
  setWindowTitle(caption);
}

void TfmMain::ReloadBudget() {
  // Also after a failed open: the window then shows what is open now, the
  // quick-add list included, never the categories of the previous file.
  const auto showWhatIsOpen = [this] {
    if (!dm_.OpenError().isEmpty()) ShowMessage(dm_.OpenError());
    dm_.tmTransactions.EnableControls();
    ReloadCategoryCombo();
    ShowWindowCaption();
    PrepareRunningTotal();
    MarkStale(rpAll, TRefresh::Now);
    dm_.PreparePeriodSumsInBackground();
  };
  // Disabled before the work starts and enabled again in showWhatIsOpen, which runs whether or not
  // the open succeeded.
  dm_.tmTransactions.DisableControls();
  RunThenFinish(
      [this] {
        dm_.OpenBudget();
        if (dm_.IsConnected()) {
          dm_.SetMonthPeriod(CalendarDate());
          dm_.LoadTransactionList(0);
        }
        // On the first activation this is left to FormActivate, which positions afterwards.
        if (!firstActivation_) dm_.PositionOnLastTransaction();
      },
      showWhatIsOpen);
}

void TfmMain::OpenFileItemClick(int index) {
  // An index outside the file list does nothing.
  if (index < 0 || index >= dm_.BudgetFiles.Count()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RunThenFinish([&] { dm_.SwitchBudgetFile(dm_.BudgetFiles.Objects(index)); },
                [this] {
                  // The wait cursor is restored before ReloadBudget, which shows its own messages.
                  QApplication::restoreOverrideCursor();
                  ReloadBudget();
                });
}

void TfmMain::mnOpenManagerClick() {
  // Without a manager hook, or when nothing is chosen, no file opens.
  TBudgetFile* chosen = dm_.Dialogs.ShowBudgetFileManager ? dm_.Dialogs.ShowBudgetFileManager(dm_.CurrentFile) : nullptr;
  if (chosen) OpenFileItemClick(dm_.BudgetFiles.IndexOfObject(chosen));
}

void TfmMain::Connect1Click() { ReloadBudget(); }

bool TfmMain::EnsureBudgetForEntry() {
  if (dm_.IsConnected()) return true;
  // Without a budget the file manager opens; the result says whether one got connected.
  mnOpenManagerClick();
  return dm_.IsConnected();
}

// ------------------------------------------------------------ closing, activation

void TfmMain::closeEvent(QCloseEvent* event) {
  try {
    // A failure to save settings is swallowed, and the close is always accepted.
    SaveSettings();
  } catch (...) {
    // closing never fails
  }
  event->accept();
}

void TfmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Only the first activation triggers FormActivate, and only while firstActivation_ is still
  // raised.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivation_) FormActivate();
}

// Without a window manager a window may never become active: the first showing
// runs the first activation as well, once the event loop has drawn the window.
void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstActivation_) FitOnScreen(this);  // now with the frame the desktop adds
  // The zero-delay timer runs after the event loop has drawn the window; the guard in FormActivate
  // makes the earlier of this call and an activation the only run.
  if (firstActivation_) QTimer::singleShot(0, this, &TfmMain::FormActivate);
}

void TfmMain::FormActivate() {
  if (!firstActivation_) return;
  // Lowered first, so a second call, from the timer or an activation, returns at once.
  firstActivation_ = false;
  dm_.PreparePeriodSumsInBackground();
  OfferStarterCategories();
  ApproveDueAtStartup();
  // The remembered transaction is the selection the user finally sees.
  dm_.PositionOnLastTransaction();
}
