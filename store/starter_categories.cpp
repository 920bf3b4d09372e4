// The starter set of categories a new budget can begin with.
#include <QCoreApplication>

#include "store/data_module.h"

namespace {

// The English name and group are translation source texts, looked up in the StarterCategories
// context when inserted.
struct StarterCategory {
  const char* name;
  int type;
  const char* group;
  TColor backcolor;  // red in the lowest byte
};

// Red lands in bits 0 to 7, green in 8 to 15, blue in 16 to 23: Rgb(0xFF, 0xE0, 0xB0) is 0xB0E0FF.
constexpr TColor Rgb(int red, int green, int blue) { return TColor(red | (green << 8) | (blue << 16)); }

// Light, distinct backgrounds: the names stay readable in black.
const StarterCategory kStarterSet[] = {
    {"Groceries", kKindExpense, "Food", Rgb(0xC8, 0xF0, 0xC8)},
    {"Dining Out", kKindExpense, "Food", Rgb(0xFF, 0xE0, 0xB0)},
    {"Rent or Mortgage", kKindExpense, "Home", Rgb(0xD8, 0xD0, 0xF8)},
    {"Utilities", kKindExpense, "Home", Rgb(0xB8, 0xE8, 0xF8)},
    {"Phone and Internet", kKindExpense, "Home", Rgb(0xE0, 0xE8, 0xB0)},
    {"Household", kKindExpense, "Home", Rgb(0xF0, 0xD8, 0xC0)},
    {"Fuel", kKindExpense, "Transport", Rgb(0xFF, 0xC8, 0xC8)},
    {"Public Transport", kKindExpense, "Transport", Rgb(0xC8, 0xD8, 0xFF)},
    {"Car Maintenance", kKindExpense, "Transport", Rgb(0xE8, 0xC8, 0xE8)},
    {"Health", kKindExpense, "Health", Rgb(0xC0, 0xF0, 0xE8)},
    {"Insurance", kKindExpense, "Health", Rgb(0xE8, 0xE8, 0xE8)},
    {"Clothing", kKindExpense, "Personal", Rgb(0xFF, 0xD8, 0xE8)},
    {"Entertainment", kKindExpense, "Leisure", Rgb(0xFF, 0xF0, 0xA8)},
    {"Travel", kKindExpense, "Leisure", Rgb(0xB0, 0xF0, 0xD0)},
    {"Gifts", kKindExpense, "Personal", Rgb(0xF8, 0xC8, 0xA8)},
    {"Salary", kKindIncome, "Income", Rgb(0xA8, 0xE8, 0xA8)},
    {"Bonus", kKindIncome, "Income", Rgb(0xD0, 0xF8, 0xA0)},
    {"Interest", kKindIncome, "Income", Rgb(0xA8, 0xD8, 0xF0)},
    {"Other Income", kKindIncome, "Income", Rgb(0xF0, 0xE0, 0xF8)},
};

}  // namespace

bool Tdm::HasNoCategories() {
  // False when no database is connected, so nothing is offered or added without one.
  return IsConnected() && QueryValue(QStringLiteral("SELECT count(*) as count1 from categories")).toInt() == 0;
}

// Only into a budget without categories, so that running it twice adds nothing twice.
int Tdm::AddStarterCategories() {
  if (!HasNoCategories()) return 0;
  int added = 0;
  {
    // One undo step and one database transaction cover every insert, so the set goes in, and is
    // undone, as a whole.
    const TUndoHistory::Step step(undoHistory_, kStepStarterCategories);
    jet::TransactionGuard guard(dbConnection);
    for (const StarterCategory& starter : kStarterSet) {
      TCategory category;
      category.name = QCoreApplication::translate("StarterCategories", starter.name);
      category.typeid_ = starter.type;
      category.groupname = QCoreApplication::translate("StarterCategories", starter.group);
      category.color = clWindowText;
      category.backcolor = starter.backcolor;
      // Only inserts returning a positive result are counted; one that fails is skipped and the
      // rest still go in.
      if (InsertCategory(&category) > 0) ++added;
    }
    guard.Commit();
  }
  // Rebuilt after the block ends, once the guard has committed, so the cache sees the new rows.
  RebuildCategoryCache();
  return added;
}

bool Tdm::TakeStarterCategoriesOffer() {
  // The offer is given at most once: the flag is cleared whatever the answer, and the offer lapses
  // if categories appeared meanwhile.
  const bool offer = starterCategoriesOffer_ && HasNoCategories();
  starterCategoriesOffer_ = false;
  return offer;
}
