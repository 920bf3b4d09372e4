// The period and the parameters of the period-bound queries.
#include <gtest/gtest.h>

#include "reports/period.h"
#include "tests/reports/report_fixture.h"

namespace {

// Adds nothing to ReportFixture; each test works through the fixture's dm on its budget file.
class PeriodTest : public ReportFixture {};

TEST_F(PeriodTest, MonthAndDayPeriodsAreWholeDays) {
  // The time of day (0.75) on the leap day is dropped, and the month period runs from the 1st up
  // to the next month's 1st, which is not itself included.
  dm->SetMonthPeriod(Day(2024, 2, 29) + 0.75);
  EXPECT_EQ(dm->PeriodStart, Day(2024, 2, 1));
  EXPECT_EQ(dm->PeriodEnd, Day(2024, 3, 1));
  EXPECT_FALSE(dm->IsDayPeriod());

  // A day period on New Year's Eve ends on the following year's first day, the same end-exclusive
  // rule as the month.
  dm->SetDayPeriod(Day(2024, 12, 31) + 0.5);
  EXPECT_EQ(dm->PeriodStart, Day(2024, 12, 31));
  EXPECT_EQ(dm->PeriodEnd, Day(2025, 1, 1));
  EXPECT_TRUE(dm->IsDayPeriod());
}

TEST_F(PeriodTest, NothingChangesWithoutABudgetFile) {
  dm->SetMonthPeriod(Day(2024, 3, 1));
  // Once the budget is closed, SetDayPeriod has no effect, so the March month period set before
  // the close is still in force.
  dm->CloseBudget();
  dm->SetDayPeriod(Day(2024, 5, 5));
  EXPECT_EQ(dm->PeriodStart, Day(2024, 3, 1));
  EXPECT_EQ(dm->PeriodEnd, Day(2024, 4, 1));
}

// Holds one period (start, end) and the window bounds that PeriodWindow is expected to derive from
// it.
struct WindowCase {
  TDateTime start, end;
  TDateTime monthStart, monthEnd, yearStart, last12Start;
};

TEST(PeriodWindow, CoversTheShownMonthWhateverThePeriod) {
  const WindowCase cases[] = {
      // March 2008 as a month and as the day of the 10th: the same window.
      {Day(2008, 3, 1), Day(2008, 4, 1), Day(2008, 3, 1), Day(2008, 4, 1), Day(2008, 1, 1), Day(2007, 4, 1)},
      {Day(2008, 3, 10), Day(2008, 3, 11), Day(2008, 3, 1), Day(2008, 4, 1), Day(2008, 1, 1), Day(2007, 4, 1)},
      // The last day of a year: the window ends on the next year's first day.
      {Day(2024, 12, 31), Day(2025, 1, 1), Day(2024, 12, 1), Day(2025, 1, 1), Day(2024, 1, 1), Day(2024, 1, 1)},
      // January after a leap year: 365 days before 1 January 2009 is 2 January 2008.
      {Day(2009, 1, 1), Day(2009, 2, 1), Day(2009, 1, 1), Day(2009, 2, 1), Day(2009, 1, 1), Day(2008, 2, 1)},
  };
  // In every case last12Start is monthEnd moved back one year: 1 April 2008 gives 1 April 2007, 1
  // January 2025 gives 1 January 2024, and 1 February 2009 gives 1 February 2008.
  for (const WindowCase& c : cases) {
    // Each failure is labelled with the case's start date.
    SCOPED_TRACE(DateToIso(c.start).toStdString());
    // The quarter day added to the start checks that a time of day does not move the window.
    const TPeriodWindow w = PeriodWindow(c.start + 0.25, c.end);
    EXPECT_EQ(w.monthStart, c.monthStart);
    EXPECT_EQ(w.monthEnd, c.monthEnd);
    EXPECT_EQ(w.yearStart, c.yearStart);
    EXPECT_EQ(w.last12Start, c.last12Start);
  }
}

TEST_F(PeriodTest, QueryParametersAreSetOnlyWhenNamedAndChanged) {
  jet::Dataset query(dm->dbConnection);
  query.SetSQL(QStringLiteral("select * from transactions where tdate >= :from_date1 and catid = :catid"));

  // ":from_date" is not named by ":from_date1".
  EXPECT_FALSE(dm->SetQueryParam(&query, QStringLiteral("from_date"), Day(2024, 3, 1), TParamType::Date));
  // The failed call left the unnamed parameter null.
  EXPECT_TRUE(query.Param(QStringLiteral("from_date")).isNull());

  // A Date parameter keeps only the day: 0.9 of a day is dropped, so the stored value is midnight
  // on 1 March.
  EXPECT_TRUE(dm->SetQueryParam(&query, QStringLiteral("from_date1"), Day(2024, 3, 1) + 0.9, TParamType::Date));
  EXPECT_EQ(query.Param(QStringLiteral("from_date1")).toDouble(), Day(2024, 3, 1));
  // The same day is already stored, so this call reports no change.
  EXPECT_FALSE(dm->SetQueryParam(&query, QStringLiteral("FROM_DATE1"), Day(2024, 3, 1), TParamType::Date));

  // A double given as an Integer parameter is stored with the Int meta type.
  EXPECT_TRUE(dm->SetQueryParam(&query, QStringLiteral("catid"), 7.0, TParamType::Integer));
  EXPECT_EQ(query.Param(QStringLiteral("catid")).typeId(), QMetaType::Int);
  // An int 7 equals the Int 7 already stored, so there is no change.
  EXPECT_FALSE(dm->SetQueryParam(&query, QStringLiteral("catid"), 7, TParamType::Integer));
  // A null QVariant differs from 7, so it counts as a change and clears the parameter.
  EXPECT_TRUE(dm->SetQueryParam(&query, QStringLiteral("catid"), QVariant(), TParamType::Integer));
  EXPECT_TRUE(query.Param(QStringLiteral("catid")).isNull());
}

TEST_F(PeriodTest, PeriodParamsAreTheDaysGiven) {
  jet::Dataset query(dm->dbConnection);
  query.SetSQL(QStringLiteral("select * from transactions where tdate >= :from_date and tdate < :to_date"));
  // The query gets whole days: from_date takes the earlier day (1 March) and to_date the later one
  // (1 April), with each half day dropped.
  dm->SetPeriodParams(&query, Day(2024, 4, 1) + 0.5, Day(2024, 3, 1) + 0.5);
  EXPECT_EQ(query.Param(QStringLiteral("from_date")).toDouble(), Day(2024, 3, 1));
  EXPECT_EQ(query.Param(QStringLiteral("to_date")).toDouble(), Day(2024, 4, 1));
}

}  // namespace
