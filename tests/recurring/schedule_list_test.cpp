// The recurring list's texts and colours, from a row alone.
#include <gtest/gtest.h>

#include "recurring/schedule_list.h"

namespace {

// Builds a TDateTime through EncodeDate; the colour cases add fractions of a day to it for a time
// of day.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Every row gets atid 1 and the expense kind, so each case sets only the fields it tests.
TScheduleListRow Row(int stype, std::optional<TDateTime> tnext, std::optional<TDateTime> tend = {}, int hold = 0) {
  TScheduleListRow row;
  row.atid = 1;
  row.typeid_ = kKindExpense;
  row.stype = stype;
  row.tnext = tnext;
  row.tend = tend;
  row.hold = hold;
  return row;
}

// Any nonzero hold, 2 as well as 1, shows the hold text; Random shows neither a next nor an end
// date; code 20 reads "Type #20"; an end before the next date hides the next date; a row with atid
// 0 shows no type text.
TEST(ScheduleListTexts, ShowWhatTheRowMeans) {
  const QStringList names = RecurrenceNames();
  TScheduleListRow noId = Row(stMonthly, D(2024, 3, 10));
  noId.atid = 0;
  struct Case {
    TScheduleListRow row;
    QString schedule, next, end, hold;
  } cases[] = {
      {Row(stMonthly, D(2024, 3, 10), D(2024, 12, 31), 1), QStringLiteral("Monthly"), QStringLiteral("3/10/24"),
       QStringLiteral("12/31/24"), QStringLiteral("\u221A")},
      {Row(stRandom, D(2024, 3, 10)), QStringLiteral("Random"), {}, {}, {}},
      {Row(20, D(2024, 3, 10)), QStringLiteral("Type #20"), QStringLiteral("3/10/24"), {}, {}},
      {Row(stMonthly, D(2024, 3, 10), D(2024, 3, 9)), QStringLiteral("Monthly"), {}, QStringLiteral("3/9/24"), {}},  // ended
      {Row(stWeekly, std::nullopt), QStringLiteral("Weekly"), {}, {}, {}},
      {Row(stWeekly, D(2024, 3, 10), std::nullopt, 2), QStringLiteral("Weekly"), QStringLiteral("3/10/24"), {}, QStringLiteral("\u221A")},
      {noId, {}, QStringLiteral("3/10/24"), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schedule.toStdString());
    EXPECT_EQ(ScheduleTypeText(c.row, names), c.schedule);
    EXPECT_EQ(ScheduleNextDateText(c.row), c.next);
    EXPECT_EQ(ScheduleEndDateText(c.row), c.end);
    EXPECT_EQ(ScheduleHoldText(c.row), c.hold);
  }
  // Only kinds 1 and 2 have a text; any other kind, such as 3, gives an empty string.
  EXPECT_EQ(ScheduleKindText(1), QStringLiteral("Expense"));
  EXPECT_EQ(ScheduleKindText(2), QStringLiteral("Income"));
  EXPECT_EQ(ScheduleKindText(3), QString());
}

TEST(ScheduleListColors, WaitingEndedAndAmountsOfTheMonth) {
  // The month runs from 1 to 31 March, and now is noon on 15 March.
  const TDateTime first = D(2024, 3, 1), last = D(2024, 3, 31), now = D(2024, 3, 15) + 0.5;
  const TCellColors none;
  const TCellColors waiting{kWaitingColor, clWindowText};
  const TCellColors grey{std::nullopt, clGrayText};
  const TCellColors expense{kExpenseInMonthColor, clWindowText};
  const TCellColors other{kIncomeInMonthColor, clWindowText};

  // A held item due on 10 March counts as waiting, and so does one already due on 10 February.
  TScheduleListRow held = Row(stMonthly, D(2024, 3, 10), std::nullopt, 1);
  held.outflow = 20;
  TScheduleListRow heldLastMonth = held;
  heldLastMonth.tnext = D(2024, 2, 10);
  TScheduleListRow ended = Row(stMonthly, D(2024, 3, 10), D(2024, 3, 1));
  ended.outflow = 20;
  TScheduleListRow endedRandom = ended;
  endedRandom.stype = stRandom;
  // 0.7 of a day past 31 March still falls inside the month, so the refund gets the colour of a
  // non-expense amount in the month.
  TScheduleListRow refund = Row(stWeekly, D(2024, 3, 31) + 0.7);
  refund.typeid_ = kKindRefund;
  refund.inflow = 5;
  TScheduleListRow nextMonth = Row(stWeekly, D(2024, 4, 1));
  nextMonth.outflow = 5;
  TScheduleListRow random = Row(stRandom, D(2024, 3, 10));
  random.outflow = 5;

  struct Case {
    const char* what;
    // The reference binds to the rows built above, which outlive the array.
    const TScheduleListRow& row;
    const char* field;
    bool highlighted;
    TCellColors colors;
  } cases[] = {
      {"waiting row", held, "notes", false, waiting},
      {"waiting row, highlighted", held, "notes", true, none},
      {"waiting row, highlighted hold cell", held, "hold", true, waiting},
      {"amount of the month wins", held, "outflow", false, expense},
      {"zero amount keeps waiting", held, "inflow", false, waiting},
      {"waiting from last month", heldLastMonth, "outflow", false, waiting},
      {"ended", ended, "name", false, grey},
      {"ended amount", ended, "outflow", false, grey},
      {"ended, highlighted", ended, "name", true, none},
      {"ended random", endedRandom, "name", false, none},
      {"not an expense, last day with a time", refund, "inflow", false, other},
      {"highlighted amount", refund, "inflow", true, other},
      {"next month", nextMonth, "outflow", false, none},
      {"random in the month", random, "outflow", false, none},
  };
  // Highlighting clears the waiting and grey colours except on the hold cell; a nonzero amount in
  // the month beats waiting even when highlighted; ended rows go grey unless Random; next month
  // and Random rows get no colour.
  for (const Case& c : cases) {
    const TCellColors got = ScheduleCellColors(c.row, QString::fromLatin1(c.field), c.highlighted, first, last, now);
    EXPECT_EQ(got.background, c.colors.background) << c.what;
    EXPECT_EQ(got.font, c.colors.font) << c.what;
  }
}

}  // namespace
