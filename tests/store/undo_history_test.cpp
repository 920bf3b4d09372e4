// Undo and redo of the changes to transactions and categories: each kind of
// step restores the exact rows (same ids) and redo writes them again; a new
// step drops the steps undone before it; the history is per open budget and
// ends with every reconnection (compaction, restore).
#include <QFile>
#include <functional>

#include "import/import_review.h"
#include "recurring/recurrence_rules.h"
#include "reports/running_sums.h"
#include "tests/support/budget_fixture.h"

namespace {

using Rows = QList<QVariantList>;

class UndoHistoryTest : public BudgetFixture {
 protected:
  // Every test starts with two expense categories, five transactions on 1 to 5 March 2024 with
  // outflows 10 to 50, and one monthly recurring item from 10 January. The insertions are steps in
  // the history too.
  void SetUp() override {
    BudgetFixture::SetUp();
    food = AddCategory(QStringLiteral("Food"), kKindExpense);
    rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
    for (int i = 1; i <= 5; ++i) tids << Add(food, EncodeDate(2024, 3, i), 10.0 * i, QStringLiteral("row %1").arg(i));
    TSchedule item;
    item.stype = stMonthly;
    item.tdate = EncodeDate(2024, 1, 10);
    item.typeid_ = kKindExpense;
    item.outflow = 700;
    item.catid = rent;
    ASSERT_TRUE(dm->AddSchedule(&item));
    // AddSchedule fills in item.tid, which is kept as the recurring item's id.
    atid = item.tid;
  }
  int Add(int catid, TDateTime date, double amount, const QString& notes) {
    TTransaction t;
    t.catid = catid;
    t.tdate = date;
    t.typeid_ = kKindExpense;
    t.outflow = amount;
    t.notes = notes;
    t.reference = QStringLiteral("REF-") + notes;
    return dm->InsertTransaction(&t);
  }
  // Every column of every row, in id order.
  Rows Table(const QString& table, const QString& key) {
    Rows rows;
    jet::Dataset query(dm->dbConnection);
    query.SetSQL(QStringLiteral("select * from %1 order by %2").arg(table, key));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
      QVariantList row;
      for (const QString& field : query.FieldNames()) row << query.Field(field);
      rows << row;
    }
    return rows;
  }
  struct Tables {
    Rows transactions, schedule, categories;
    bool operator==(const Tables&) const = default;
  };
  Tables Snapshot() {
    return {Table(QStringLiteral("transactions"), QStringLiteral("tid")), Table(QStringLiteral("schedule"), QStringLiteral("atid")),
            Table(QStringLiteral("categories"), QStringLiteral("catid"))};
  }
  // The data module's category cache, and the categories table.
  QStringList CachedNames() {
    QStringList names;
    for (int i = 0; i < dm->CategoryList(ckAll)->Count(); ++i) names << dm->CategoryList(ckAll)->Objects(i)->name;
    names.sort();
    return names;
  }
  QStringList StoredNames() {
    QStringList names;
    jet::Dataset query(dm->dbConnection);
    query.SetSQL(QStringLiteral("select name from categories"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) names << query.Field(QStringLiteral("name")).toString();
    names.sort();
    return names;
  }
  // RunningSum reads the maintained running sums up to a far future date, while ScannedSum adds up
  // every row directly. Undo and redo must keep the two equal.
  double RunningSum() { return runningSums.SumBefore(dm->dbConnection, EncodeDate(2100, 1, 1)); }
  double ScannedSum() { return Value(QStringLiteral("select sum(inflow-outflow) from transactions")).toDouble(); }

  TUndoHistory& History() { return dm->History(); }
  TRunningSums runningSums;
  int food = 0, rent = 0, atid = 0;
  QList<int> tids;
};

// The cases run in order on the same budget, and each case's redo leaves its change in place for
// the next case.
TEST_F(UndoHistoryTest, EachKindOfStepIsUndoneAndRedoneToTheExactRows) {
  struct Case {
    const char* name;
    QString undoText;
    std::function<void()> step;
  };
  // With today fixed at 15 March, the monthly item from 10 January has three due occurrences, on
  // 10 January, 10 February and 10 March, which matches the "3" in the undo text.
  FixedToday today(QDate(2024, 3, 15));
  const QList<Case> cases = {
      {"add", QStringLiteral("Undo Add Transaction"), [&] { Add(rent, EncodeDate(2024, 3, 9), 5, QStringLiteral("new")); }},
      {"edit", QStringLiteral("Undo Edit Transaction"),
       [&] {
         TTransaction t;
         auto row = dm->OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), tids[1]);
         dm->ReadTransactionRecord(&t, row.get());
         t.notes = QStringLiteral("edited");
         t.outflow = 99.99;
         t.tdate = EncodeDate(2023, 1, 1);
         dm->UpdateTransaction(&t);
       }},
      {"delete", QStringLiteral("Undo Delete Transaction"), [&] { dm->DeleteTransaction(tids[2]); }},
      {"move to category", QStringLiteral("Undo Change Category"), [&] { dm->SetTransactionCategory(tids[3], rent); }},
      {"approve", QStringLiteral("Undo Approve 3 Recurring Transactions"),
       [&] { dm->ApproveOccurrences(dm->DueOccurrences(atid)); }},
      {"import", QStringLiteral("Undo Import 1000 Transactions"),
       [&] {
         TImportReview review(*dm);
         for (int i = 0; i < 1000; ++i) {
           auto line = std::make_unique<TTransaction>();
           line->tdate = EncodeDate(2022, 1, 1) + i;
           line->typeid_ = kKindExpense;
           line->outflow = 1 + i;
           line->notes = QStringLiteral("imported %1").arg(i);
           line->reference = QStringLiteral("BANK-%1").arg(i);
           review.AddStatementLine(std::move(line));
         }
         review.CommitCheckedLines();
       }},
      {"add category", QStringLiteral("Undo Add Category"), [&] { AddCategory(QStringLiteral("Travel"), kKindExpense, QStringLiteral("Fun")); }},
      {"edit category", QStringLiteral("Undo Edit Category"),
       [&] {
         TCategory edited = *dm->FindCategory(ckAll, food);
         edited.name = QStringLiteral("Groceries");
         edited.groupname = QStringLiteral("Home");
         dm->UpdateCategory(&edited);
       }},
      {"delete category in use", QStringLiteral("Undo Delete Category"),
       [&] {
         // as the main window deletes a category whose transactions and recurring items move
         const TUndoHistory::Step step(History(), kStepDeleteCategory);
         ASSERT_TRUE(dm->ReassignCategory(rent, food));
         dm->RemoveCategory(rent);
       }},
      {"bulk deletion", QStringLiteral("Undo Delete 3 Transactions"),
       [&] { EXPECT_EQ(dm->DeleteTransactionsInRange(EncodeDate(2022, 1, 1), EncodeDate(2022, 1, 3)), 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Snapshot();
    RunningSum();  // the running sums exist before the step, so their triggers follow it
    c.step();
    const auto after = Snapshot();
    // Each case must actually change the tables, or undoing it would prove nothing.
    ASSERT_NE(after, before);
    EXPECT_EQ(History().UndoText(), c.undoText);

    History().Undo();
    // The undo must bring back exactly the rows, with the same ids, that existed before the step.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_DOUBLE_EQ(RunningSum(), ScannedSum());
    EXPECT_TRUE(History().CanRedo());
    EXPECT_EQ(CachedNames(), StoredNames());

    History().Redo();
    EXPECT_EQ(Snapshot(), after);
    EXPECT_DOUBLE_EQ(RunningSum(), ScannedSum());
    EXPECT_EQ(CachedNames(), StoredNames());
  }
  // Undone in turn, every step leads back to the start, the fixture's own additions included.
  while (History().CanUndo()) History().Undo();
  // The fixture's five insertions were steps as well, so undoing everything leaves no transaction
  // at all.
  EXPECT_TRUE(Table(QStringLiteral("transactions"), QStringLiteral("tid")).isEmpty());
}

// Each Step object groups the changes made while it exists into one undo. The group's label comes
// from the kind given to the Step, so the second group reads as an edit even though it also
// deletes.
TEST_F(UndoHistoryTest, SeveralChangesInOneStepAreOneUndo) {
  const auto before = Snapshot();
  {
    const TUndoHistory::Step step(History(), kStepDelete);
    for (int tid : {tids[0], tids[2], tids[4]}) dm->DeleteTransaction(tid);
  }
  {
    const TUndoHistory::Step step(History(), kStepEdit);
    TTransaction t;
    auto row = dm->OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), tids[1]);
    dm->ReadTransactionRecord(&t, row.get());
    for (const char* notes : {"first", "second"}) {  // the same row twice: undo goes back past both
      t.notes = QLatin1String(notes);
      dm->UpdateTransaction(&t);
    }
    dm->DeleteTransaction(tids[1]);
  }
  EXPECT_EQ(History().UndoText(), QStringLiteral("Undo Edit Transaction"));
  History().Undo();
  // One undo goes back past both edits and the deletion, to the notes the row was created with.
  EXPECT_EQ(Value(QStringLiteral("select notes from transactions where tid=%1").arg(tids[1])).toString(), QStringLiteral("row 2"));
  EXPECT_EQ(History().UndoText(), QStringLiteral("Undo Delete 3 Transactions"));
  History().Undo();
  EXPECT_EQ(Snapshot(), before);
  History().Redo();
  History().Redo();
  // Redoing both groups removes four of the five rows.
  EXPECT_EQ(Table(QStringLiteral("transactions"), QStringLiteral("tid")).size(), 1);
}

TEST_F(UndoHistoryTest, ANewStepTakesTheRedoAwayAndAStepThatChangesNothingIsNone) {
  dm->DeleteTransaction(tids[0]);
  History().Undo();
  ASSERT_TRUE(History().CanRedo());
  // Deleting a missing row changes nothing, so no step is recorded and the redo step stays
  // available.
  dm->DeleteTransaction(999999);  // no row: no step
  EXPECT_TRUE(History().CanRedo());
  EXPECT_EQ(History().RedoText(), QStringLiteral("Redo Delete Transaction"));
  dm->SetTransactionCategory(tids[1], rent);
  // A real change drops the undone step, and RedoText then falls back to plain "Redo".
  EXPECT_FALSE(History().CanRedo());
  EXPECT_EQ(History().RedoText(), QStringLiteral("Redo"));
  History().Undo();
  // The undo reverts only the category change, so the earlier deleted row, which was brought back
  // by the first undo, is still there.
  EXPECT_EQ(Value(QStringLiteral("select count(*) from transactions where tid=%1").arg(tids[0])).toInt(), 1);
}

TEST_F(UndoHistoryTest, TheHistoryKeepsTheLatestHundredStepsAndEndsWithTheBudget) {
  // Each call switches the row to the other category, so every call is a real step. Only the
  // latest kMaxSteps of them, together with the fixture's own steps, remain undoable.
  for (int i = 0; i < TUndoHistory::kMaxSteps + 5; ++i) dm->SetTransactionCategory(tids[0], i % 2 ? food : rent);
  int undone = 0;
  while (History().CanUndo()) {
    History().Undo();
    ++undone;
  }
  EXPECT_EQ(undone, TUndoHistory::kMaxSteps);

  // The copy is made while the budget is closed, and the restore case uses it later.
  const QString copy = scratch.Path(QStringLiteral("copy.tvnf"));
  dm->CloseBudget();
  ASSERT_TRUE(QFile::copy(file, copy));
  ASSERT_TRUE(dm->OpenBudgetFile(file));
  const QList<std::pair<const char*, std::function<void()>>> endings = {
      {"closing", [&] { dm->CloseBudget(); }},
      {"compaction", [&] { EXPECT_TRUE(dm->CompactBudgetFile()); }},
      {"restore", [&] { EXPECT_TRUE(dm->RestoreBudgetFile(copy, file)); }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    // Two changes followed by one undo leave both an undo step and a redo step, so the test can
    // check that the ending clears both.
    dm->SetTransactionCategory(tids[1], food);
    dm->SetTransactionCategory(tids[1], rent);
    History().Undo();
    ASSERT_TRUE(History().CanUndo());
    ASSERT_TRUE(History().CanRedo());
    end();
    ASSERT_TRUE(dm->OpenBudgetFile(file));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().CanRedo());
    // In the restore case, the copy still holds this row, so the deletion and its undo act on a
    // real row.
    dm->DeleteTransaction(tids[1]);  // recording works on the new connection
    History().Undo();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from transactions where tid=%1").arg(tids[1])).toInt(), 1);
  }
}

TEST_F(UndoHistoryTest, AFailedStepLeavesNoStepBehind) {
  TImportReview review(*dm);
  auto line = std::make_unique<TTransaction>();
  line->tdate = EncodeDate(2024, 5, 1);
  line->outflow = 1;
  review.AddStatementLine(std::move(line));
  dm->DeleteTransaction(tids[0]);
  // The trigger makes every insert into transactions fail, so the import cannot commit.
  dm->dbConnection.Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.transactions BEGIN SELECT RAISE(ABORT, 'no'); END"));
  EXPECT_THROW(review.CommitCheckedLines(), jet::EngineError);
  // The latest step is still the earlier deletion, so the failed import left no step in the
  // history.
  EXPECT_EQ(History().UndoText(), QStringLiteral("Undo Delete Transaction"));
}

}  // namespace
