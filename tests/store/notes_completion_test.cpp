// Earlier notes proposed while typing: case-insensitive prefix, most recently
// used first, at most ten, each with the category it was last used with.
#include "tests/support/budget_fixture.h"

namespace {

class NotesCompletionTest : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    food = AddCategory(QStringLiteral("Food"), kKindExpense);
    fuel = AddCategory(QStringLiteral("Fuel"), kKindExpense);
  }
  int Add(const QString& notes, int catid, int day) {
    TTransaction t;
    t.tdate = EncodeDate(2024, 1, 1) + day;
    t.typeid_ = kKindExpense;
    t.outflow = 1;
    t.catid = catid;
    t.notes = notes;
    return dm->InsertTransaction(&t);
  }
  QStringList Proposed(const QString& typed) {
    QStringList notes;
    for (const TNoteProposal& p : dm->ProposeNotes(typed)) notes << p.notes;
    return notes;
  }
  int food = 0, fuel = 0;
};

TEST_F(NotesCompletionTest, PrefixIgnoresCaseAndTheMostRecentUseComesFirst) {
  Add(QStringLiteral("Shell station"), fuel, 1);
  Add(QStringLiteral("shop round the corner"), food, 5);
  Add(QStringLiteral("Shell station"), food, 3);  // entered again: the latest use, whatever its date
  Add(QStringLiteral("market"), food, 9);
  Add(QStringLiteral("  "), food, 10);
  EXPECT_EQ(Proposed(QStringLiteral("SH")), (QStringList{QStringLiteral("Shell station"), QStringLiteral("shop round the corner")}));
  EXPECT_EQ(Proposed(QStringLiteral("shell")), QStringList{QStringLiteral("Shell station")});
  EXPECT_EQ(dm->ProposeNotes(QStringLiteral("shell")).front().catid, food);  // its latest use
  EXPECT_TRUE(Proposed(QStringLiteral("station")).isEmpty());  // a prefix, not a part
  EXPECT_TRUE(Proposed(QStringLiteral(" ")).isEmpty());
  EXPECT_TRUE(Proposed(QStringLiteral("Shell station")).isEmpty());  // nothing to add to a whole note

  // A note stored after the first question is the most recent one.
  Add(QStringLiteral("Shell station"), fuel, 0);
  Add(QStringLiteral("shoes"), food, 0);
  EXPECT_EQ(Proposed(QStringLiteral("sh")), (QStringList{QStringLiteral("shoes"), QStringLiteral("Shell station"), QStringLiteral("shop round the corner")}));
  EXPECT_EQ(dm->ProposeNotes(QStringLiteral("shell")).front().catid, fuel);
}

TEST_F(NotesCompletionTest, AtMostTenTheNewestOfThem) {
  for (int i = 0; i < 25; ++i) Add(QStringLiteral("rent %1").arg(i, 2, 10, QLatin1Char('0')), food, i);
  const QStringList proposed = Proposed(QStringLiteral("rent"));
  ASSERT_EQ(proposed.size(), TNotesCompletion::kMaxProposals);
  EXPECT_EQ(proposed.first(), QStringLiteral("rent 24"));
  EXPECT_EQ(proposed.last(), QStringLiteral("rent 15"));
}

}  // namespace
