// The recurrence kinds, the step to the next occurrence and the item states.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "recurring/recurrence_rules.h"

namespace {

// Dates built here carry no time of day; the tests add fractions where time matters.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

struct Step {
  int stype;
  TDateTime from;
  TDateTime to;
};

// Dates are compared as ISO text, so a failure prints readable dates with the code and the
// starting day.
void ExpectSteps(const std::vector<Step>& steps) {
  for (const Step& s : steps)
    EXPECT_EQ(DateToIso(NextScheduleDate(s.stype, s.from)), DateToIso(s.to)) << "code " << s.stype << " from " << DateToIso(s.from).toStdString();
}

// Fifteen names in display order, each paired with the code stored for it. Position 0 is left out
// of ScheduleIndexToType here, because OutsideTheListFallBack checks it with the out-of-range
// positions, where it also gives stRandom.
TEST(RecurrenceKinds, ListOrderNamesAndCodes) {
  const QStringList names = RecurrenceNames();
  const std::vector<std::pair<QString, int>> expected{
      {QStringLiteral("Random"), 6}, {QStringLiteral("Daily"), 0}, {QStringLiteral("Weekly"), 1},
      {QStringLiteral("Bi-Weekly"), 2}, {QStringLiteral("Semi-Monthly"), 3}, {QStringLiteral("Every three weeks"), 12},
      {QStringLiteral("Every four weeks"), 11}, {QStringLiteral("Monthly"), 4}, {QStringLiteral("Every five weeks"), 13},
      {QStringLiteral("Every six weeks"), 14}, {QStringLiteral("Yearly"), 5}, {QStringLiteral("Every two months"), 7},
      {QStringLiteral("Every three months"), 8}, {QStringLiteral("Every four months"), 9}, {QStringLiteral("Every half-year"), 10}};
  ASSERT_EQ(names.size(), int(expected.size()));
  for (int position = 0; position < names.size(); ++position) {
    const auto& [name, code] = expected[size_t(position)];
    EXPECT_EQ(names[position], name);
    EXPECT_EQ(ScheduleTypeToIndex(code), position) << code;
    EXPECT_EQ(ScheduleTypeName(names, code), name);
    if (position > 0) {
      EXPECT_EQ(ScheduleIndexToType(position), code);
    }
  }
}

// Positions -1, 0, 15 and 1000 give stRandom, and codes outside the list give -1. A name for an
// unknown code reads "#" plus the code. A code whose position lies past the end of a shortened or
// empty list gets an empty string.
TEST(RecurrenceKinds, OutsideTheListFallBack) {
  for (int position : {-1, 0, 15, 1000}) EXPECT_EQ(ScheduleIndexToType(position), stRandom) << position;
  for (int code : {-1, 15, 20, 255}) EXPECT_EQ(ScheduleTypeToIndex(code), -1) << code;
  const QStringList names = RecurrenceNames();
  EXPECT_EQ(ScheduleTypeName(names, 20), QStringLiteral("#20"));
  EXPECT_EQ(ScheduleTypeName(names, -3), QStringLiteral("#-3"));
  EXPECT_EQ(ScheduleTypeName(names.mid(0, 7), stMonthly), QString());  // position 7: the list is shorter
  EXPECT_EQ(ScheduleTypeName({}, stDaily), QString());
}

// Each day kind adds a whole number of days: 1, 7, 14, 21, 28, 35 or 42. For example, 1 Feb 2008
// plus 28 lands on 29 Feb in the leap year.
TEST(NextScheduleDate, DaySteps) {
  ExpectSteps({
      {stDaily, D(2008, 12, 31), D(2009, 1, 1)},
      {stDaily, D(2008, 2, 28), D(2008, 2, 29)},
      {stWeekly, D(2008, 12, 28), D(2009, 1, 4)},
      {stBiWeekly, D(2009, 2, 20), D(2009, 3, 6)},
      {stEveryThreeWeeks, D(2009, 1, 1), D(2009, 1, 22)},
      {stEveryFourWeeks, D(2008, 2, 1), D(2008, 2, 29)},
      {stEveryFiveWeeks, D(2009, 12, 1), D(2010, 1, 5)},
      {stEverySixWeeks, D(2009, 1, 1), D(2009, 2, 12)},
  });
}

// Codes 4, 7, 8, 9, 10 step 1, 2, 3, 4 and 6 months: the last day of a month
// stays the last day, another day keeps its number or falls to the last day.
TEST(NextScheduleDate, MonthSteps) {
  // 28 Feb 2009 is a month's last day, so it goes to 31 March. 28 Feb 2008 is not, so it keeps 28
  // and lands on 28 March.
  ExpectSteps({
      {stMonthly, D(2008, 1, 31), D(2008, 2, 29)},
      {stMonthly, D(2009, 1, 31), D(2009, 2, 28)},
      {stMonthly, D(2008, 2, 29), D(2008, 3, 31)},
      {stMonthly, D(2009, 2, 28), D(2009, 3, 31)},
      {stMonthly, D(2008, 2, 28), D(2008, 3, 28)},  // not the last day in a leap year
      {stMonthly, D(2008, 3, 31), D(2008, 4, 30)},
      {stMonthly, D(2009, 4, 30), D(2009, 5, 31)},
      {stMonthly, D(2009, 5, 30), D(2009, 6, 30)},
      {stMonthly, D(2009, 1, 30), D(2009, 2, 28)},
      {stMonthly, D(2009, 1, 29), D(2009, 2, 28)},
      {stMonthly, D(2008, 1, 29), D(2008, 2, 29)},
      {stMonthly, D(2009, 1, 28), D(2009, 2, 28)},
      {stMonthly, D(2009, 1, 1), D(2009, 2, 1)},
      {stMonthly, D(2009, 12, 15), D(2010, 1, 15)},
      {stMonthly, D(2009, 12, 31), D(2010, 1, 31)},
      {stEveryTwoMonths, D(2008, 11, 15), D(2009, 1, 15)},
      {stEveryTwoMonths, D(2008, 12, 31), D(2009, 2, 28)},
      {stEveryTwoMonths, D(2009, 12, 30), D(2010, 2, 28)},
      {stEveryThreeMonths, D(2008, 11, 30), D(2009, 2, 28)},
      {stEveryThreeMonths, D(2009, 11, 29), D(2010, 2, 28)},
      {stEveryThreeMonths, D(2009, 10, 31), D(2010, 1, 31)},
      {stEveryFourMonths, D(2008, 10, 31), D(2009, 2, 28)},
      {stEveryFourMonths, D(2007, 10, 31), D(2008, 2, 29)},
      {stEveryFourMonths, D(2009, 9, 30), D(2010, 1, 31)},
      {stEveryHalfYear, D(2008, 8, 31), D(2009, 2, 28)},
      {stEveryHalfYear, D(2007, 8, 31), D(2008, 2, 29)},
      {stEveryHalfYear, D(2008, 8, 30), D(2009, 2, 28)},
      {stEveryHalfYear, D(2009, 2, 28), D(2009, 8, 31)},
      {stEveryHalfYear, D(2008, 2, 28), D(2008, 8, 28)},
      {stEveryHalfYear, D(2009, 9, 15), D(2010, 3, 15)},
  });
}

// H = days of the month div 2; day D <= H steps to D + H, a later day to
// max(1, D + H - L) of the next month.
TEST(NextScheduleDate, SemiMonthlySteps) {
  // Worked through the rule: 30 Jan 2009 is past H = 15, so 30 + 15 - 31 = 14 gives 14 February.
  ExpectSteps({
      // 31 days, H = 15
      {stSemiMonthly, D(2009, 1, 1), D(2009, 1, 16)},
      {stSemiMonthly, D(2009, 1, 15), D(2009, 1, 30)},
      {stSemiMonthly, D(2009, 1, 16), D(2009, 2, 1)},  // 16 + 15 - 31 = 0, raised to 1
      {stSemiMonthly, D(2009, 1, 17), D(2009, 2, 1)},
      {stSemiMonthly, D(2009, 1, 30), D(2009, 2, 14)},
      {stSemiMonthly, D(2009, 1, 31), D(2009, 2, 15)},
      // 30 days, H = 15
      {stSemiMonthly, D(2009, 4, 1), D(2009, 4, 16)},
      {stSemiMonthly, D(2009, 4, 15), D(2009, 4, 30)},
      {stSemiMonthly, D(2009, 4, 16), D(2009, 5, 1)},
      {stSemiMonthly, D(2009, 4, 30), D(2009, 5, 15)},
      // 28 days, H = 14
      {stSemiMonthly, D(2009, 2, 1), D(2009, 2, 15)},
      {stSemiMonthly, D(2009, 2, 14), D(2009, 2, 28)},
      {stSemiMonthly, D(2009, 2, 15), D(2009, 3, 1)},
      {stSemiMonthly, D(2009, 2, 28), D(2009, 3, 14)},
      // 29 days, H = 14
      {stSemiMonthly, D(2008, 2, 14), D(2008, 2, 28)},
      {stSemiMonthly, D(2008, 2, 15), D(2008, 3, 1)},  // 15 + 14 - 29 = 0, raised to 1
      {stSemiMonthly, D(2008, 2, 29), D(2008, 3, 14)},
      // December into January
      {stSemiMonthly, D(2008, 12, 15), D(2008, 12, 30)},
      {stSemiMonthly, D(2008, 12, 30), D(2009, 1, 14)},
      {stSemiMonthly, D(2008, 12, 31), D(2009, 1, 15)},
  });
}

// A yearly step keeps the day number where it exists. 29 Feb 2008 falls to 28 Feb 2009, and 28 Feb
// 2011 stays the 28th in leap 2012 rather than moving to the month's last day.
TEST(NextScheduleDate, YearlyStepKeepsDayAndMonth) {
  ExpectSteps({
      {stYearly, D(2008, 3, 10), D(2009, 3, 10)},
      {stYearly, D(2008, 12, 31), D(2009, 12, 31)},
      {stYearly, D(2008, 2, 29), D(2009, 2, 28)},
      {stYearly, D(2007, 2, 28), D(2008, 2, 28)},
      {stYearly, D(2011, 2, 28), D(2012, 2, 28)},
  });
}

// Each step works only from the date just produced. 30 Jan 2009 falls to 28 Feb, which is a last
// day, so it goes on to 31 March and 30 April. Semi-monthly from 30 Dec gives 30 + 15 - 31 = 14
// Jan, then 29 Jan, then 29 + 15 - 31 = 13 Feb.
TEST(NextScheduleDate, SeriesFollowTheRuleFromEachDate) {
  struct Series { int stype; TDateTime start; std::vector<TDateTime> next; } series[] = {
      {stMonthly, D(2008, 1, 31), {D(2008, 2, 29), D(2008, 3, 31), D(2008, 4, 30)}},
      {stMonthly, D(2009, 1, 30), {D(2009, 2, 28), D(2009, 3, 31), D(2009, 4, 30)}},
      {stSemiMonthly, D(2009, 1, 1), {D(2009, 1, 16), D(2009, 2, 1), D(2009, 2, 15), D(2009, 3, 1)}},
      {stSemiMonthly, D(2008, 12, 15), {D(2008, 12, 30), D(2009, 1, 14), D(2009, 1, 29), D(2009, 2, 13)}},
  };
  for (const Series& s : series) {
    TDateTime d = s.start;
    for (TDateTime expected : s.next) {
      d = NextScheduleDate(s.stype, d);
      EXPECT_EQ(DateToIso(d), DateToIso(expected)) << "series from " << DateToIso(s.start).toStdString();
    }
  }
}

// For every code from 0 below kRecurrenceKindCount, a time of day on the start changes nothing and
// the result has no fraction.
TEST(NextScheduleDate, TimeOfDayIsDropped) {
  const TDateTime day = D(2008, 1, 31);
  for (int code = 0; code < kRecurrenceKindCount; ++code) {
    const TDateTime bare = NextScheduleDate(code, day);
    EXPECT_EQ(NextScheduleDate(code, day + 0.77), bare) << code;
    EXPECT_EQ(bare, std::trunc(bare)) << code;
  }
}

// Codes outside the list, non-finite or huge values, and steps that would pass 31 Dec 9999 all
// give 0, and NextOccurrence gives no value. The smallest date still steps normally.
TEST(NextScheduleDate, NoNextDate) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { int stype; TDateTime from; } cases[] = {
      {stRandom, D(2009, 1, 1)}, {15, D(2009, 1, 1)}, {-1, D(2009, 1, 1)}, {255, D(2009, 1, 1)},
      {stDaily, std::nan("")}, {stDaily, inf}, {stDaily, -inf}, {stDaily, -1e15}, {stDaily, 1e15},
      {stDaily, D(9999, 12, 31)}, {stMonthly, D(9999, 12, 15)}, {stSemiMonthly, D(9999, 12, 20)}, {stYearly, D(9999, 3, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextScheduleDate(c.stype, c.from), 0) << c.stype << ' ' << c.from;
    EXPECT_FALSE(NextOccurrence(c.stype, c.from).has_value());
  }
  EXPECT_EQ(DateToIso(NextScheduleDate(stDaily, D(1, 1, 1))), QStringLiteral("0001-01-02"));
}

// In these cases an item is ended only when its end falls before its next date; an equal end still
// counts. It is due when the next date's day is on or before today, whatever the time, unless it
// is ended or random. It is waiting when it is due and held.
TEST(ItemStates, FollowFromNextEndAndHold) {
  const TDateTime today = D(2024, 3, 15);
  const std::optional<TDateTime> none;
  struct Case {
    TScheduleTiming item;
    bool ended, due, waiting;
  } cases[] = {
      {{stMonthly, D(2024, 3, 15), none, false}, false, true, false},
      {{stMonthly, D(2024, 3, 16), none, true}, false, false, false},
      {{stMonthly, D(2024, 3, 10), D(2024, 3, 9), true}, true, false, false},  // ended: never due
      {{stMonthly, D(2024, 3, 10), D(2024, 3, 10), true}, false, true, true},
      {{stRandom, D(2024, 1, 1), none, true}, false, false, false},
      {{stMonthly, D(2024, 1, 1), none, true}, false, true, true},
      {{stMonthly, D(2024, 3, 15) + 0.9, none, false}, false, true, false},  // the day counts
      {{20, D(2024, 1, 1), none, true}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateToIso(c.item.tnext).toStdString());
    EXPECT_EQ(IsEndedItem(c.item), c.ended);
    EXPECT_EQ(IsDueItem(c.item, today + 0.5), c.due);
    EXPECT_EQ(IsWaitingItem(c.item, today + 0.5), c.waiting);
  }
  EXPECT_TRUE(IsRandomItem(stRandom));
  EXPECT_FALSE(IsRandomItem(stDaily));
}

}  // namespace
