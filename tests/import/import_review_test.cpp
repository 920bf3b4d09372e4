// The data side of an import: recognising lines stored before, learning and
// proposing categories, ticking, and storing the ticked lines.
#include "import/import_parser.h"
#include "import/import_review.h"
#include "import/statement_values.h"
#include "store/jet_engine.h"
#include "tests/import/import_test_support.h"
#include "tests/support/budget_fixture.h"

namespace {

// Helpers over the fixture's data module: loading a statement into a review, building single lines
// and counting stored rows.
class ImportReviewTest : public BudgetFixture {
 protected:
  // A restart clears the review again, so only the lines of the final pass remain. Categories are
  // proposed once, after every line has arrived.
  void Load(TImportReview& review, const QString& fixture) {
    review.Clear();
    TStatementCallbacks callbacks;
    callbacks.onRestart = [&review] { review.Clear(); };
    callbacks.onLine = [&review](std::unique_ptr<TTransaction> line) { review.AddStatementLine(std::move(line)); };
    const QString fileName = FixturePath(fixture);
    ReadStatement(fileName, StatementExtension(fileName), kDateOrderMonthFirst, callbacks);
    review.ProposeCategories();
  }
  // The sign of the amount picks the flow and the kind. A zero amount leaves both flows 0 and the
  // kind expense. The default date is day 45000.
  static std::unique_ptr<TTransaction> Line(const QString& notes, double amount, const QString& account = {},
                                            const QString& reference = {}, TDateTime date = 45000) {
    auto line = std::make_unique<TTransaction>();
    line->tdate = date;
    line->notes = notes;
    line->inflow = amount > 0 ? amount : 0;
    line->outflow = amount < 0 ? -amount : 0;
    line->typeid_ = amount > 0 ? kKindIncome : kKindExpense;
    line->account = account;
    line->reference = reference;
    return line;
  }
  // The condition is pasted into the SQL as written, so callers quote their own literals.
  int Count(const QString& where) {
    return Value(QStringLiteral("SELECT count(*) FROM transactions WHERE ") + where).toInt();
  }
  // (notes, ticked, importState) of every row, in list order.
  static QStringList Rows(TImportReview& review) {
    QStringList rows;
    for (int i = 0; i < review.Count(); ++i)
      rows << QStringLiteral("%1|%2|%3").arg(review.Line(i).notes).arg(review.Checked(i)).arg(review.Line(i).importState);
    return rows;
  }
};

// In the rows, state 2 marks a new line, 1 a line whose reference is already stored and 3 a
// possible duplicate.
TEST_F(ImportReviewTest, SecondImportOfAStatementLeavesStoredLinesUnticked) {
  TImportReview review(*dm);
  Load(review, QStringLiteral("credit_card.ofx"));
  // A card payment comes in unticked but counts as new; a line without reference is ticked.
  EXPECT_EQ(Rows(review), QStringList({QStringLiteral("ONLINE PAYMENT THANK YOU|0|2"), QStringLiteral("Acme Market #12: groceries|1|2"),
                                       QStringLiteral("O'Brien's Books|1|2"), QStringLiteral("PARKING|1|2")}));
  // Only the three ticked rows are stored. The returned value is the tid of the last one stored,
  // which here is the largest.
  const int last = review.CommitCheckedLines();
  EXPECT_EQ(last, Value(QStringLiteral("SELECT max(tid) FROM transactions")).toInt());
  EXPECT_EQ(Count(QStringLiteral("1=1")), 3);
  // 'C''3' is the SQL spelling of the reference C'3. It is stored with no account and as an
  // expense.
  EXPECT_EQ(Count(QStringLiteral("reference='C''3' AND account IS NULL AND outflow=9.99 AND typeid=1")), 1);

  // On the second load, rows with stored references come in unticked with state 1. PARKING has no
  // reference and stays new and ticked.
  Load(review, QStringLiteral("credit_card.ofx"));
  // The reference with a quote is found like any other.
  EXPECT_EQ(Rows(review), QStringList({QStringLiteral("ONLINE PAYMENT THANK YOU|0|2"), QStringLiteral("Acme Market #12: groceries|0|1"),
                                       QStringLiteral("O'Brien's Books|0|1"), QStringLiteral("PARKING|1|2")}));
  // Select All ticks only new rows; rows imported before keep their state.
  review.SelectAll(true);
  EXPECT_EQ(Rows(review), QStringList({QStringLiteral("ONLINE PAYMENT THANK YOU|1|2"), QStringLiteral("Acme Market #12: groceries|0|1"),
                                       QStringLiteral("O'Brien's Books|0|1"), QStringLiteral("PARKING|1|2")}));
  review.SetChecked(1, true);  // ticked by hand: stored although it was imported before
  // Clearing with SelectAll(false) unticks new rows but leaves the row ticked by hand. Committing
  // stores reference C2 a second time.
  review.SelectAll(false);
  EXPECT_EQ(Rows(review)[0], QStringLiteral("ONLINE PAYMENT THANK YOU|0|2"));
  EXPECT_TRUE(review.Checked(1));
  review.CommitCheckedLines();
  EXPECT_EQ(Count(QStringLiteral("reference='C2'")), 2);
}

// Two imports of one statement loaded at the same time: the second commit
// finds the first one's references in the file and skips those lines.
TEST_F(ImportReviewTest, ConcurrentImportsStoreEachReferenceOnce) {
  // Both reviews load before either commits, so neither sees the other's references at load time.
  TImportReview first(*dm), second(*dm);
  Load(first, QStringLiteral("credit_card.ofx"));
  Load(second, QStringLiteral("credit_card.ofx"));
  first.CommitCheckedLines();
  EXPECT_EQ(first.SkippedAtCommit(), 0);
  EXPECT_EQ(Count(QStringLiteral("1=1")), 3);

  // The commit looks up references again. Two lines are skipped and turned into unticked state-1
  // rows. Only PARKING is stored, 3 + 1 = 4 rows, and its tid is returned.
  const int last = second.CommitCheckedLines();
  EXPECT_EQ(second.SkippedAtCommit(), 2);
  EXPECT_EQ(Rows(second), QStringList({QStringLiteral("ONLINE PAYMENT THANK YOU|0|2"), QStringLiteral("Acme Market #12: groceries|0|1"),
                                       QStringLiteral("O'Brien's Books|0|1"), QStringLiteral("PARKING|1|2")}));
  // Only the line without a reference is stored again, as any second import stores it.
  EXPECT_EQ(Count(QStringLiteral("1=1")), 4);
  EXPECT_EQ(last, second.Line(3).tid);

  // One reference listed twice in a statement is still stored twice.
  TImportReview twice(*dm);
  twice.AddStatementLine(Line(QStringLiteral("a"), -1, {}, QStringLiteral("DUP")));
  twice.AddStatementLine(Line(QStringLiteral("b"), -1, {}, QStringLiteral("DUP")));
  twice.CommitCheckedLines();
  EXPECT_EQ(twice.SkippedAtCommit(), 0);
  EXPECT_EQ(Count(QStringLiteral("reference='DUP'")), 2);
}

// References are looked up in batches while lines arrive; a statement longer
// than a batch, with its accounts out of order, must still mark exactly the
// stored ones, whichever batch they fell into and wherever sorting moved them.
TEST_F(ImportReviewTest, LongStatementMarksEveryStoredReference) {
  // References R0, R7, …, R1232 are stored, 177 of them. Lines alternate between accounts a and b,
  // so sorting moves them. The loop recovers each line's number from its notes: for example i = 14
  // is stored and unticked, while i = 15 is new and ticked.
  constexpr int kLines = 1234;
  const auto reference = [](int i) { return QStringLiteral("R%1").arg(i); };
  jet::TransactionGuard stored(dm->dbConnection);
  for (int i = 0; i < kLines; i += 7)
    dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, reference) VALUES (45000, '%1')").arg(reference(i)));
  stored.Commit();
  TImportReview review(*dm);
  for (int i = 0; i < kLines; ++i)
    review.AddStatementLine(Line(QString::number(i), -1, i % 2 ? QStringLiteral("b") : QStringLiteral("a"), reference(i)));
  ASSERT_EQ(review.Count(), kLines);
  for (int row = 0; row < kLines; ++row) {
    const int i = review.Line(row).notes.toInt();
    EXPECT_EQ(review.Line(row).account, i % 2 ? QStringLiteral("b") : QStringLiteral("a"));
    EXPECT_EQ(review.Checked(row), i % 7 != 0) << i;
    EXPECT_EQ(review.Line(row).importState, i % 7 ? TImportReview::kNewLine : TImportReview::kAlreadyImported) << i;
  }
}

// The lookup returns a positive value when the reference is found, and trims blanks around it. A
// text holding quotes is only a reference that does not match. Once the table is renamed, every
// lookup fails and returns 0, so R1 comes in ticked as a new line.
TEST_F(ImportReviewTest, ReferenceLookupThatFailsCountsAsNotFound) {
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, reference) VALUES (45000, 'R1')"));
  EXPECT_GT(dm->FindImportedReference(QStringLiteral("  R1 ")), 0) << "blanks around it are not part of it";
  EXPECT_EQ(dm->FindImportedReference(QStringLiteral("x' OR '1'='1")), 0);
  dm->dbConnection.Execute(QStringLiteral("ALTER TABLE transactions RENAME TO gone"));
  EXPECT_EQ(dm->FindImportedReference(QStringLiteral("R1")), 0);
  TImportReview review(*dm);
  review.AddStatementLine(Line(QStringLiteral("X"), -1, {}, QStringLiteral("R1")));
  EXPECT_TRUE(review.Checked(0));
}

// FIT-ABC matches the stored Fit-abc and comes in unticked with state 1; FIT-ABD is new.
TEST_F(ImportReviewTest, ReferencesDifferingOnlyInLetterCaseAreTheSame) {
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO transactions (tdate, reference) VALUES (45000, 'Fit-abc')"));
  TImportReview review(*dm);
  review.AddStatementLine(Line(QStringLiteral("X"), -1, {}, QStringLiteral("FIT-ABC")));
  review.AddStatementLine(Line(QStringLiteral("Y"), -1, {}, QStringLiteral("FIT-ABD")));
  EXPECT_EQ(Rows(review), QStringList({QStringLiteral("X|0|1"), QStringLiteral("Y|1|2")}));
}

// A stored coffee of 3.50 on day 45000 and a stored reference R9 of 7.00 on
// the same day; each case imports its lines into a fresh review.
TEST_F(ImportReviewTest, PossibleDuplicatesAreTheSameAmountAFewDaysAway) {
  dm->dbConnection.Execute(QStringLiteral(
      "INSERT INTO transactions (tdate, typeid, inflow, outflow, notes) VALUES (45000, 1, 0, 3.5, 'Coffee')"));
  dm->dbConnection.Execute(QStringLiteral(
      "INSERT INTO transactions (tdate, typeid, inflow, outflow, notes, reference) VALUES (45000, 1, 0, 7, 'Lunch', 'R9')"));
  struct In { const char* notes; double amount; TDateTime date; const char* reference; };
  struct Case { const char* name; std::vector<In> lines; std::vector<const char*> rows; };
  // The cases show the rule. It takes the same outflow within three days either way, and each
  // stored line is offered for at most one imported line. A reference the store lacks does not
  // spare a line from this check. The stored Lunch, once matched by r9, is not offered again for
  // "again".
  const Case cases[] = {
      {"same day", {{"coffee", -3.5, 45000, ""}}, {"coffee|0|3"}},
      {"3 days later", {{"coffee", -3.5, 45003, ""}}, {"coffee|0|3"}},
      {"3 days earlier", {{"coffee", -3.5, 44997, ""}}, {"coffee|0|3"}},
      {"4 days apart", {{"coffee", -3.5, 45004, ""}}, {"coffee|1|2"}},
      {"different amount", {{"coffee", -3.6, 45000, ""}}, {"coffee|1|2"}},
      {"money in, not out", {{"coffee", 3.5, 45000, ""}}, {"coffee|1|2"}},
      {"two coffees against one", {{"first", -3.5, 45000, ""}, {"second", -3.5, 45000, ""}}, {"first|0|3", "second|1|2"}},
      {"an unknown reference is still checked", {{"coffee", -3.5, 45001, "NEW1"}}, {"coffee|0|3"}},
      {"matched by reference", {{"lunch", -7, 45000, "r9"}, {"again", -7, 45000, ""}}, {"lunch|0|1", "again|1|2"}},
  };
  for (const Case& c : cases) {
    TImportReview review(*dm);
    for (const In& in : c.lines)
      review.AddStatementLine(Line(QString::fromLatin1(in.notes), in.amount, {}, QString::fromLatin1(in.reference), in.date));
    review.MarkPossibleDuplicates();
    EXPECT_EQ(Rows(review), Texts(c.rows)) << c.name;
  }

  TImportReview review(*dm);
  review.AddStatementLine(Line(QStringLiteral("coffee"), -3.5, {}, {}, 45002));
  review.MarkPossibleDuplicates();
  // The stored line offered as the match can be read back. Day 45002 lies two days from the coffee
  // on 45000.
  const TStoredTransaction* stored = review.PossibleDuplicateOf(0);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->notes, QStringLiteral("Coffee"));
  EXPECT_EQ(stored->tdate, 45000);
  EXPECT_EQ(stored->outflow, 3.5);
  review.SelectAll(true);
  EXPECT_FALSE(review.Checked(0)) << "Select All leaves possible duplicates to the user";
  // Ticking a possible duplicate by hand lets the commit store it.
  review.SetChecked(0, true);
  EXPECT_GT(review.CommitCheckedLines(), 0);
}

// Rows are sorted by account text regardless of letter case, keeping arrival order among equal
// texts. The commit stores in row order, so tids rise down the list. An unticked row keeps tid 0,
// and the last stored tid is returned.
TEST_F(ImportReviewTest, RowsFollowTheirAccountTextAndCommitInThatOrder) {
  TImportReview review(*dm);
  review.AddStatementLine(Line(QStringLiteral("first savings"), -1, QStringLiteral("savings")));
  review.AddStatementLine(Line(QStringLiteral("checking"), -2, QStringLiteral("Checking")));
  review.AddStatementLine(Line(QStringLiteral("second savings"), -3, QStringLiteral("Savings")));
  EXPECT_EQ(review.Line(0).notes, QStringLiteral("checking"));
  EXPECT_EQ(review.Line(1).notes, QStringLiteral("first savings"));
  EXPECT_EQ(review.Line(2).notes, QStringLiteral("second savings"));
  review.SetChecked(1, false);
  EXPECT_EQ(review.CommitCheckedLines(), review.Line(2).tid);
  EXPECT_LT(review.Line(0).tid, review.Line(2).tid);
  EXPECT_EQ(review.Line(1).tid, 0);
}

TEST_F(ImportReviewTest, CommitStoresAllTickedLinesOrNone) {
  TImportReview review(*dm);
  // An empty review stores nothing and returns 0.
  EXPECT_EQ(review.CommitCheckedLines(), 0);
  for (const char* notes : {"one", "two", "BOOM", "four"}) review.AddStatementLine(Line(QString::fromLatin1(notes), -5));
  dm->dbConnection.Execute(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN NEW.notes='BOOM' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The trigger refuses the third insert. The whole commit is rolled back: no rows are stored, no
  // tid is set and no transaction is left open.
  EXPECT_THROW(review.CommitCheckedLines(), jet::EngineError);
  EXPECT_EQ(Count(QStringLiteral("1=1")), 0);
  EXPECT_EQ(review.Line(0).tid, 0);
  EXPECT_FALSE(dm->dbConnection.InTransaction());

  // With the refused line unticked, the other three are stored.
  review.SetChecked(2, false);
  EXPECT_GT(review.CommitCheckedLines(), 0);
  EXPECT_EQ(Count(QStringLiteral("1=1")), 3);
}

TEST_F(ImportReviewTest, ChosenCategorySetsTheKind) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  struct Case {
    double amount;
    int catid;
    int kind;
  };
  // The kind follows the category and the sign. An inflow in an expense category becomes a refund;
  // with category 0 the sign alone decides.
  for (const Case& c : {Case{-5, food, kKindExpense}, Case{5, food, kKindRefund}, Case{5, salary, kKindIncome},
                        Case{5, 0, kKindIncome}, Case{-5, 0, kKindExpense}}) {
    TImportReview review(*dm);
    review.learn = false;
    review.AddStatementLine(Line(QStringLiteral("line"), c.amount));
    // The row is unticked first to show that choosing a category ticks it again.
    review.SetChecked(0, false);
    review.SetLineCategory(0, c.catid);
    EXPECT_EQ(review.Line(0).typeid_, c.kind) << c.amount << " " << c.catid;
    EXPECT_TRUE(review.Checked(0));
  }
  EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM catimle")).toInt(), 0) << "Learn off teaches nothing";
}

TEST_F(ImportReviewTest, LearnedPatternProposesAtOnceAndAfterReopening) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int books = AddCategory(QStringLiteral("Books"), kKindExpense);
  TImportReview review(*dm);
  review.AddStatementLine(Line(QStringLiteral("  Acme Market "), -10));
  review.AddStatementLine(Line(QStringLiteral("card acme market #12"), 4));
  review.AddStatementLine(Line(QStringLiteral("ACME"), -1));
  review.AddStatementLine(Line(QStringLiteral("acme market, already set"), -1));
  review.Line(3).catid = books;
  // The pattern is learned from the trimmed, upper-cased notes, "ACME MARKET", and applied at once
  // to rows without a category whose notes contain it in any letter case. Row 1 gets Food and, as
  // an inflow, the refund kind. "ACME" alone lacks the full pattern and gets nothing.
  review.SetLineCategory(0, food);
  EXPECT_EQ(review.Line(1).catid, food);
  EXPECT_EQ(review.Line(1).typeid_, kKindRefund);
  EXPECT_EQ(review.Line(2).catid, 0);
  EXPECT_EQ(review.Line(3).catid, books) << "a row with a category keeps it";

  // The same text again rewrites the category of the existing pattern rather than adding a second
  // one.
  review.SetLineCategory(0, books);  // the same text again changes the pattern, adds none
  EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM catimle")).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT pattern FROM catimle WHERE patterntype=0 AND catid=")
                  + QString::number(books)).toString(), QStringLiteral("ACME MARKET"));
  dm->LearnImportPattern(QStringLiteral("   "), food);
  EXPECT_EQ(dm->ImportPatterns.Count(), 1) << "blank notes teach nothing";

  // Reopening the budget file with a new data module reads the pattern back from the file. A
  // deleted category then drops out of matching.
  dm = std::make_unique<Tdm>(TestSettingsFileName());
  dm->CreateWithoutBudget();
  ASSERT_TRUE(dm->OpenBudgetFile(file));
  EXPECT_EQ(dm->MatchImportPattern(QStringLiteral("Corner acme market")), books);
  dm->RemoveCategory(books);
  EXPECT_EQ(dm->MatchImportPattern(QStringLiteral("Corner acme market")), 0) << "a deleted category is never proposed";
}

TEST_F(ImportReviewTest, PatternsBelongToTheirBudgetFile) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  dm->LearnImportPattern(QStringLiteral("acme"), food);
  // Patterns live in the open budget file: the other file starts with none. Its learned pattern is
  // counted there and never shows up back in the first file.
  const QString other = MakeBudgetFile(scratch.Path(QStringLiteral("other.tvnf")));
  ASSERT_TRUE(dm->OpenBudgetFile(other));
  EXPECT_EQ(dm->ImportPatterns.Count(), 0);
  dm->LearnImportPattern(QStringLiteral("acme"), 7);
  EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM catimle")).toInt(), 1);
  ASSERT_TRUE(dm->OpenBudgetFile(file));
  ASSERT_EQ(dm->ImportPatterns.Count(), 1);
  EXPECT_EQ(dm->ImportPatterns.Items(0)->catid, food) << "the other file's pattern never wrote here";
}

}  // namespace
