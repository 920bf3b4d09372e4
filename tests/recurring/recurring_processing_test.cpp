// Due occurrences, their approval, and Process / Process as Today.
#include "recurring/schedule_list.h"
#include "tests/recurring/recurring_fixture.h"

namespace {

using RecurringProcessingTest = RecurringFixture;

// From 10 January up to 15 March, the monthly item is due on 10 January, 10 February and 10 March.
// Each occurrence copies the item's kind, amount, category and notes.
TEST_F(RecurringProcessingTest, OccurrencesCarryTheRowUntilApproved) {
  const int rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
  const int atid = AddItem({.tnext = D(2024, 1, 10), .outflow = 800, .catid = rent, .notes = QStringLiteral("flat")});
  const TOccurrenceList due = dm->DueOccurrences(atid);
  EXPECT_EQ(Dates(due), QStringList({QStringLiteral("2024-01-10"), QStringLiteral("2024-02-10"), QStringLiteral("2024-03-10")}));
  for (const auto& o : due) {
    EXPECT_EQ(o->atid, atid);
    EXPECT_EQ(o->stype, stMonthly);
    EXPECT_EQ(o->outflow, 800);
    EXPECT_EQ(o->catid, rent);
    EXPECT_EQ(o->typeid_, kKindExpense);
    EXPECT_EQ(o->notes, QStringLiteral("flat"));
  }
  EXPECT_EQ(TransactionCount(), 0);  // collecting stores nothing
  // Collecting leaves the item's next date where it was.
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-01-10"));
}

TEST_F(RecurringProcessingTest, OnlyUnheldDueItemsAreCollected) {
  AddItem({.tnext = D(2024, 3, 1), .hold = true});
  AddItem({.stype = stRandom, .tnext = D(2024, 3, 1)});
  AddItem({.tnext = D(2024, 3, 16)});
  // The end date of 9 March comes before the next date of 10 March, so the item has ended.
  AddItem({.tnext = D(2024, 3, 10), .tend = D(2024, 3, 9)});
  // The end date is midday on 8 March, so the 8 March occurrence still counts and 15 March does
  // not.
  const int due = AddItem({.stype = stWeekly, .tnext = D(2024, 3, 1), .tend = D(2024, 3, 8) + 0.5});
  // Held, random, not-yet-due and ended items are all skipped.
  EXPECT_EQ(Dates(dm->DueOccurrences(0)), QStringList({QStringLiteral("2024-03-01"), QStringLiteral("2024-03-08")}));
  EXPECT_EQ(dm->CollectDueOccurrences(1, [](auto) {}), 0);
  // The count is the number of occurrences collected for that item. An id with no item, such as
  // 999, gives 0.
  EXPECT_EQ(dm->CollectDueOccurrences(due, [](auto) {}), 2);
  EXPECT_EQ(dm->CollectDueOccurrences(999, [](auto) {}), 0);
}

// Occurrences sort by schedule type name, then by date within each item.
TEST_F(RecurringProcessingTest, ApprovalListIsOrderedByScheduleName) {
  AddItem({.stype = stWeekly, .tnext = D(2024, 3, 1)});
  AddItem({.stype = stMonthly, .tnext = D(2024, 2, 20)});
  QStringList names;
  for (const auto& o : dm->DueOccurrences(0)) names << dm->ScheduleTypeName(o->stype) + QLatin1Char(' ') + DateToIso(o->tdate);
  EXPECT_EQ(names, QStringList({QStringLiteral("Monthly 2024-02-20"), QStringLiteral("Weekly 2024-03-01"),
                                QStringLiteral("Weekly 2024-03-08"), QStringLiteral("Weekly 2024-03-15")}));
}

TEST_F(RecurringProcessingTest, ApprovingNeverMovesTheNextDateBack) {
  const int atid = AddItem({.tnext = D(2024, 1, 10)});
  TOccurrenceList due = dm->DueOccurrences(atid);
  dm->dataChanged = false;
  // Approving the third occurrence, 10 March, steps the next date to 10 April and marks the data
  // changed.
  ASSERT_TRUE(dm->ApproveOccurrence(due[2].get()));
  EXPECT_TRUE(dm->dataChanged);
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-04-10"));
  ASSERT_TRUE(dm->ApproveOccurrence(due[0].get()));
  // Approving 10 January afterwards would step to 10 February. The next date is kept at the later
  // 10 April.
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-04-10"));
  EXPECT_EQ(TransactionDates(), QStringList({QStringLiteral("2024-03-10"), QStringLiteral("2024-01-10")}));
  EXPECT_EQ(Value(QStringLiteral("select count(*) from transactions where atid=") + QString::number(atid)).toInt(), 2);
}

TEST_F(RecurringProcessingTest, AnEditedOccurrenceStepsFromItsNewDate) {
  const int atid = AddItem({.tnext = D(2024, 3, 10)});
  TOccurrenceList due = dm->DueOccurrences(atid);
  due[0]->tdate = D(2024, 3, 12);
  // The result lists the tids stored. Here there is one, the first transaction.
  EXPECT_EQ(dm->ApproveOccurrences(due), QList<int>({1}));
  // The edited date of 12 March steps one month to 12 April.
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-04-12"));
}

TEST_F(RecurringProcessingTest, ApprovingWithoutAFileStoresNothing) {
  const int atid = AddItem({.tnext = D(2024, 3, 10)});
  TOccurrenceList due = dm->DueOccurrences(atid);
  // Once the budget is closed, each approval path reports failure and Process returns tid 0.
  dm->CloseBudget();
  EXPECT_FALSE(dm->ApproveOccurrence(due[0].get()));
  EXPECT_TRUE(dm->ApproveOccurrences(due).isEmpty());
  EXPECT_EQ(dm->ProcessSelectedItem().tid, 0);
}

// Process and Process as Today on 15 March 2024; the approval dialog
// confirms every occurrence it is offered.
TEST_F(RecurringProcessingTest, ProcessDecidesByRandomHeldOrNeither) {
  int dialogs = 0;
  // This stub stands in for the dialog by approving every due occurrence. It returns the last
  // stored tid, or 0 when nothing was stored.
  dm->Dialogs.ExecuteApproveDialog = [&](int atid) {
    ++dialogs;
    const QList<int> stored = dm->ApproveOccurrences(dm->DueOccurrences(atid));
    return stored.isEmpty() ? 0 : stored.last();
  };
  struct Case {
    const char* what;
    ItemValues item;
    bool asToday;
    QStringList booked;
    QString next;
    bool bookedAtOnce;
  } cases[] = {
      {"random", {.stype = stRandom, .tnext = D(2024, 1, 5)}, false, {QStringLiteral("2024-03-15")}, QStringLiteral("2024-01-05"), true},
      {"random held", {.stype = stRandom, .tnext = D(2024, 1, 5), .hold = true}, false, {QStringLiteral("2024-03-15")}, QStringLiteral("2024-01-05"), true},
      {"held due", {.tnext = D(2024, 2, 10), .hold = true}, false, {QStringLiteral("2024-02-10")}, QStringLiteral("2024-03-10"), true},
      {"held in the future", {.tnext = D(2024, 3, 20), .hold = true}, false, {}, QStringLiteral("2024-03-20"), false},
      {"held past its end", {.tnext = D(2024, 3, 10), .tend = D(2024, 3, 5), .hold = true}, false, {}, QStringLiteral("2024-03-10"), false},
      {"held as today", {.tnext = D(2024, 3, 20), .hold = true}, true, {QStringLiteral("2024-03-15")}, QStringLiteral("2024-04-15"), true},
      {"held as today past its end", {.tnext = D(2024, 3, 20), .tend = D(2024, 3, 1), .hold = true}, true, {}, QStringLiteral("2024-03-20"), false},
      {"held without a next date", {.stype = 20, .tnext = D(2024, 3, 10), .hold = true}, false, {}, QStringLiteral("2024-03-10"), false},
      {"unheld due", {.tnext = D(2024, 1, 10)}, false,
       {QStringLiteral("2024-01-10"), QStringLiteral("2024-02-10"), QStringLiteral("2024-03-10")}, QStringLiteral("2024-04-10"), false},
      {"unheld not due", {.tnext = D(2024, 3, 20)}, false, {}, QStringLiteral("2024-03-20"), false},
      {"unheld as today", {.tnext = D(2024, 3, 20)}, true, {QStringLiteral("2024-03-15")}, QStringLiteral("2024-04-15"), false},
      {"unheld as today past its end", {.tnext = D(2024, 3, 20), .tend = D(2024, 3, 1)}, true, {}, QStringLiteral("2024-03-15"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both tables are cleared so that each case has exactly one item and starts with no
    // transactions.
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM schedule"));
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM transactions"));
    const int atid = AddItem(c.item);
    // Refreshing with the atid makes this item the selection that ProcessSelectedItem acts on.
    dm->RefreshRecurringList(atid);
    dialogs = 0;
    // Passing a date as the second argument processes as of that day, which is what Process as
    // Today does.
    const TProcessResult result = c.asToday ? dm->ProcessSelectedItem(nullptr, Now()) : dm->ProcessSelectedItem();
    EXPECT_EQ(TransactionDates(), c.booked);
    EXPECT_EQ(NextDate(atid), c.next);
    EXPECT_EQ(result.tid, c.booked.isEmpty() ? 0 : Value(QStringLiteral("select max(tid) from transactions")).toInt());
    EXPECT_EQ(result.date != 0, c.bookedAtOnce);
    if (c.bookedAtOnce) {
      EXPECT_EQ(DateToIso(result.date), c.booked.first());
    }
    // Only unheld, non-random items open the approval dialog.
    EXPECT_EQ(dialogs, c.item.stype != stRandom && !c.item.hold ? 1 : 0);
  }
}

// Whatever fails between the occurrence and its item's new date, neither is
// stored: the next approval or Process cannot book the same day again.
TEST_F(RecurringProcessingTest, AFailedBookingStoresNeitherTheTransactionNorTheNewDate) {
  auto failOn = [this](const char* event) {
    // A temporary SQLite trigger aborts the given statement. The engine then throws
    // jet::EngineError, which stands for any failure in the middle of a booking.
    dm->dbConnection.Execute(QStringLiteral("CREATE TEMP TRIGGER test_failure BEFORE %1 BEGIN SELECT RAISE(ABORT, 'disk gone'); END")
                                 .arg(QLatin1String(event)));
  };
  auto stopFailing = [this] { dm->dbConnection.Execute(QStringLiteral("DROP TRIGGER temp.test_failure")); };

  const int unheld = AddItem({.tnext = D(2024, 3, 10)});
  TOccurrenceList due = dm->DueOccurrences(unheld);
  // The update of the item's next date fails, so the transaction inserted with it must not remain
  // either.
  failOn("UPDATE ON main.schedule");
  EXPECT_THROW(dm->ApproveOccurrence(due[0].get()), jet::EngineError);
  stopFailing();
  EXPECT_EQ(TransactionCount(), 0);
  EXPECT_EQ(NextDate(unheld), QStringLiteral("2024-03-10"));

  const int held = AddItem({.tnext = D(2024, 3, 1), .hold = true});
  dm->RefreshRecurringList(held);
  // The transaction insert fails. The next date in the table and in the open list both keep 1
  // March.
  failOn("INSERT ON main.transactions");
  EXPECT_THROW(dm->ProcessSelectedItem(), jet::EngineError);
  EXPECT_EQ(NextDate(held), QStringLiteral("2024-03-01"));
  EXPECT_EQ(DateToIso(dm->quSchedule().AsFloat(QStringLiteral("tnext"))), QStringLiteral("2024-03-01"));  // the list too

  // Save and Process of a new held item: the item is not stored either.
  TSchedule item;
  item.stype = stMonthly, item.tdate = D(2024, 3, 15), item.hold = true, item.outflow = 5, item.typeid_ = kKindExpense;
  // The trigger from the held case is still active. Adding a new held item and booking it fails as
  // one step, so the schedule still holds only its two earlier rows.
  EXPECT_THROW(dm->BookItemOccurrence(&item, TItemWrite::Add), jet::EngineError);
  stopFailing();
  EXPECT_EQ(TransactionCount(), 0);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from schedule")).toInt(), 2);

  // Without the failure the same calls book once and move the date.
  EXPECT_TRUE(dm->ApproveOccurrence(due[0].get()));
  EXPECT_EQ(NextDate(unheld), QStringLiteral("2024-04-10"));
  const TProcessResult booked = dm->BookItemOccurrence(&item, TItemWrite::Add);
  EXPECT_GT(booked.tid, 0);
  // 15 March plus one month gives 15 April for the newly added item.
  EXPECT_EQ(NextDate(item.tid), QStringLiteral("2024-04-15"));
  EXPECT_EQ(TransactionDates(), QStringList({QStringLiteral("2024-03-10"), QStringLiteral("2024-03-15")}));
}

// The question before is the window's: the operation itself asks nothing.
TEST_F(RecurringProcessingTest, ProcessAsTodayBooksTodayWithoutAsking) {
  const int atid = AddItem({.tnext = D(2024, 3, 20), .hold = true});
  dm->RefreshRecurringList(atid);
  ScriptedMessageBoxes boxes;
  // ProcessSelectedItemAsToday shows no message box, so the window has to ask the question itself.
  EXPECT_GT(dm->ProcessSelectedItemAsToday().tid, 0);
  EXPECT_EQ(boxes.Texts(), QStringList());
  EXPECT_EQ(NextDate(atid), QStringLiteral("2024-04-15"));
}

TEST_F(RecurringProcessingTest, WithoutTheApprovalDialogNothingIsApproved) {
  const int atid = AddItem({.tnext = D(2024, 1, 10)});
  dm->RefreshRecurringList(atid);
  // RecurringFixture installs no approval dialog, so an unheld item books nothing and returns tid
  // 0.
  EXPECT_EQ(dm->ProcessSelectedItem().tid, 0);
  EXPECT_EQ(TransactionCount(), 0);
}

// Rows another program may have written: the walks end, the texts follow
// the rules, nothing is collected that has no next date.
TEST_F(RecurringProcessingTest, BadRowsNeitherCrashNorHang) {
  // A null or zero next date walks weekly from day zero. Counting day zero itself, that gives
  // sinceZero / 7 + 1 occurrences up to today.
  const qint64 sinceZero = qint64(Today());  // days from 30 December 1899 to today
  struct Case {
    // Monthly from 15 January 1700 to 15 March 2024 gives 324 years times 12 months, plus January
    // to March 2024, which is 3891 occurrences. A hold value of -1 counts as held, so nothing is
    // collected.
    const char* values;  // tnext, tend, stype, inflow, outflow, hold
    int collected;
    const char* schedule;
    bool showsNext;
  } cases[] = {
      {"#2024-03-01#, null, 20, 0, 5, 0", 0, "Type #20", true},
      {"#2024-03-01#, null, -3, 0, 5, 0", 0, "Type #-3", true},
      {"null, null, 1, 0, 5, 0", int(sinceZero / 7 + 1), "Weekly", false},
      {"0, null, 1, 0, 5, 0", int(sinceZero / 7 + 1), "Weekly", true},
      {"#1700-01-15#, null, 4, 0, 5, 0", (2024 - 1700) * 12 + 3, "Monthly", true},
      {"#2500-01-15#, null, 0, 0, 5, 0", 0, "Daily", true},
      {"1e15, null, 0, 0, 5, 0", 0, "Daily", false},  // no calendar date
      {"-1e15, null, 0, 0, 5, 0", 0, "Daily", false},
      {"#2024-03-10#, #2024-03-01#, 0, 0, 5, 0", 0, "Daily", false},
      {"#2024-03-10#, 0, 0, 0, 5, 0", 0, "Daily", false},  // a zero end date is a date
      {"#2024-03-14#, null, 0, -7, -5, 0", 2, "Daily", true},
      {"#2024-03-01#, null, 4, 0, 5, -1", 0, "Monthly", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM schedule"));
    const int atid = InsertRaw(QString::fromLatin1(c.values));
    EXPECT_EQ(dm->CollectDueOccurrences(0, [](auto) {}), c.collected);
    dm->RefreshRecurringList(atid);
    // The type and next-date texts are built from the row the list query is on after the refresh.
    const TScheduleListRow row = ReadScheduleListRow(dm->quSchedule());
    EXPECT_EQ(ScheduleTypeText(row, dm->ScheduleNames), QString::fromLatin1(c.schedule));
    EXPECT_EQ(!ScheduleNextDateText(row).isEmpty(), c.showsNext);
    // The other walks end too.
    double income = 0, expenses = 0;
    // These calls check no result. Each one must simply return for every bad row.
    dm->ComputeExpectedTotals(Today(), &income, &expenses);
    dm->CountWaitingItems();
    dm->ProcessSelectedItem();
  }
}

}  // namespace
