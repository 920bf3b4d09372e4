// The category cache and category writes.
#include "store/category_colors.h"
#include "tests/support/budget_fixture.h"

namespace {

using CategoryStoreTest = BudgetFixture;

// Even with no category rows, each of the three kinds lists a leading "Unknown" and a trailing
// "Add new...". Kind 4 has no list at all, and an id lookup on it gives 0.
TEST_F(CategoryStoreTest, EmptyTableGivesOnlyTheFramingEntries) {
  EXPECT_EQ(dm->AllCategories.Count(), 0);
  for (int kind : {kKindExpense, kKindIncome, kKindRefund}) {
    const auto* list = dm->CategoryList(kind);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Strings(0), QStringLiteral("Unknown"));
    EXPECT_EQ(list->Strings(1), QStringLiteral("Add new..."));
  }
  EXPECT_EQ(dm->CategoryList(4), nullptr);
  EXPECT_EQ(dm->CategoryIdAt(4, 0), 0);
}

TEST_F(CategoryStoreTest, ListsLookupsAndGroups) {
  const int travel = AddCategory(QStringLiteral("travel"), kKindExpense, QStringLiteral("Travel"));
  AddCategory(QStringLiteral("Food"), kKindExpense, QStringLiteral("Food"));
  AddCategory(QStringLiteral("Snacks"), kKindExpense, QStringLiteral("  food  "));
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  // These rows bypass the store, so the cache has to be rebuilt. Rows with typeid 3 and 0 end up
  // in the expense list.
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Odd', 3)"));
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Zero', 0)"));
  dm->RebuildCategoryCache();

  // Between the framing entries, names sort without regard to case: "travel" falls between
  // "Snacks" and "Zero".
  EXPECT_EQ(dm->ExpenseCategories.Texts(), QStringList({QStringLiteral("Unknown"), QStringLiteral("Food"), QStringLiteral("Odd"),
                                                         QStringLiteral("Snacks"), QStringLiteral("travel"), QStringLiteral("Zero"),
                                                         QStringLiteral("Add new...")}));
  // Group names are trimmed and matched without case, so "  food  " joins "Food" and each group
  // appears once.
  EXPECT_EQ(dm->GroupNames(), QStringList({QStringLiteral("Food"), QStringLiteral("Travel")}));
  // Id 0 stands for "Unknown" at index 0 and id -1 for the final "Add new..." entry, so a lookup
  // at the last index gives -1.
  EXPECT_EQ(dm->CategoryIndex(kKindExpense, 0), 0);
  EXPECT_EQ(dm->CategoryIndex(kKindExpense, -1), dm->ExpenseCategories.Count() - 1);
  EXPECT_EQ(dm->FindCategory(kKindExpense, 0), nullptr);
  EXPECT_EQ(dm->CategoryIdAt(kKindIncome, dm->IncomeCategories.Count() - 1), -1);
  EXPECT_EQ(dm->CategoryIdAt(kKindIncome, 1), salary);
  EXPECT_EQ(dm->CategoryName(ckAll, travel), QStringLiteral("travel"));
  // A lookup restricted to a kind gives an empty name for a category of another kind, while ckAll
  // searches every kind. An unknown id gets the window colour.
  EXPECT_EQ(dm->CategoryName(kKindIncome, travel), QString());
  EXPECT_EQ(dm->CategoryType(ckAll, salary), kKindIncome);
  EXPECT_EQ(dm->CategoryBackColor(ckAll, 12345), clWindow);
}

TEST_F(CategoryStoreTest, WindowColourIsStoredAsNameThenEmpty) {
  TCategory c;
  c.name = QStringLiteral("Rent");
  c.typeid_ = kKindExpense;
  c.backcolor = clWindow;
  const int id = dm->InsertCategory(&c);
  // A newly inserted category with the window colour stores "clWindow" and a NULL text colour.
  // After an update the stored text is empty, yet it still reads back as clWindow with
  // clWindowText as its text colour.
  EXPECT_EQ(Value(QStringLiteral("select backcolor from categories")).toString(), QStringLiteral("clWindow"));
  EXPECT_TRUE(Value(QStringLiteral("select color from categories")).isNull());
  dm->UpdateCategory(&c);
  EXPECT_EQ(Value(QStringLiteral("select backcolor from categories")).toString(), QString());
  EXPECT_EQ(dm->CategoryBackColor(ckAll, id), clWindow);
  EXPECT_EQ(dm->FindCategory(ckAll, id)->color, clWindowText);
  c.backcolor = TColor(0x04FFCC99);
  dm->UpdateCategory(&c);
  // Other colours are stored as '$' followed by eight hex digits.
  EXPECT_EQ(Value(QStringLiteral("select backcolor from categories")).toString(), QStringLiteral("$04FFCC99"));
  EXPECT_EQ(dm->CategoryBackColor(ckAll, id), TColor(0x04FFCC99));
  // A 31-character name is kept whole.
  c.name = QString(31, QLatin1Char('x'));
  // The update keeps all 31 characters of the name.
  dm->UpdateCategory(&c);
  EXPECT_EQ(dm->CategoryName(ckAll, id), c.name);
}

// Colour names are read without regard to case, and '$' hex and plain decimal forms are also
// accepted. -16777211 is the same 32-bit value as $FF000005, and both read as clWindow. Empty
// text, non-colour words, a lone '$' and bad hex give no colour.
TEST(CategoryColors, TextFormReadsAndWrites) {
  struct Case { const char* text; std::optional<TColor> color; } cases[] = {
      {"clRed", TColor(0x000000FF)}, {"clwindow", clWindow}, {"clMenuBar", MakeSystemColor(30)},
      {"$00336699", TColor(0x00336699)}, {"$FF000005", clWindow}, {"13434828", TColor(13434828)},
      {"-16777211", clWindow}, {"", std::nullopt}, {"blue-ish", std::nullopt}, {"$", std::nullopt}, {"$XYZ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToColor(QString::fromUtf8(c.text)), c.color) << c.text;
  // ColorToText uses a name when the value has one and otherwise writes '$' with eight hex digits.
  EXPECT_EQ(ColorToText(TColor(0x00FF0000)), QStringLiteral("clBlue"));
  EXPECT_EQ(ColorToText(TColor(0x00123456)), QStringLiteral("$00123456"));
  EXPECT_EQ(ColorToText(clNone), QStringLiteral("clNone"));
}

TEST_F(CategoryStoreTest, UsageAndReassignment) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int other = AddCategory(QStringLiteral("Other"), kKindExpense);
  EXPECT_FALSE(dm->CategoryUsedByTransactions(food));
  TTransaction t;
  t.catid = food;
  dm->InsertTransaction(&t);
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO schedule (catid) VALUES (%1)").arg(food));
  EXPECT_TRUE(dm->CategoryUsedByTransactions(food));
  EXPECT_TRUE(dm->CategoryUsedBySchedule(food));
  EXPECT_FALSE(dm->CategoryUsedBySchedule(other));

  // Reassigning from id 0 is refused. Reassigning to 0 moves the rows of both transactions and
  // schedule to "Unknown", after which the category can be removed.
  EXPECT_FALSE(dm->ReassignCategory(0, other));
  EXPECT_TRUE(dm->ReassignCategory(food, 0));
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions")).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("select catid from schedule")).toInt(), 0);
  dm->RemoveCategory(food);
  EXPECT_EQ(dm->FindCategory(ckAll, food), nullptr);
}

TEST_F(CategoryStoreTest, FailedReassignmentMovesNothing) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  TTransaction t;
  t.catid = food;
  dm->InsertTransaction(&t);
  // With the schedule table renamed away, the second table cannot be updated. The transaction
  // still carries its old category, so a failed reassignment moves nothing.
  dm->dbConnection.Execute(QStringLiteral("ALTER TABLE schedule RENAME TO schedule_gone"));
  EXPECT_FALSE(dm->ReassignCategory(food, 0));
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions")).toInt(), food);
}

}  // namespace
