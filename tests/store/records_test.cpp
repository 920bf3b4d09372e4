// The records' collections and the owning string list.
#include <gtest/gtest.h>

#include "store/business_model.h"

namespace {

// Each instance adds one to a shared static count and takes one away when destroyed, so a test can
// tell exactly when a list has freed the objects it holds.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

// Two items are added for day 3. Find returns the first one, not the later one with Income 2, and
// a new item's Expenses starts at zero.
TEST(Records, DailyTotalsFindTheFirstItemOfADay) {
  TDailyTotals totals;
  EXPECT_EQ(totals.Find(3), nullptr);
  TDailyTotal* first = totals.Add(3);
  first->Income = 1;
  totals.Add(3)->Income = 2;
  EXPECT_EQ(totals.Count(), 2);
  EXPECT_EQ(totals.Find(3), first);
  EXPECT_EQ(totals.Find(3)->Expenses, 0);
}

TEST(Records, ImportPatternsStartAsTypeOne) {
  TCategoryImportPatterns patterns;
  const TCategoryImportPattern* p = patterns.Add();
  EXPECT_EQ(p->patterntype, 1);
  EXPECT_EQ(p->cilid, 0);
  EXPECT_TRUE(p->pattern.isEmpty());
}

// IndexOf finds "A" when asked for "a". Deleting an entry whose object is null frees nothing.
// ClearWithoutFreeing leaves a shared object alive, while Delete frees it. The list frees whatever
// is left when it goes out of scope.
TEST(Records, UniStringListOwnsItsObjects) {
  {
    TUniStringList<Counted> list;
    list.Add(QStringLiteral("b"));
    list.AddObject(QStringLiteral("A"), new Counted());
    list.AddObject(QStringLiteral("none"), nullptr);
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), 1);
    list.Delete(2);  // an entry without an object
    EXPECT_EQ(list.Count(), 2);
    list.Sort();
    EXPECT_EQ(list.Texts(), QStringList({QStringLiteral("A"), QStringLiteral("b")}));

    TUniStringList<Counted> references;
    references.AddObject(list.Strings(0), list.Objects(0));
    references.ClearWithoutFreeing();
    EXPECT_EQ(Counted::alive, 2);
    list.Delete(0);
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
