// The transaction list in memory: search rules, sort and filter across
// reloads, and the neighbour of a row.
#include <gtest/gtest.h>

#include <QLocale>

#include "reports/regional_format.h"
#include "store/data_module.h"
#include "tests/support/budget_fixture.h"

namespace {

// Lists the tids in shown order, after any search, filter or sort.
std::vector<int> ShownTids(const TTransactionList& list) {
  std::vector<int> tids;
  for (int i = 0; i < list.RecordCount(); ++i) tids.push_back(list.Row(i).tid);
  return tids;
}

// Sets the default locale for one scope; on leaving, it resets to US English, not to whatever was
// set before.
class LocaleScope {
 public:
  explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// tid 8's inflow of 0.005 rounds to 0.01 when shown, and tid 6 has no name, so only its note can
// match.
std::vector<TTransactionRow> SearchRows() {
  auto row = [](int tid, const char* name, const char* notes, double inflow, double outflow) {
    return TTransactionRow{.tid = tid, .name = QString::fromUtf8(name), .notes = QString::fromUtf8(notes), .inflow = inflow, .outflow = outflow};
  };
  return {row(1, "Food", "weekly shop", 0, 12.5),   row(2, "FOOD", "", 0, 120),         row(3, "Seafood", "rent", 0, 1234.56),
          row(4, "Salary", "May", 2500, 0),         row(5, "éclair", "Rent", 0, 112.5), row(6, "", "Bakery food", 0, 12.55),
          row(7, "Foodstuff", "", 0, 7),            row(8, "Loan", "paid back", 0.005, 3)};
}

struct SearchCase {
  const char* typed;
  std::vector<int> shown;
};

// Uses one data module for all cases; each search text replaces the one before and is applied to
// the same eight rows.
void ExpectSearches(const std::vector<SearchCase>& cases) {
  Tdm dm(TestSettingsFileName());
  dm.tmTransactions.Open(SearchRows());
  for (const SearchCase& c : cases) {
    dm.SetSearchText(ssTransactions, QString::fromUtf8(c.typed));
    EXPECT_EQ(ShownTids(dm.tmTransactions), c.shown) << "search \"" << c.typed << "\" in " << QLocale().name().toStdString();
  }
}

TEST(ListSearchTest, TransactionSearchFollowsTheTextAndAmountRules) {
  const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8};
  ExpectSearches({
      {"Food", {1, 2, 3, 6, 7}},             // stored lower-cased; finds FOOD and Seafood too
      {"  food_@_ ", {1, 2, 3, 6}},          // ends of a name or a note
      {"_@_rent_@_", {3, 5}},                // a note that is exactly "rent"
      {"_@_", all},
      {"@", all},
      {"ÉCLAIR", {}},                        // only A to Z are lower-cased
      {"éclair", {5}},
      {"12", {1, 2, 3, 6}},                  // 12.5, 120, 1234.56, 12.55
      {"12.5", {1, 6}},                      // not 112.5
      {"0", all},                            // every row has a zero amount
      {"0.01", {8}},                         // 0.005 shows as 0.01
      {"12,5", {}},                          // not a number here: text only
      {"nothing like it", {}},
      {"", all},
  });
}

TEST(ListSearchTest, AmountRuleUsesTheRegionalDecimalSeparator) {
  // German uses a decimal comma, so 12,5 is an amount here and 12.5 is only text, which no name or
  // note contains.
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  ExpectSearches({
      {"12,5", {1, 6}},
      {"12.5", {}},
      {"1234,56", {3}},
      {"2500", {4}},
  });
}

TEST(ListSearchTest, PlainAmountsAreWrittenAsTheRegionalFormatterWritesThem) {
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
    LocaleScope scope(locale);
    // For each value and locale, PlainAmountText must give the same text as FormatFloat with
    // "0.##"; for example, 0.005 gives 0.01 and 120.0 gives 120.
    for (double value : {0.0, 0.004, 0.005, 0.1, 1.005, 12.5, 12.555, 12.55, 120.0, 1234.56, 999999.999, 2500.0, -7.25})
      EXPECT_EQ(PlainAmountText(value, QLocale().decimalPoint()), FormatFloat(QStringLiteral("0.##"), value)) << value;
  }
}

// current and currentAfter are row positions; id is the tid NeighbourId returns, and the current
// row moves to it.
TEST(ListSearchTest, NeighbourIsTheNextRowOrElseThePreviousOne) {
  struct Case {
    std::vector<int> tids;
    int current;
    int id;
    int currentAfter;
  } cases[] = {
      {{1, 2, 3}, 1, 3, 2},  // the next row
      {{1, 2, 3}, 2, 2, 1},  // the last row: the one above
      {{1, 2, 0}, 1, 1, 0},  // the next row has no id: the one above
      {{4}, 0, 0, 0},        // none
      {{}, -1, 0, -1},
  };
  // The cases share one module; each one reopens the list with its own rows.
  Tdm dm(TestSettingsFileName());
  for (const Case& c : cases) {
    std::vector<TTransactionRow> rows;
    for (int tid : c.tids) rows.push_back(TTransactionRow{.tid = tid});
    dm.tmTransactions.Open(rows);
    dm.tmTransactions.MoveTo(c.current);
    EXPECT_EQ(dm.NeighbourId(dm.tmTransactions), c.id);
    EXPECT_EQ(dm.tmTransactions.RecNo(), c.currentAfter);
  }
}

class TransactionListTest : public BudgetFixture {
 protected:
  // Inserts an expense with the given date and amount and returns its new tid.
  int Add(int catid, int year, int month, int day, double amount, const QString& reference = {}) {
    TTransaction t;
    t.catid = catid;
    t.tdate = EncodeDate(year, month, day);
    t.typeid_ = kKindExpense;
    t.outflow = amount;
    t.reference = reference;
    return dm->InsertTransaction(&t);
  }
  // Sets the month containing the date as the period, then reloads the list.
  void ShowMonth(int year, int month) {
    dm->SetMonthPeriod(EncodeDate(year, month, 1));
    dm->RefreshTransactionList(0);
  }
};

TEST_F(TransactionListTest, SortAndSearchOutliveReloadsAndPeriodChanges) {
  const int food = AddCategory(QStringLiteral("Food"), kKindExpense);
  const int rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
  const int car = AddCategory(QStringLiteral("Car"), kKindExpense);
  const int m1 = Add(food, 2024, 3, 20, 10, QStringLiteral("BANK-1"));
  const int m2 = Add(rent, 2024, 3, 1, 500);
  const int m3 = Add(car, 2024, 3, 9, 40);
  const int m4 = Add(food, 2024, 3, 2, 15);
  const int a1 = Add(rent, 2024, 4, 1, 500);
  const int a2 = Add(food, 2024, 4, 28, 11);
  const int a3 = Add(food, 2024, 4, 3, 12);

  ShowMonth(2024, 3);
  // The dates are 1, 2, 9 and 20 March, which gives this order.
  EXPECT_EQ(ShownTids(dm->tmTransactions), (std::vector<int>{m2, m4, m3, m1}));  // the query's date order
  dm->tmTransactions.LocateTid(m3);
  dm->SortTransactionList(QStringLiteral("name;tid"), false);
  // Ascending by name then tid: Car m3, then Food m1 and m4 (m1 was entered first), then Rent m2.
  EXPECT_EQ(ShownTids(dm->tmTransactions), (std::vector<int>{m3, m1, m4, m2}));
  // The current row stays on m3 through the sort.
  EXPECT_EQ(dm->tmTransactions.Current().tid, m3);
  EXPECT_EQ(dm->tmTransactions.Row(1).reference, QStringLiteral("BANK-1"));

  // The April load keeps the name;tid sort, so the two Food rows come in tid order, a2 before a3,
  // although a3 is earlier.
  ShowMonth(2024, 4);  // same category: in the order of entry, not of date
  EXPECT_EQ(ShownTids(dm->tmTransactions), (std::vector<int>{a2, a3, a1}));
  dm->SortTransactionList(QStringLiteral("name;tid"), true);
  // Descending reverses both keys: Rent a1, then Food a3 and a2.
  EXPECT_EQ(ShownTids(dm->tmTransactions), (std::vector<int>{a1, a3, a2}));

  dm->SetSearchText(ssTransactions, QStringLiteral("FOOD"));
  dm->tmTransactions.LocateTid(a2);
  ShowMonth(2024, 3);
  // The search and the descending sort both outlive the change to March: only Food rows, m4 before
  // m1.
  EXPECT_EQ(ShownTids(dm->tmTransactions), (std::vector<int>{m4, m1}));
  dm->tmTransactions.LocateTid(m1);
  dm->LoadTransactionList(0);  // keeps the current row
  EXPECT_EQ(dm->tmTransactions.Current().tid, m1);
  dm->SetSearchText(ssTransactions, QString());
  // Clearing the search brings back all rows in the kept sort, with m1 still current.
  EXPECT_EQ(ShownTids(dm->tmTransactions), (std::vector<int>{m2, m4, m1, m3}));
  EXPECT_EQ(dm->tmTransactions.Current().tid, m1);
}

TEST_F(TransactionListTest, DatasetNeighbourFollowsTheDatasetsOrder) {
  const int t1 = Add(0, 2024, 3, 1, 1), t2 = Add(0, 2024, 3, 2, 2);
  Add(0, 2024, 3, 3, 3);
  jet::Dataset query(dm->dbConnection);
  query.SetSQL(QStringLiteral("select * from transactions"));
  query.Open();
  // The newest first gives t3, t2, t1.
  query.Sort({{QStringLiteral("tdate"), true}});  // the newest first
  query.Locate(QStringLiteral("tid"), t2);
  // The row after t2 is t1, and the current row moves to it.
  EXPECT_EQ(dm->NeighbourId(query, QStringLiteral("tid")), t1);
  // With t1 last there is no next row, so the one above, t2, is returned and made current.
  EXPECT_EQ(dm->NeighbourId(query, QStringLiteral("tid")), t2);  // t1 is last now
  EXPECT_EQ(query.Field(QStringLiteral("tid")).toInt(), t2);
}

}  // namespace
