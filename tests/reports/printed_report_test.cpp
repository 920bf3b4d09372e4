// Printed reports without painting: the period variables, what each report
// reads, its groups and totals, and how its bands fall on pages.
#include <gtest/gtest.h>

#include <QLocale>

#include "reports/report_document.h"
#include "reports/report_pages.h"
#include "store/search_rules.h"
#include "tests/reports/report_fixture.h"

// Failures show texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// One call of ReportVariable: the default locale, the variable's name, the period's settings and
// the text expected back.
struct PeriodCase {
  const char* locale;
  const char* variable;
  bool dayPeriod;
  const char* search;
  const char* expected;
};

// A day period prints the short date and a month period prints the month and year. A search is
// appended only when it is not empty. "period1" ignores both the day and the search, "period12"
// adds the start of the twelve months, and an unknown name gives an empty text. Under de_DE only
// the date and the month name change; "search for" and "totals from" stay as they are.
TEST(ReportVariables, PeriodTexts) {
  const PeriodCase cases[] = {
      {"en_US", "period", true, "rent", "3/10/08, search for \"rent\""},
      {"en_US", "period", false, "rent", "March, 2008, search for \"rent\""},
      {"en_US", "period", false, "", "March, 2008"},
      {"en_US", "period1", true, "rent", "March, 2008"},
      {"en_US", "period12", false, "rent", "March, 2008, totals from April, 2007"},
      {"en_US", "other", false, "", ""},
      {"de_DE", "period", true, "miete", "10.03.08, search for \"miete\""},
      {"de_DE", "period12", false, "", "März, 2008, totals from April, 2007"},
  };
  // The default locale is restored after the loop so the other tests keep it.
  const QLocale saved;
  for (const PeriodCase& c : cases) {
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    TReportPeriod period;
    // calendarDate and day are the same date, 10 March 2008.
    period.calendarDate = EncodeDate(2008, 3, 10);
    period.dayPeriod = c.dayPeriod;
    period.day = EncodeDate(2008, 3, 10);
    period.searchText = QString::fromUtf8(c.search);
    EXPECT_EQ(ReportVariable(QLatin1String(c.variable), period), QString::fromUtf8(c.expected)) << c.locale << ' ' << c.variable;
  }
  QLocale::setDefault(saved);
}

class PrintedReportTest : public ReportFixture {
 protected:
  // The transaction list and the category summary are refreshed for March so that BuildReport
  // finds them filled.
  void SetUp() override {
    ReportFixture::SetUp();
    ids = AddMarchBudget();
    dm->SetMonthPeriod(Day(2024, 3, 1));
    dm->RefreshTransactionList(0);
    dm->RefreshCategorySummary(-1);
  }
  TReportDocument Build(TReportKind kind) {
    TReportPeriod period;
    period.calendarDate = Day(2024, 3, 1);
    // Every report is built for March 2024, with the last argument at noon on 1 April.
    return BuildReport(*dm, kind, period, Day(2024, 4, 1) + 0.5);
  }
  // Copies the bands of one kind, in document order.
  static std::vector<TReportBand> BandsOf(const TReportDocument& document, TBandKind kind) {
    std::vector<TReportBand> bands;
    for (const TReportBand& band : document.bands)
      if (band.kind == kind) bands.push_back(band);
    return bands;
  }
  static QStringList DataNames(const TReportDocument& document) {
    QStringList names;
    // value(0) gives an empty name for a band with no cells.
    for (const TReportBand& band : BandsOf(document, TBandKind::Data)) names << band.cells.value(0);
    return names;
  }
  Ids ids;
};

// Type, then group, then name; totals by group, by type and in all; the net
// is year-to-date in less year-to-date out, whatever the type.
TEST_F(PrintedReportTest, GroupReportNestsGroupsWithTheirTotals) {
  // Worked totals: Food's year-to-date out of 120.00 is January's 100 plus March's 20; December
  // 2023 and April are left out. The Expense footer's count of 3 is 1 + 0 + 2, and its out of
  // 80.00 is 60 + 20. The grand total's 1,241.00 is 4 + 1,234.50 + 2.50, and its net of 1,016.00
  // is 1,241.00 - 225.00.
  const TReportDocument report = Build(TReportKind::GroupYtd);
  QStringList outline;
  for (const TReportBand& band : report.bands) {
    switch (band.kind) {
      case TBandKind::GroupHeader: outline << band.cells.value(0); break;
      case TBandKind::Data: outline << QStringLiteral("  ") + band.cells.join(QLatin1Char('|')); break;
      // Footer bands print without their first cell.
      default: outline << QStringLiteral("= ") + band.cells.mid(1).join(QLatin1Char('|')); break;
    }
  }
  // The removed category's transactions carry type 2, which is neither
  // income nor expense, and come first.
  EXPECT_EQ(outline, (QStringList{
                         QStringLiteral("Type: "),
                         QStringLiteral("Group: "),
                         QStringLiteral("  |2|4.00|30.00|4.00|30.00|-26.00"),
                         QStringLiteral("= 2|4.00|30.00|4.00|30.00|-26.00"),
                         QStringLiteral("= 2|4.00|30.00|4.00|30.00|-26.00"),
                         QStringLiteral("Type: Income"),
                         QStringLiteral("Group: Work"),
                         QStringLiteral("  Salary|2|1,234.50|15.00|1,234.50|15.00|1,219.50"),
                         QStringLiteral("= 2|1,234.50|15.00|1,234.50|15.00|1,219.50"),
                         QStringLiteral("= 2|1,234.50|15.00|1,234.50|15.00|1,219.50"),
                         QStringLiteral("Type: Expense"),
                         QStringLiteral("Group: "),
                         QStringLiteral("  Fuel|1| |60.00| |60.00|-60.00"),
                         QStringLiteral("  Empty|0| | | | | "),
                         QStringLiteral("= 1| |60.00| |60.00|-60.00"),
                         QStringLiteral("Group: Home"),
                         QStringLiteral("  Food|2|2.50|20.00|2.50|120.00|-117.50"),
                         QStringLiteral("= 2|2.50|20.00|2.50|120.00|-117.50"),
                         QStringLiteral("= 3|2.50|80.00|2.50|180.00|-177.50"),
                         QStringLiteral("= 7|1,241.00|125.00|1,241.00|225.00|1,016.00"),
                     }));
}

// The category list's search limits the two reports that print the list as
// shown; the group and colour reports read their own datasets.
TEST_F(PrintedReportTest, SearchLimitsOnlyTheSummaries) {
  dm->SetSearchText(ssCategories, QStringLiteral("foo"));
  // "foo" matches only Food, so both summaries print one line.
  EXPECT_EQ(DataNames(Build(TReportKind::Summary)), QStringList{QStringLiteral("Food")});
  EXPECT_EQ(DataNames(Build(TReportKind::SummaryLite)), QStringList{QStringLiteral("Food")});
  // Five lines here: Salary, Fuel, Empty, Food and the unnamed line of the removed category.
  EXPECT_EQ(DataNames(Build(TReportKind::GroupYtd)).size(), 5);
  EXPECT_EQ(DataNames(Build(TReportKind::Color)).size(), 5);
  // The totals follow the rows printed.
  const TReportDocument lite = Build(TReportKind::SummaryLite);
  // The footer shows two blank cells, then Food's count of 2, its 2.50 in and its 20.00 out.
  EXPECT_EQ(BandsOf(lite, TBandKind::ColumnFooter).at(0).cells, (QStringList{{}, {}, QStringLiteral("2"), QStringLiteral("2.50"), QStringLiteral("20.00")}));
}

TEST_F(PrintedReportTest, EarlierTransactionsOnlyFillTheYearToDateColumns) {
  const int rent = AddCategory(QStringLiteral("Rent"), kKindExpense, QStringLiteral("Home"));
  AddTransaction(Day(2024, 2, 1), 0, 500, rent, QStringLiteral("february"));
  dm->RefreshCategorySummary(-1);
  for (const TReportBand& band : BandsOf(Build(TReportKind::Summary), TBandKind::Data)) {
    if (band.cells.value(0) != QLatin1String("Rent")) continue;
    // No March activity gives a count of 0 and blank month columns, while February's 500.00 fills
    // the year-to-date out, so the net is -500.00.
    EXPECT_EQ(band.cells, (QStringList{QStringLiteral("Rent"), QStringLiteral("Home"), QStringLiteral("0"), QStringLiteral(" "),
                                       QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("500.00"), QStringLiteral("-500.00")}));
    // The test ends at the first Rent line; if no line matched, the loop ends and the failure
    // below is recorded.
    return;
  }
  ADD_FAILURE() << "no line for Rent";
}

// The transactions report prints the list as shown: filtered and sorted.
TEST_F(PrintedReportTest, TransactionsReportPrintsTheListAsShown) {
  // The outflows come first in descending order (60, 20, 15). The search "a" drops "two\r\nlines",
  // and the footer's 95.00 out is 60 + 20 + 15.
  dm->SortTransactionList(UserSortFields(QStringLiteral("outflow")), true);
  dm->SetSearchText(ssTransactions, QStringLiteral("a"));
  QStringList lines;
  for (const TReportBand& band : Build(TReportKind::Transactions).bands) lines << band.cells.join(QLatin1Char('|'));
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("3/28/24|Fuel|ahead of today| |60.00"),
                       QStringLiteral("3/5/24|Food|bread, milk| |20.00"),
                       QStringLiteral("3/10/24|Salary|bank fee| |15.00"),
                       QStringLiteral("3/12/24||money back|4.00| "),
                       QStringLiteral("3/5/24|Food|say \"thanks\"|2.50| "),
                       QStringLiteral("3/1/24|Salary|March pay|1,234.50| "),
                       QStringLiteral("|||1,241.00|95.00"),
                   }));
}

// Every band lands on exactly one page, in order, inside the printable
// height, and no page ends with a group header.
TEST_F(PrintedReportTest, BandsFlowOverPagesWithoutOrphanHeaders) {
  // Ninety expense categories in groups of seven (i / 7) give thirteen groups, each category with
  // one transaction of 1 + i.
  for (int i = 0; i < 90; ++i) {
    const int catid = AddCategory(QStringLiteral("Category %1").arg(i, 2, 10, QLatin1Char('0')), kKindExpense,
                                  QStringLiteral("Group %1").arg(i / 7));
    AddTransaction(Day(2024, 3, 2), 0, 1 + i, catid);
  }
  const TReportDocument report = Build(TReportKind::GroupYtd);
  const TReportPages pages = PaginateReport(report);
  ASSERT_GT(pages.Count(), 2);
  // The first band of every page must sit just below the top margin and the page header.
  const int top = report_geometry::kTopMargin + PageHeaderHeight(*report.layout);
  // No band may reach below the bottom margin and the page footer.
  const int limit = pages.size.height - report_geometry::kBottomMargin - report_geometry::kPageFooter;
  int next = 0;
  for (const auto& page : pages.pages) {
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front().y, top);
    EXPECT_NE(report.bands[size_t(page.back().band)].kind, TBandKind::GroupHeader);
    for (const TPlacedBand& placed : page) {
      // One counter across all pages checks that the band indices run on without a gap or a
      // repeat.
      EXPECT_EQ(placed.band, next++);
      EXPECT_LE(placed.y + BandHeight(*report.layout, report.bands[size_t(placed.band)]), limit);
    }
  }
  // Every band of the document was placed.
  EXPECT_EQ(next, int(report.bands.size()));
}

}  // namespace
