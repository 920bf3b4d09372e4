/*
 * Builds the Recurring page's toolbar, list and pop-up menu, and carries each command from a
 * button, menu item, double-click or Delete key to the data module dm_ and back to the main window
 * shell_. The list model reads dm_'s schedule dataset and asks the shell for the shown month's
 * first and last day each time it needs them. New, edit and "Recur" all end in EditRecurringItem,
 * which fills a TSchedule, runs the schedule dialog and, by its result, stores the item or stores
 * and processes it. After a change the page marks views stale through the shell and puts the
 * cursor back on a fitting row: the deleted item's neighbour, or the transaction just booked.
 */
#include "ui/pages/recurring_page.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/run_then_finish.h"
#include "recurring/gui/form_schedule.h"
#include "recurring/recurrence_rules.h"
#include "recurring/schedule_list.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/menus.h"
#include "ui/pages/page_parts.h"
#include "ui/schedule_list_model.h"
#include "ui/search_box.h"

// BuildWidgets must come first: the model is attached to grSchedule, and the commands and menu are
// connected to widgets that BuildWidgets creates.
TRecurringPage::TRecurringPage(Tdm& dm, TfmMain& shell, QWidget* parent) : QWidget(parent), dm_(dm), shell_(shell) {
  BuildWidgets();
  // The list's columns of expected dates follow the shown month.
  model_ = new TScheduleListModel(dm_, [&shell] { return std::pair{shell.MonthFirstDay, shell.MonthLastDay}; }, this);
  grSchedule->SetGridModel(model_);
  grSchedule->SetMultiSort(true);
  ConnectCommands();
  BuildPopupMenu();
}

void TRecurringPage::BuildWidgets() {
  setObjectName(QStringLiteral("tsSchedule"));
  QToolBar* toolbar = NewToolbar(this);
  sbAddNewSchedule = AddToolButton(toolbar, QStringLiteral("sbAddNewSchedule"), QStringLiteral("New"), QStringLiteral("New recurring item"));
  sbEditSchedule = AddToolButton(toolbar, QStringLiteral("sbEditSchedule"), QStringLiteral("Edit"), QStringLiteral("Edit recurring item"));
  sbDeleteSchedule = AddToolButton(toolbar, QStringLiteral("sbDeleteSchedule"), QStringLiteral("Delete"), QStringLiteral("Delete recurring item"));
  edSearchSchedule = SearchBox(QStringLiteral("edSearchSchedule"), toolbar);
  // SearchBox puts a separator on each side of the box, so the two Process buttons stand apart
  // from New, Edit and Delete.
  sbScheduleProcess = AddToolButton(toolbar, QStringLiteral("sbScheduleProcess"), QStringLiteral("Process"));
  sbScheduleProcessToday = AddToolButton(toolbar, QStringLiteral("sbScheduleProcessToday"), QStringLiteral("Process Today"));
  grSchedule = new TDataGrid(QStringLiteral("grSchedule"), this);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(toolbar);
  // Stretch factor 1 gives the grid all spare height; the toolbar keeps its own.
  layout->addWidget(grSchedule, 1);
}

void TRecurringPage::ConnectCommands() {
  InstallSearchBox(edSearchSchedule, grSchedule);
  connect(edSearchSchedule, &QLineEdit::textChanged, this, &TRecurringPage::edSearchScheduleChange);
  connect(sbAddNewSchedule, &QToolButton::clicked, this, &TRecurringPage::sbAddNewScheduleClick);
  connect(sbEditSchedule, &QToolButton::clicked, this, &TRecurringPage::sbEditScheduleClick);
  connect(sbDeleteSchedule, &QToolButton::clicked, this, &TRecurringPage::sbDeleteScheduleClick);
  connect(sbScheduleProcess, &QToolButton::clicked, this, &TRecurringPage::sbScheduleProcessClick);
  connect(sbScheduleProcessToday, &QToolButton::clicked, this, &TRecurringPage::sbScheduleProcessTodayClick);
  // Double-click edits and a released Delete key deletes, through the same slots as the toolbar
  // buttons.
  connect(grSchedule, &QAbstractItemView::doubleClicked, this, &TRecurringPage::grScheduleDblClick);
  connect(grSchedule, &TDataGrid::DeleteKeyReleased, this, &TRecurringPage::grScheduleKeyUp);
}

void TRecurringPage::BuildPopupMenu() {
  pmSchedule_ = NewNamedMenu(QStringLiteral("pmSchedule"), {}, grSchedule);
  // Each menu item calls the same slot as its toolbar button, so both run the same checks.
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnAddNewSchedule"), QStringLiteral("New")), &QAction::triggered, this,
          &TRecurringPage::sbAddNewScheduleClick);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnEditSchedule"), QStringLiteral("Edit")), &QAction::triggered, this,
          &TRecurringPage::sbEditScheduleClick);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnDeleteSchedule"), QStringLiteral("Delete")), &QAction::triggered, this,
          &TRecurringPage::sbDeleteScheduleClick);
  pmSchedule_->addSeparator();
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnScheduleProcess"), QStringLiteral("Process")), &QAction::triggered, this,
          &TRecurringPage::sbScheduleProcessClick);
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnScheduleProcessToday"), QStringLiteral("Process as Today")),
          &QAction::triggered, this, &TRecurringPage::sbScheduleProcessTodayClick);
  pmSchedule_->addSeparator();
  connect(AddNamedItem(pmSchedule_, QStringLiteral("mnScheduleBackground"), QStringLiteral("Change Background")),
          &QAction::triggered, this, [this] { shell_.GridColor1Click(); });
  // With CustomContextMenu the grid emits customContextMenuRequested with a point in viewport
  // coordinates, which mapToGlobal on the viewport turns into the screen point popup needs.
  grSchedule->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grSchedule, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmSchedule_->popup(grSchedule->viewport()->mapToGlobal(at)); });
}

// The Delete item is found by its object name; a null menu, or one without that item, gets
// nothing. items.value(index + 1) yields nullptr when Delete is last, and insertAction then
// appends. In the menu the Transactions page builds, Delete sits at index 2, so Recur goes before
// index 3, the separator.
void TRecurringPage::AddRecurToTransactionMenu(QMenu* menu) {
  auto* deleteItem = menu ? menu->findChild<QAction*>(QStringLiteral("mnDeleteTransaction")) : nullptr;
  if (!deleteItem) return;
  const QList<QAction*> items = menu->actions();
  QAction* recur = new QAction(QStringLiteral("Recur"), menu);
  recur->setObjectName(QStringLiteral("mnMakeRecurring"));
  menu->insertAction(items.value(items.indexOf(deleteItem) + 1), recur);
  connect(recur, &QAction::triggered, this, &TRecurringPage::sbMakeRecurringClick);
}

// ------------------------------------------------------------ the list and its caption

void TRecurringPage::ShowRecurringCaption() {
  // kPageRecurring is this page's tab index in the shell's tab widget; the caption is rebuilt from
  // the waiting count on each refresh.
  dm_.RefreshRecurringList(0);
  shell_.pcMain()->setTabText(kPageRecurring, RecurringPageCaption(dm_.CountWaitingItems()));
}

void TRecurringPage::edSearchScheduleChange() {
  // While the box shows its placeholder its text is no search, so it must not reach the data
  // module's filter.
  if (ShowsPlaceholder(edSearchSchedule)) return;
  dm_.SetSearchText(ssSchedule, edSearchSchedule->text());
}

// The guard for every command that reads the current row: no connection, a closed dataset, a
// position past the end (an empty list) or an atid of 0 or less all mean there is no item.
// IsConnected is tested first, so the dataset is not queried while disconnected.
bool TRecurringPage::HasCurrentScheduleRow() {
  jet::Dataset& list = dm_.quSchedule();
  return dm_.IsConnected() && list.Active() && !list.Eof() && list.AsInteger(QStringLiteral("atid")) > 0;
}

// ------------------------------------------------------------ the editor

void TRecurringPage::sbAddNewScheduleClick() {
  // A new item needs a budget; when EnsureBudgetForEntry fails the command stops before the
  // dialog.
  if (!shell_.EnsureBudgetForEntry()) return;
  EditRecurringItem(&dm_.quSchedule(), true);
}

void TRecurringPage::sbEditScheduleClick() {
  if (HasCurrentScheduleRow()) EditRecurringItem(&dm_.quSchedule(), false);
}

void TRecurringPage::grScheduleDblClick() { sbEditScheduleClick(); }

void TRecurringPage::sbMakeRecurringClick() {
  // Nothing happens when disconnected or when no transaction record can be read; otherwise the new
  // item starts from that transaction.
  if (!dm_.IsConnected()) return;
  TTransaction source;
  if (!dm_.ReadTransactionRecord(&source)) return;  // no transaction to repeat
  EditRecurringItem(&dm_.quSchedule(), true, &source);
}

void TRecurringPage::EditRecurringItem(jet::Dataset* dataset, bool isNew, const TBaseTransaction* source) {
  TSchedule item;
  // An existing item comes from the dataset's current row; a new one from the source transaction
  // when given, else from a default TSchedule.
  if (!isNew) dm_.ReadSchedule(&item, dataset);
  else if (source) dm_.ScheduleFromTransaction(source, &item);
  // A random item's date is set to today before the dialog, whether the item is new or stored.
  if (IsRandomItem(item.stype)) item.tdate = Today();

  // Ok stores and refreshes only the recurring list; Yes also books, so every page is refreshed
  // and the cursor goes to the booked transaction when its id is positive.
  switch (ExecuteScheduleDialog(dm_, &shell_, shell_.CategoryAdder(), &item)) {
    case mrOk:
      StoreScheduleItem(&item, isNew, dataset);
      shell_.MarkStale(rpRecurring, TRefresh::Now);
      break;
    case mrYes: {
      const int tid = SaveAndProcessItem(&item, isNew, dataset);
      shell_.MarkStale(rpAll, TRefresh::Now);
      if (tid > 0) dm_.tmTransactions.LocateTid(tid);
      break;
    }
    default: break;  // cancelled: nothing is stored
  }
}

// The result lets SaveAndProcessItem stop before approval when the store fails.
bool TRecurringPage::StoreScheduleItem(TSchedule* item, bool isNew, jet::Dataset* dataset) {
  return isNew ? dm_.AddSchedule(item, dataset) : dm_.UpdateSchedule(item, dataset);
}

// Save and Process: a held or random item books its occurrence at once; any
// other item offers its due occurrences for approval. Returns the id of the
// transaction stored, 0 for none.
int TRecurringPage::SaveAndProcessItem(TSchedule* item, bool isNew, jet::Dataset* dataset) {
  const bool random = IsRandomItem(item->stype);
  if (!item->hold && !random) {
    // Without a stored item there is no id to approve for: asking for id 0
    // would offer every due item of the budget.
    if (!StoreScheduleItem(item, isNew, dataset)) return 0;
    // The shell offers only this item's due occurrences; the Transactions page is shown only when
    // one of them was booked.
    const int tid = shell_.ApproveDueOccurrences(item->tid);
    if (tid > 0) shell_.ShowPage(kPageTransactions);
    return tid;
  }
  // Held and random items are written and booked in one call, with the write mode following isNew.
  const TProcessResult booked = dm_.BookItemOccurrence(item, isNew ? TItemWrite::Add : TItemWrite::Update, dataset);
  // The Transactions page is shown even when nothing was booked.
  shell_.ShowPage(kPageTransactions);
  if (booked.tid <= 0) return 0;
  // The booked date's month is shown so the caller's LocateTid finds the row in the list.
  shell_.GoToMonthOf(booked.date);
  return booked.tid;
}

// ------------------------------------------------------------ deletion

void TRecurringPage::sbDeleteScheduleClick() { DeleteSelectedItem(); }

void TRecurringPage::grScheduleKeyUp() { DeleteSelectedItem(); }

void TRecurringPage::DeleteSelectedItem() {
  if (!HasCurrentScheduleRow()) return;
  if (MessageBoxText(QStringLiteral("Delete selected item?"), QStringLiteral("Confirm"), mb::YesNo | mb::IconQuestion) != mb::IdYes)
    return;
  jet::Dataset& list = dm_.quSchedule();
  // The id is read while the cursor is still on the confirmed row.
  const int atid = list.AsInteger(QStringLiteral("atid"));
  // DisableControls is paired with EnableControls in finish, which runs whether the delete
  // succeeds or fails.
  list.DisableControls();
  // 0 means no neighbour was found; finish then leaves the cursor where the refresh puts it.
  int neighbour = 0;
  // The list catches up and its controls come back also when the delete fails.
  auto finish = [&] {
    // The stale mark with TRefresh::Now comes before Locate, so the neighbour is sought in the
    // list as it stands after that refresh.
    shell_.MarkStale(rpRecurring, TRefresh::Now);
    if (neighbour > 0) list.Locate(QStringLiteral("atid"), neighbour);
    list.EnableControls();
  };
  RunThenFinish(
      [&] {
        // The neighbour is taken before the delete, while the deleted row still gives it a
        // position.
        neighbour = dm_.NeighbourId(list, QStringLiteral("atid"));
        dm_.DeleteSchedule(atid);
      },
      finish);
}

// ------------------------------------------------------------ processing

void TRecurringPage::sbScheduleProcessClick() { ShowProcessedTransaction(dm_.ProcessSelectedItem()); }

void TRecurringPage::sbScheduleProcessTodayClick() {
  if (!dm_.IsConnected()) return;
  // Only an answer of Yes processes; any other answer leaves the item as it is.
  const int answer = MessageBoxText(QStringLiteral("Set next schedule as today and process?"),
                                    QStringLiteral("Process recurring item"), mb::YesNo | mb::IconQuestion);
  if (answer == mb::IdYes) ShowProcessedTransaction(dm_.ProcessSelectedItemAsToday());
}

void TRecurringPage::ShowProcessedTransaction(const TProcessResult& result) {
  // A tid of 0 or less means nothing was booked, so no page or cursor changes.
  if (result.tid <= 0) return;
  shell_.MarkStale(rpAll, TRefresh::Now);
  shell_.ShowPage(kPageTransactions);
  // A date of 0 keeps the shown month; otherwise the month changes before LocateTid so the row is
  // in the list being searched.
  if (result.date != 0) shell_.GoToMonthOf(result.date);
  dm_.tmTransactions.LocateTid(result.tid);
}
