// The category summaries: one row per category, month and year-to-date
// columns, the group and colour variants, and the current category kept.
#include <gtest/gtest.h>

#include "reports/category_summary.h"
#include "tests/reports/report_fixture.h"

namespace {

class CategorySummaryTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    ids = AddMarchBudget();
  }
  // The row of a category id; the dataset's current row moves there.
  bool Row(jet::Dataset& summary, int catid) { return summary.Locate(QStringLiteral("catid"), catid); }
  double Money(jet::Dataset& summary, const char* field) { return summary.AsFloat(QLatin1String(field)); }
  QVariant Field(jet::Dataset& summary, const char* field) { return summary.Field(QLatin1String(field)); }

  Ids ids;
};

struct SummaryRow {
  const char* what;
  int MarchBudgetIds::*category;
  const char* name;
  int tcount;
  double inflow, outflow, inflowYTD, outflowYTD, net;
};

TEST_F(CategorySummaryTest, EveryCategoryHasOneRowWithMonthAndYearToDateColumns) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->RefreshCategorySummary(-1);
  jet::Dataset& summary = dm->quCategories;
  EXPECT_EQ(summary.RecordCount(), 5);

  const SummaryRow rows[] = {
      // An income category's net is inflow minus outflow; its outflow counts in the month's "Out".
      {"income", &MarchBudgetIds::salary, "Salary", 2, 1234.5, 15, 1234.5, 15, 1219.5},
      // January counts in the year to date only; the December before not at all.
      {"expense", &MarchBudgetIds::food, "Food", 2, 2.5, 20, 2.5, 120, 117.5},
      {"no transactions", &MarchBudgetIds::empty, "Empty", 0, 0, 0, 0, 0, 0},
      // The removed category's transactions form a row without a name.
      {"removed category", &MarchBudgetIds::gone, "", 2, 4, 30, 4, 30, 26},
  };
  for (const SummaryRow& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(Row(summary, ids.*r.category));
    EXPECT_EQ(Field(summary, "name").toString(), QLatin1String(r.name));
    EXPECT_EQ(Field(summary, "tcount").toInt(), r.tcount);
    EXPECT_DOUBLE_EQ(Money(summary, "inflow"), r.inflow);
    EXPECT_DOUBLE_EQ(Money(summary, "outflow"), r.outflow);
    EXPECT_DOUBLE_EQ(Money(summary, "inflowYTD"), r.inflowYTD);
    EXPECT_DOUBLE_EQ(Money(summary, "outflowYTD"), r.outflowYTD);
    EXPECT_DOUBLE_EQ(Money(summary, "YTDNet"), r.net);
  }
  ASSERT_TRUE(Row(summary, ids.gone));
  EXPECT_TRUE(Field(summary, "ctypeid").isNull());
  // A group stored as null reads as an empty text here.
  ASSERT_TRUE(Row(summary, ids.fuel));
  EXPECT_FALSE(Field(summary, "groupname").isNull());
  EXPECT_EQ(Field(summary, "groupname").toString(), QString());
  EXPECT_EQ(Field(summary, "backcolor").toString(), QStringLiteral("clWindow"));
}

TEST_F(CategorySummaryTest, ADayPeriodShowsTheWholeMonth) {
  dm->SetDayPeriod(Day(2024, 3, 10));
  dm->RefreshCategorySummary(ids.food);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("catid")), ids.food);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("tcount")), 2);
  // The category's transactions of the whole month, in date order.
  ASSERT_EQ(dm->quTransCat.RecordCount(), 2);
  EXPECT_EQ(dm->quTransCat.FieldAt(0, QStringLiteral("tdate")).toDouble(), Day(2024, 3, 5));
  EXPECT_EQ(dm->quTransCat.FieldAt(1, QStringLiteral("notes")).toString(), QStringLiteral("say \"thanks\""));
}

TEST_F(CategorySummaryTest, GroupReportsPutIncomeFirstAndKeepNullGroups) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->RefreshCategorySummary(-1);
  for (TSummaryKind kind : {TSummaryKind::GroupYtd, TSummaryKind::Group12}) {
    jet::Dataset& report = dm->SummaryDataset(kind);
    report.Requery();
    ASSERT_TRUE(Row(report, ids.salary));
    EXPECT_EQ(Field(report, "ctypeid").toInt(), 10);
    ASSERT_TRUE(Row(report, ids.empty));
    EXPECT_EQ(Field(report, "ctypeid").toInt(), 20);
    ASSERT_TRUE(Row(report, ids.fuel));
    EXPECT_EQ(Field(report, "ctypeid").toInt(), 20);
    EXPECT_TRUE(Field(report, "groupname").isNull());
  }
  // The twelve months from April 2023 take in the December before; the year to date does not.
  ASSERT_TRUE(Row(dm->quMonthlyReport, ids.food));
  EXPECT_DOUBLE_EQ(Money(dm->quMonthlyReport, "outflowYTD"), 120);
  ASSERT_TRUE(Row(dm->quLast12MonthsReport, ids.food));
  EXPECT_DOUBLE_EQ(Money(dm->quLast12MonthsReport, "outflowYTD"), 160);
  EXPECT_DOUBLE_EQ(Money(dm->quLast12MonthsReport, "outflow"), 20);
}

TEST_F(CategorySummaryTest, ColorReportHasNoGroup) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->RefreshCategorySummary(-1);
  dm->quCategoriesColor.Requery();
  EXPECT_EQ(dm->quCategoriesColor.RecordCount(), 5);
  EXPECT_LT(dm->quCategoriesColor.FieldIndex(QStringLiteral("groupname")), 0);
  ASSERT_TRUE(Row(dm->quCategoriesColor, ids.salary));
  EXPECT_EQ(Field(dm->quCategoriesColor, "ctypeid").toInt(), 2);
}

TEST_F(CategorySummaryTest, RefreshKeepsTheCurrentCategoryAndTheSearch) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  dm->RefreshCategorySummary(ids.fuel);
  dm->quCategories.SetFilter([](jet::Dataset& row) { return !row.AsString(QStringLiteral("name")).startsWith(QLatin1Char('E')); });
  ASSERT_TRUE(Row(dm->quCategories, ids.food));
  dm->RefreshTransCatDetail();
  EXPECT_EQ(dm->quTransCat.RecordCount(), 2);

  AddTransaction(Day(2024, 3, 20), 0, 5, ids.food);
  dm->RefreshCategorySummary(-1);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("catid")), ids.food);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("tcount")), 3);
  EXPECT_EQ(dm->quCategories.RecordCount(), 4);  // "Empty" stays filtered out
  EXPECT_EQ(dm->quTransCat.RecordCount(), 3);

  // A category the search hides, or one that does not exist, leaves the row alone.
  dm->LocateCategory(ids.empty);
  dm->LocateCategory(9999);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("catid")), ids.food);

  dm->LocateCategory(ids.salary);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("catid")), ids.salary);
  ASSERT_EQ(dm->quTransCat.RecordCount(), 2);
  EXPECT_EQ(dm->quTransCat.FieldAt(1, QStringLiteral("notes")).toString(), QStringLiteral("bank fee"));
}

TEST(CategorySummaryFields, YearToDateFieldsCarryTheirTag) {
  for (TSummaryKind kind : {TSummaryKind::Categories, TSummaryKind::Color, TSummaryKind::GroupYtd, TSummaryKind::Group12}) {
    QStringList tagged, money;
    for (const TSummaryField& field : CategorySummaryFields(kind)) {
      if (field.tag == kYearToDateTag) tagged << field.name;
      if (field.displayFormat == QLatin1String(",0.00;-,0.00; ")) money << field.name;
    }
    EXPECT_EQ(tagged, (QStringList{QStringLiteral("inflowYTD"), QStringLiteral("outflowYTD"), QStringLiteral("YTDNet")}));
    EXPECT_EQ(money.size(), 5);
  }
}

TEST(CategorySummaryFields, TypeTexts) {
  struct Case {
    TSummaryKind kind;
    QVariant type;
    const char* text;
  } cases[] = {
      {TSummaryKind::Categories, 1, "Expense"}, {TSummaryKind::Categories, 2, "Income"},
      {TSummaryKind::Categories, 0, ""},        {TSummaryKind::Color, QVariant(), ""},
      {TSummaryKind::GroupYtd, 10, "Income"},   {TSummaryKind::Group12, 20, "Expense"},
      {TSummaryKind::GroupYtd, 2, ""},          {TSummaryKind::Categories, 20, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SummaryTypeText(c.kind, c.type), QLatin1String(c.text)) << c.type.toInt();
}

}  // namespace
