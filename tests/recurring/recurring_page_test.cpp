// The Recurring page's commands, its caption, and the approval of due items
// when the main window first shows.
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "recurring/gui/form_approve_transactions.h"
#include "ui/data_grid.h"
#include "ui/pages/recurring_page.h"
#include "tests/recurring/recurring_window_fixture.h"

namespace {

class RecurringPageTest : public RecurringWindowFixture {
 protected:
  // The approval dialog's list is found by its object name, so a renamed widget returns null here.
  static QTableWidget* List(QDialog* dialog) { return dialog->findChild<QTableWidget*>(QStringLiteral("lvApprove")); }
  static QStringList Rows(QTableWidget* list) {
    QStringList rows;
    // Each row joins column 0, the schedule name, and column 1, the date as displayed, for example
    // "Monthly 2/20/24".
    for (int row = 0; row < list->rowCount(); ++row) rows << list->item(row, 0)->text() + QLatin1Char(' ') + list->item(row, 1)->text();
    return rows;
  }
  QString Caption() { return Window().pcMain()->tabText(kPageRecurring); }
  // CurrentAtid gives 0 when the schedule query has no current row, for example after the last
  // item is deleted.
  int CurrentAtid() { return dm->quSchedule().Eof() ? 0 : dm->quSchedule().AsInteger(QStringLiteral("atid")); }
};

// From 1 March to 15 March, the weekly item has three due dates: 1, 8 and 15 March. The monthly
// item has one, 20 February, because 20 March is after today. Rows sort by schedule name, so
// Monthly comes before Weekly.
TEST_F(RecurringPageTest, StartupOffersDueItemsByNameThenShowsTheRememberedTransaction) {
  AddItem({.stype = stWeekly, .tnext = D(2024, 3, 1), .outflow = 5});
  AddItem({.stype = stMonthly, .tnext = D(2024, 2, 20), .outflow = 700, .notes = QStringLiteral("rent")});
  AddItem({.stype = stMonthly, .tnext = D(2024, 2, 1), .hold = true});  // held: never offered
  AddItem({.stype = stRandom, .tnext = D(2024, 2, 1)});  // random: never offered
  TTransaction remembered;
  remembered.tdate = D(2024, 3, 2), remembered.outflow = 1;
  dm->InsertTransaction(&remembered);
  // This setting names the transaction that the window selects after approval.
  dm->Settings().WriteInteger(QStringLiteral("budget_LastTransaction"), remembered.tid);
  // The window is created only after the items exist, so its first pass lists them.
  Window();
  WhenShown(QStringLiteral("fmApproveTransactions"), [](QDialog* dialog) {
    QTableWidget* list = List(dialog);
    EXPECT_EQ(Rows(list), QStringList({QStringLiteral("Monthly 2/20/24"), QStringLiteral("Weekly 3/1/24"), QStringLiteral("Weekly 3/8/24"),
                                       QStringLiteral("Weekly 3/15/24")}));
    EXPECT_EQ(list->item(0, 4)->text(), QStringLiteral("700.00"));
    // Column 3 holds a zero amount for the rent row, which is displayed as blank.
    EXPECT_EQ(list->item(0, 3)->text().trimmed(), QString());  // zero shows blank
    EXPECT_EQ(list->item(0, 5)->text(), QStringLiteral("rent"));
    EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("ckSelectAll"))->isChecked());
    list->item(2, 0)->setCheckState(Qt::Unchecked);  // Weekly 8 March stays due
    // Button1 stores the rows that are still ticked.
    Click(dialog, "Button1");
  });
  Window().FormActivate();
  // Dates follow tid order: the remembered transaction, then 20 February, 1 March and 15 March in
  // list order. 8 March is missing because it was unticked.
  EXPECT_EQ(TransactionDates(), QStringList({QStringLiteral("2024-03-02"), QStringLiteral("2024-02-20"), QStringLiteral("2024-03-01"),
                                             QStringLiteral("2024-03-15")}));
  EXPECT_EQ(CurrentTid(), remembered.tid);  // the final selection is the remembered one
  // No dialog is queued with WhenShown here, so the fixture fails the case if this second
  // activation opens one.
  Window().FormActivate();  // only the first activation approves
}

TEST_F(RecurringPageTest, UntickingEverythingStoresNothing) {
  const int atid = AddItem({.tnext = D(2024, 1, 10)});
  Window();
  WhenShown(QStringLiteral("fmApproveTransactions"), [](QDialog* dialog) {
    // Clicking the box while it is ticked unticks every row.
    dialog->findChild<QCheckBox*>(QStringLiteral("ckSelectAll"))->click();
    for (int row = 0; row < List(dialog)->rowCount(); ++row) EXPECT_EQ(List(dialog)->item(row, 0)->checkState(), Qt::Unchecked);
    Click(dialog, "Button1");
  });
  // Calling with 0 opens the dialog for all due items. The result is 0 when nothing is stored.
  EXPECT_EQ(Window().ApproveDueOccurrences(0), 0);
  EXPECT_EQ(TransactionCount(), 0);
  // Nothing was approved, so the item's next date has not moved.
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-01-10"));
}

// A double click edits one occurrence in the transaction editor; approval
// stores the edited values and steps the item's next date from the edited date.
TEST_F(RecurringPageTest, AnOccurrenceEditedBeforeApprovalMovesTheNextDateFromItsNewDate) {
  // Only 10 March is due, because the next monthly date, 10 April, falls after today.
  const int atid = AddItem({.tnext = D(2024, 3, 10), .outflow = 30});
  Window();
  WhenShown(QStringLiteral("fmApproveTransactions"), [this](QDialog* dialog) {
    // This is queued inside the approval dialog's action, so the transaction editor opened by the
    // double click is answered while the approval dialog stays open.
    WhenShown(QStringLiteral("fmTransaction"), [](QDialog* editor) {
      EXPECT_EQ(editor->findChild<QDateEdit*>(QStringLiteral("edDate"))->date(), QDate(2024, 3, 10));
      editor->findChild<QDateEdit*>(QStringLiteral("edDate"))->setDate(QDate(2024, 3, 12));
      editor->findChild<QPlainTextEdit*>(QStringLiteral("edNotes"))->setPlainText(QStringLiteral("late"));
      Click(editor, "btSave");
    });
    auto* form = qobject_cast<TfmApproveTransactions*>(dialog);
    // The slot is called directly after setting the current cell, instead of sending a
    // double-click event.
    form->lvApprove->setCurrentCell(0, 2);
    form->lvApproveDblClick();
    // The list row shows the edited date and notes before anything is stored.
    EXPECT_EQ(form->lvApprove->item(0, 1)->text(), QStringLiteral("3/12/24"));
    EXPECT_EQ(form->lvApprove->item(0, 5)->text(), QStringLiteral("late"));
    Click(dialog, "Button1");
  });
  // A positive result means at least one occurrence was stored.
  EXPECT_GT(Window().ApproveDueOccurrences(atid), 0);
  EXPECT_EQ(TransactionDates(), QStringList({QStringLiteral("2024-03-12")}));
  EXPECT_EQ(Value(QStringLiteral("select notes from transactions")).toString(), QStringLiteral("late"));
  EXPECT_EQ(Value(QStringLiteral("select atid from transactions")).toInt(), atid);
  // 12 March plus one month is 12 April. The step starts from the edited date, not the original 10
  // March.
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-04-12"));
}

TEST_F(RecurringPageTest, StartupWithNothingDueShowsNoDialog) {
  // 16 March is one day after today, so nothing is due and no dialog may show.
  AddItem({.tnext = D(2024, 3, 16)});
  TTransaction today;
  today.tdate = D(2024, 3, 15), today.outflow = 1;
  dm->InsertTransaction(&today);
  Window().FormActivate();
  // With no remembered transaction set, the selection lands on the only transaction.
  EXPECT_EQ(CurrentTid(), today.tid);
}

// Process books a held item's current occurrence, offers an unheld item's due
// occurrences, and books a Random item today; Process as Today first moves
// the next date to today.
TEST_F(RecurringPageTest, ProcessFollowsTheItemsKind) {
  struct Case {
    const char* what;
    ItemValues item;
    bool asToday;
    int offered;  // rows in the approval dialog; -1 when none shows
    bool proceed;
    QStringList booked;
    const char* next;
  };
  // Held items are booked at their own next date without a dialog. A held item whose end date is
  // before its next date books nothing. Random items book today and keep their next date. In the
  // cancelled case, Process as Today still moves the next date to 15 March before the dialog.
  const Case cases[] = {
      {"held, due", {.tnext = D(2024, 3, 1), .hold = true}, false, -1, false, {QStringLiteral("2024-03-01")}, "2024-04-01"},
      {"held, not due", {.tnext = D(2024, 3, 20), .hold = true}, false, -1, false, {}, "2024-03-20"},
      {"held, as today", {.tnext = D(2024, 3, 20), .hold = true}, true, -1, false, {QStringLiteral("2024-03-15")}, "2024-04-15"},
      {"held, ended", {.tnext = D(2024, 3, 1), .tend = D(2024, 2, 1), .hold = true}, false, -1, false, {}, "2024-03-01"},
      {"random", {.stype = stRandom, .tnext = D(2024, 1, 1)}, false, -1, false, {QStringLiteral("2024-03-15")}, "2024-01-01"},
      {"unheld, due", {.tnext = D(2024, 1, 10)}, false, 3, true,
       {QStringLiteral("2024-01-10"), QStringLiteral("2024-02-10"), QStringLiteral("2024-03-10")}, "2024-04-10"},
      {"unheld, not due", {.tnext = D(2024, 3, 20)}, false, -1, false, {}, "2024-03-20"},
      {"unheld, as today, cancelled", {.tnext = D(2024, 1, 10)}, true, 1, false, {}, "2024-03-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only transactions are cleared between cases, so schedule items from earlier cases stay in
    // the list.
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM transactions"));
    const int atid = AddItem(c.item);
    // Refreshing the list at once lets SelectItem locate the item just added.
    Window().MarkStale(rpRecurring, TRefresh::Now);
    Window().ShowPage(kPageRecurring);
    SelectItem(atid);
    ScriptedMessageBoxes boxes;
    int offered = -1;
    if (c.offered >= 0) {
      WhenShown(QStringLiteral("fmApproveTransactions"), [&offered, &c](QDialog* dialog) {
        offered = List(dialog)->rowCount();
        // Button1 approves the offered rows and Button2 closes the dialog without storing.
        Click(dialog, c.proceed ? "Button1" : "Button2");
      });
    }
    if (c.asToday) {
      boxes.Answer(mb::IdYes);
      Window().RecurringPage()->sbScheduleProcessTodayClick();
      // Process as Today shows its question before any dialog or booking.
      EXPECT_EQ(boxes.Texts(), QStringList({QStringLiteral("Set next schedule as today and process?")}));
    } else {
      Window().RecurringPage()->sbScheduleProcessClick();
    }
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(TransactionDates(), c.booked);
    EXPECT_EQ(NextDate(atid), QString::fromLatin1(c.next));
    const bool stored = !c.booked.isEmpty();
    // After something is stored, the window switches to the Transactions page and selects the
    // newest transaction.
    EXPECT_EQ(Window().CurrentPage(), stored ? kPageTransactions : kPageRecurring);
    if (stored) {
      EXPECT_EQ(CurrentTid(), Value(QStringLiteral("select max(tid) from transactions")).toInt());
    }
  }
}

TEST_F(RecurringPageTest, ProcessAsTodayAsksFirst) {
  const int atid = AddItem({.tnext = D(2024, 3, 20), .hold = true});
  Window().ShowPage(kPageRecurring);
  SelectItem(atid);
  ScriptedMessageBoxes boxes;
  boxes.Answer(mb::IdNo);
  // Answering No leaves both the transactions and the next date untouched.
  Window().RecurringPage()->sbScheduleProcessTodayClick();
  EXPECT_EQ(TransactionDates(), QStringList());
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Set next schedule as today and process?")});
  EXPECT_EQ(boxes.Captions(), QStringList{QStringLiteral("Process recurring item")});
  // The question uses Yes/No buttons and a question icon.
  EXPECT_EQ(boxes.Flags(), QList<int>{mb::YesNo | mb::IconQuestion});
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-03-20"));

  boxes.Answer(mb::IdYes);
  // Answering Yes books today, 15 March, and steps the next date one month from today to 15 April.
  Window().RecurringPage()->sbScheduleProcessTodayClick();
  EXPECT_EQ(TransactionDates().size(), 1);
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-04-15"));
}

// Only the held, due, non-random item counts, so the caption shows 1. The unheld due item, the
// held random item and the held item due on 20 March are all left out.
TEST_F(RecurringPageTest, CaptionCountsHeldItemsWaitingForConfirmation) {
  const int held = AddItem({.tnext = D(2024, 3, 1), .hold = true});
  AddItem({.tnext = D(2024, 3, 1)});  // unheld: offered, not waiting
  AddItem({.stype = stRandom, .tnext = D(2024, 3, 1), .hold = true});
  AddItem({.tnext = D(2024, 3, 20), .hold = true});  // not due
  EXPECT_EQ(Caption(), QStringLiteral("Rec&urring (1)"));
  SelectItem(held);
  Window().RecurringPage()->sbScheduleProcessClick();
  // After processing, the held item's next date is 1 April, which is not due, so the count and its
  // parentheses disappear.
  EXPECT_EQ(Caption(), QStringLiteral("Rec&urring"));
}

TEST_F(RecurringPageTest, DeletingSelectsTheNeighbour) {
  const int first = AddItem({.tnext = D(2024, 4, 1)});
  const int second = AddItem({.tnext = D(2024, 4, 2)});
  const int third = AddItem({.tnext = D(2024, 4, 3)});
  TTransaction made;
  // A transaction linked to the third item shows whether deleting the item touches it.
  made.tdate = D(2024, 3, 1), made.outflow = 1, made.atid = third;
  dm->InsertTransaction(&made);
  Window();
  ScriptedMessageBoxes boxes;

  SelectItem(third);
  boxes.Answer(mb::IdNo);
  Window().RecurringPage()->sbDeleteScheduleClick();
  EXPECT_EQ(ScheduleCount(), 3);
  EXPECT_EQ(boxes.Texts(), QStringList({QStringLiteral("Delete selected item?")}));
  // The low four bits of the flags hold the button set.
  EXPECT_EQ(boxes.Flags()[0] & 0xF, mb::YesNo);

  boxes.Answer(mb::IdYes);
  // When the last row is deleted, the row above becomes current.
  Window().RecurringPage()->sbDeleteScheduleClick();  // the last row: the one above follows
  EXPECT_EQ(CurrentAtid(), second);
  SelectItem(first);
  boxes.Answer(mb::IdYes);
  // Releasing Delete on the grid goes through the same confirmation as the toolbar command.
  QTest::keyRelease(Window().RecurringPage()->grSchedule, Qt::Key_Delete);
  EXPECT_EQ(CurrentAtid(), second);  // the first row: the next one follows
  EXPECT_EQ(ScheduleCount(), 1);
  // The transaction still carries the atid of the deleted third item.
  EXPECT_EQ(Value(QStringLiteral("select atid from transactions")).toInt(), third);  // transactions keep their link
}

}  // namespace
