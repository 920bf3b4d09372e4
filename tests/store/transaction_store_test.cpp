// Storing transactions: the row mapping, kinds, amounts and updates.
#include "tests/support/budget_fixture.h"

namespace {

using TransactionStoreTest = BudgetFixture;

TEST_F(TransactionStoreTest, InsertStoresTheWholeDayAndEveryCharacter) {
  TTransaction t;
  // The 18:30 time of day is stored as a fraction of a day. The stored date comes back as the bare
  // day, so the time is dropped.
  t.tdate = EncodeDate(2024, 3, 9) + 18.5 / 24;  // 18:30
  t.typeid_ = kKindExpense;
  t.outflow = 12.5;
  t.notes = QStringLiteral("Café ☕ 日本 \U0001F600");
  t.reference = QStringLiteral("REF'1");
  const int tid = dm->InsertTransaction(&t);
  // This is the first row in a new file, so its id is 1.
  EXPECT_EQ(tid, 1);
  EXPECT_TRUE(dm->dataChanged);

  auto row = dm->OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), tid);
  TTransaction back;
  ASSERT_TRUE(dm->ReadTransactionRecord(&back, row.get()));
  EXPECT_EQ(back.tdate, EncodeDate(2024, 3, 9));
  EXPECT_EQ(back.notes, t.notes);
  EXPECT_EQ(back.reference, QStringLiteral("REF'1"));
  EXPECT_EQ(back.outflow, 12.5);
  // A field that was never set reads back as NULL, not as an empty string.
  EXPECT_TRUE(Value(QStringLiteral("select account from transactions")).isNull());
}

TEST_F(TransactionStoreTest, KindsAreDerivedAndAmountsNetted) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  // With kind 0 or an unknown kind such as 9, the kind is derived. An expense category with only
  // an inflow becomes a refund. Two amounts with no category are netted: 10 in and 4 out give 6 in
  // as income, and 4 in and 10 out give 6 out as expense. An income category keeps the kind
  // income, and 5 in and 2 out net to 3 in.
  struct Case { int typeid_; int catid; double inflow, outflow; int kind; double in, out; } cases[] = {
      {0, food, 10, 0, kKindRefund, 10, 0},
      {0, 0, 10, 4, kKindIncome, 6, 0},
      {0, 0, 4, 10, kKindExpense, 0, 6},
      {0, food, 0, 7, kKindExpense, 0, 7},
      {0, salary, 0, 3, kKindIncome, 0, 3},  // one amount alone is never moved
      {0, salary, 5, 2, kKindIncome, 3, 0},
      {9, 0, 3, 0, kKindIncome, 3, 0},
      {kKindExpense, food, 10, 4, kKindExpense, 10, 4},  // a known kind keeps its amounts
  };
  for (const auto& c : cases) {
    TTransaction t;
    t.typeid_ = c.typeid_, t.catid = c.catid, t.inflow = c.inflow, t.outflow = c.outflow;
    dm->DeriveTransactionType(&t);
    EXPECT_EQ(t.typeid_, c.kind) << c.catid << ' ' << c.inflow << ' ' << c.outflow;
    EXPECT_EQ(t.inflow, c.in);
    EXPECT_EQ(t.outflow, c.out);
  }
}

TEST_F(TransactionStoreTest, EntryFillsTheAmountColumnOfItsKind) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  TTransaction refund;
  // A refund's amount goes to inflow. The category comes from the position returned by
  // CategoryIndex for that kind and date.
  dm->FillFromEntry(&refund, kKindRefund, QStringLiteral("back"), 25, dm->CategoryIndex(kKindRefund, food), EncodeDate(2024, 1, 2));
  EXPECT_EQ(refund.catid, food);
  EXPECT_EQ(refund.inflow, 25);
  EXPECT_EQ(refund.outflow, 0);
  dm->InsertTransaction(&refund);
  EXPECT_EQ(Value(QStringLiteral("select typeid from transactions")).toInt(), kKindRefund);

  TTransaction income;
  // Position 1 in the income list resolves to Salary.
  dm->FillFromEntry(&income, kKindIncome, {}, 100, 1, 0);
  EXPECT_EQ(income.catid, salary);
  EXPECT_EQ(income.inflow, 100);
  TTransaction outside;
  // Position 99 matches no category, so catid is 0, and the amount still goes to the expense
  // column, outflow.
  dm->FillFromEntry(&outside, kKindExpense, {}, 5, 99, 0);
  EXPECT_EQ(outside.catid, 0);
  EXPECT_EQ(outside.outflow, 5);
}

// The update changes outflow while the stored reference and atid keep their inserted values.
// dataChanged is cleared first so the test can see that the update sets it again.
TEST_F(TransactionStoreTest, UpdateKeepsReferenceAndRecurringItem) {
  TTransaction t;
  t.typeid_ = kKindExpense, t.outflow = 3, t.atid = 7, t.reference = QStringLiteral("BANK-1");
  t.tid = dm->InsertTransaction(&t);
  dm->dataChanged = false;

  TTransaction edited = t;
  edited.outflow = 4;
  edited.notes = QStringLiteral("edited");
  dm->UpdateTransaction(&edited);
  EXPECT_TRUE(dm->dataChanged);
  EXPECT_EQ(Value(QStringLiteral("select reference from transactions")).toString(), QStringLiteral("BANK-1"));
  EXPECT_EQ(Value(QStringLiteral("select atid from transactions")).toInt(), 7);
  EXPECT_EQ(Value(QStringLiteral("select outflow from transactions")).toDouble(), 4);

  // Updating an id that does not exist changes no row and raises no error.
  edited.tid = 999;  // gone: nothing changes, nothing is reported
  dm->UpdateTransaction(&edited);
  dm->SetTransactionCategory(t.tid, 5);
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions")).toInt(), 5);
  dm->DeleteTransaction(t.tid);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from transactions")).toInt(), 0);
  // With the table empty, the query yields an invalid value rather than a null one.
  EXPECT_FALSE(Value(QStringLiteral("select tid from transactions")).isValid());
}

TEST_F(TransactionStoreTest, CurrentRowCategoryChangesListAndFile) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  // With no current row in the list, the call does nothing and nothing fails.
  dm->SetCurrentTransactionCategory(food);  // an empty list: nothing happens
  TTransaction t;
  t.tid = dm->InsertTransaction(&t);
  dm->tmTransactions.Open({TTransactionRow{.tid = t.tid}});
  // With a current row, the category's name is shown in the list and its id is written to the
  // file.
  dm->SetCurrentTransactionCategory(food);
  EXPECT_EQ(dm->tmTransactions.Current().name, QStringLiteral("Food"));
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions")).toInt(), food);
}

TEST_F(TransactionStoreTest, WritesWithoutAnOpenFileFail) {
  dm->CloseBudget();
  TTransaction t;
  // Inserting with no budget open throws jet::EngineError, while the next two calls return
  // quietly.
  EXPECT_THROW(dm->InsertTransaction(&t), jet::EngineError);
  dm->UpdateTransaction(&t);  // nothing when closed
  dm->SetTransactionCategory(1, 1);
}

}  // namespace
