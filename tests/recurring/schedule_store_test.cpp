// Recurring items in the file: the row mapping, the list dataset, the
// waiting count.
#include "recurring/schedule_list.h"
#include "tests/recurring/recurring_fixture.h"

namespace {

using ScheduleStoreTest = RecurringFixture;

// Adding stores the next date without its time (18:30 on 9 March becomes 9 March), null for no
// end, 1 for hold, and sets dataChanged; reading back gives tend 0 for that null and the
// category's name in the list.
TEST_F(ScheduleStoreTest, AddWritesTheRowAndReadsBack) {
  const int rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
  dm->dataChanged = false;
  const int atid = AddItem({.stype = stEveryHalfYear, .tnext = D(2024, 3, 9) + 18.5 / 24, .hold = true,
                            .outflow = 12.5, .catid = rent, .notes = QStringLiteral("Café ☕")});
  EXPECT_GT(atid, 0);
  EXPECT_TRUE(dm->dataChanged);
  EXPECT_EQ(Value(QStringLiteral("select tnext from schedule")).toDouble(), D(2024, 3, 9));
  EXPECT_TRUE(Value(QStringLiteral("select tend from schedule")).isNull());
  EXPECT_EQ(Value(QStringLiteral("select hold from schedule")).toInt(), 1);

  // Refreshing on the new atid makes it the current row that ReadSchedule reads.
  dm->RefreshRecurringList(atid);
  TSchedule back;
  ASSERT_TRUE(dm->ReadSchedule(&back));
  EXPECT_EQ(back.tid, atid);
  EXPECT_EQ(back.tdate, D(2024, 3, 9));
  EXPECT_EQ(back.stype, stEveryHalfYear);
  EXPECT_TRUE(back.hold);
  EXPECT_EQ(back.tend, 0);
  EXPECT_EQ(back.outflow, 12.5);
  EXPECT_EQ(back.catid, rent);
  EXPECT_EQ(back.notes, QStringLiteral("Café ☕"));
  EXPECT_EQ(dm->quSchedule().AsString(QStringLiteral("name")), QStringLiteral("Rent"));

  // The update writes the changed end and hold over the same row and sets dataChanged again.
  back.tend = D(2024, 12, 31);
  back.hold = false;
  dm->dataChanged = false;
  ASSERT_TRUE(dm->UpdateSchedule(&back));
  EXPECT_TRUE(dm->dataChanged);
  EXPECT_EQ(Value(QStringLiteral("select tend from schedule")).toDouble(), D(2024, 12, 31));
  EXPECT_EQ(Value(QStringLiteral("select hold from schedule")).toInt(), 0);
}

// Any positive hold (2 or 1) reads as held while 0 and -1 do not; the stored typeid of 0 is
// ignored, because the kind comes from the category.
TEST_F(ScheduleStoreTest, ReadingJudgesHoldAndKindLikeTheStore) {
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  struct Case { int hold; bool held; } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}};
  for (const Case& c : cases) {
    dm->dbConnection.Execute(QStringLiteral("DELETE FROM schedule"));
    dm->dbConnection.Execute(QStringLiteral("INSERT INTO schedule (tnext, stype, inflow, outflow, catid, typeid, hold) VALUES (#2024-03-01#, 4, 0, 7, %1, 0, %2)")
                                 .arg(salary)
                                 .arg(c.hold));
    dm->RefreshRecurringList();
    TSchedule item;
    dm->ReadSchedule(&item);
    EXPECT_EQ(item.hold, c.held) << c.hold;
    EXPECT_EQ(item.typeid_, kKindIncome);  // derived from the category
  }
}

// A failing write returns false, leaves the dataset out of edit mode and does not set dataChanged;
// having no current row, a dropped table and a closed budget all fail.
TEST_F(ScheduleStoreTest, WritesThatFailAreCancelled) {
  TSchedule item;
  dm->RefreshRecurringList();
  EXPECT_FALSE(dm->UpdateSchedule(&item));  // no current row
  EXPECT_FALSE(dm->quSchedule().Editing());
  // From here on there is a current row, so the later failures come only from the dropped table.
  AddItem({.tnext = D(2024, 3, 1)});

  dm->dbConnection.Execute(QStringLiteral("DROP TABLE schedule"));
  dm->dataChanged = false;
  EXPECT_FALSE(dm->AddSchedule(&item));
  EXPECT_FALSE(dm->quSchedule().Editing());
  EXPECT_FALSE(dm->UpdateSchedule(&item));
  EXPECT_FALSE(dm->quSchedule().Editing());
  EXPECT_FALSE(dm->dataChanged);

  dm->CloseBudget();
  EXPECT_FALSE(dm->UpdateSchedule(&item));
}

// The transaction keeps its atid even though the item it points to is gone.
TEST_F(ScheduleStoreTest, DeletingAnItemKeepsItsTransactions) {
  const int atid = AddItem({.tnext = D(2024, 3, 1)});
  TTransaction t;
  t.atid = atid;
  dm->InsertTransaction(&t);
  dm->dataChanged = false;
  dm->DeleteSchedule(atid);
  EXPECT_TRUE(dm->dataChanged);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from schedule")).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("select atid from transactions")).toInt(), atid);
}

// The item becomes Random with no end and no hold and takes the date, amount and refund kind
// unchanged; the transaction made back from it is new (tid 0) and linked to the item's tid through
// atid.
TEST_F(ScheduleStoreTest, RecurMakesARandomItemAndTransactionsKeepTheItem) {
  TTransaction source;
  source.tdate = D(2024, 5, 12), source.typeid_ = kKindRefund, source.inflow = 25, source.catid = 4;
  source.notes = QStringLiteral("back");
  TSchedule item;
  item.tend = D(2025, 1, 1), item.hold = true, item.stype = stMonthly;
  dm->ScheduleFromTransaction(&source, &item);
  EXPECT_EQ(item.stype, stRandom);
  EXPECT_EQ(item.tend, 0);
  EXPECT_FALSE(item.hold);
  EXPECT_EQ(item.tdate, source.tdate);
  EXPECT_EQ(item.inflow, 25);
  EXPECT_EQ(item.typeid_, kKindRefund);

  item.tid = 9;
  TTransaction made;
  dm->ScheduleToTransaction(&item, &made);
  EXPECT_EQ(made.atid, 9);
  EXPECT_EQ(made.tid, 0);
  EXPECT_EQ(made.tdate, source.tdate);
  EXPECT_EQ(made.catid, 4);
  EXPECT_EQ(made.notes, QStringLiteral("back"));
}

// Given an id, the refresh moves to that item; without one it keeps the current item, here across
// a third insert; with the budget closed the dataset stays inactive.
TEST_F(ScheduleStoreTest, RefreshKeepsTheCurrentItemOrFindsTheGivenOne) {
  const int first = AddItem({.tnext = D(2024, 3, 1)});
  const int second = AddItem({.tnext = D(2024, 3, 2)});
  dm->RefreshRecurringList(second);
  AddItem({.tnext = D(2024, 3, 3)});
  dm->RefreshRecurringList(first);
  EXPECT_EQ(dm->quSchedule().AsInteger(QStringLiteral("atid")), first);
  dm->RefreshRecurringList();
  EXPECT_EQ(dm->quSchedule().AsInteger(QStringLiteral("atid")), first);
  EXPECT_EQ(dm->quSchedule().RecordCount(), 3);
  dm->CloseBudget();
  dm->RefreshRecurringList();
  EXPECT_FALSE(dm->quSchedule().Active());
}

// Only held items that are due by today, not Random and not ended count, which is the first two;
// counting leaves the current row on record 3.
TEST_F(ScheduleStoreTest, WaitingItemsAreHeldDueAndNeitherRandomNorEnded) {
  AddItem({.tnext = D(2024, 3, 15), .hold = true});
  AddItem({.tnext = D(2024, 1, 1), .hold = true});
  AddItem({.tnext = D(2024, 3, 1)});  // not held
  AddItem({.stype = stRandom, .tnext = D(2024, 3, 1), .hold = true});
  AddItem({.tnext = D(2024, 3, 10), .tend = D(2024, 3, 9), .hold = true});  // ended
  AddItem({.tnext = D(2024, 3, 16), .hold = true});  // not yet due
  dm->RefreshRecurringList();
  dm->quSchedule().MoveTo(3);
  EXPECT_EQ(dm->CountWaitingItems(), 2);
  EXPECT_EQ(dm->quSchedule().RecNo(), 3);
  // The caption puts the count in brackets and leaves it out at zero.
  EXPECT_EQ(RecurringPageCaption(dm->CountWaitingItems()), QStringLiteral("Rec&urring (2)"));
  EXPECT_EQ(RecurringPageCaption(0), QStringLiteral("Rec&urring"));

  // The count follows the list's search filter.
  dm->quSchedule().SetFilter([](jet::Dataset& row) { return row.AsFloat(QStringLiteral("tnext")) >= D(2024, 3, 1); });
  EXPECT_EQ(dm->CountWaitingItems(), 1);
}

}  // namespace
