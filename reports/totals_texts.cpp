/*
 * Turns the data module's last computed totals into the side panel's texts and shape colours, and
 * into the day summary line's label and amounts. BalanceColor maps an income and expense pair to a
 * colour: the red or the green channel dims as the two sides drift apart. SidePanelTexts uses it
 * for the net, expected and running totals. DaySummaryDate picks the day the summary line shows,
 * and DaySummaryTexts formats that day's entry.
 */
#include "reports/totals_texts.h"

#include <cmath>

#include "reports/regional_format.h"
#include "store/data_module.h"

namespace {
constexpr int kBlue = 104;
constexpr int kFullShade = 102;

// Red takes the low byte, then green, then blue: Rgb(255, 255, 104) is 0x68FFFF.
TColor Rgb(int red, int green, int blue) { return TColor(red | (green << 8) | (blue << 16)); }

// 255 for a balance, down to 102 when the difference reaches a third of the larger side.
int Shade(double larger, double smaller) {
  // Worked: larger 100, smaller 80 gives difference 60 and 255 - trunc(60 / 100 * 153) = 255 - 91
  // = 164; larger 100, smaller 60 gives 120 > 100, so 102.
  const double difference = 3 * (larger - smaller);
  if (difference > larger) return kFullShade;
  return 255 - int(std::trunc(difference / larger * 153));
}
}  // namespace

TColor BalanceColor(double income, double expenses) {
  // A negative side moves to the other side: income -50, expenses 20 becomes income 0, expenses
  // 70. The running total, passed with expenses 0, therefore goes red when it is negative.
  if (income < 0) {
    expenses -= income;
    income = 0;
  }
  if (expenses < 0) {
    income -= expenses;
    expenses = 0;
  }
  // This early return keeps Shade from dividing by a zero larger side.
  if (income == 0 && expenses == 0) return Rgb(255, 255, kBlue);
  if (income > expenses) return Rgb(Shade(income, expenses), 255, kBlue);
  // Equal non-zero sides land here, and Shade gives 255 for them, which is the same pale yellow.
  return Rgb(255, Shade(expenses, income), kBlue);
}

double ExpectedTotal(const Tdm& dm) { return dm.ActualNet + dm.ExpectedIncome - dm.ExpectedExpenses; }

TSidePanelTexts SidePanelTexts(const Tdm& dm) {
  auto panel = [](double value) { return FormatFloat(kMoneyPanelFormat, value); };
  auto hint = [](double value) { return FormatFloat(kMoneyHintFormat, value); };
  const double expectedTotal = ExpectedTotal(dm);
  TSidePanelTexts texts;
  texts.income = panel(dm.ActualIncome);
  texts.expenses = panel(dm.ActualExpenses);
  texts.netIncome = panel(dm.ActualNet);
  texts.expectedIncome = panel(dm.ExpectedIncome);
  texts.expectedExpense = panel(dm.ExpectedExpenses);
  texts.expectedTotal = panel(expectedTotal);
  texts.expectedTotalHint = hint(dm.ActualNet) + QStringLiteral(" + ") + hint(dm.ExpectedIncome) + QStringLiteral(" - ") +
                            hint(dm.ExpectedExpenses) + QStringLiteral(" = ") + hint(expectedTotal);
  // While the running total is pending, the panel shows an ellipsis and the initial colour instead
  // of an older value.
  texts.runningTotal = dm.RunningTotalPending ? QStringLiteral("\u2026") : panel(dm.RunningTotal);
  texts.netIncomeColor = BalanceColor(dm.ActualIncome, dm.ActualExpenses);
  texts.expectedTotalColor = BalanceColor(dm.ActualIncome + dm.ExpectedIncome, dm.ActualExpenses + dm.ExpectedExpenses);
  texts.runningTotalColor = dm.RunningTotalPending ? kInitialTotalColor : BalanceColor(dm.RunningTotal, 0);
  return texts;
}

TDateTime DaySummaryDate(Tdm& dm, TDateTime calendarDate) {
  if (dm.IsDayPeriod()) return WholeDay(dm.PeriodStart);
  const TTransactionList& list = dm.tmTransactions;
  // The current row's date is used only when the list is open, positioned on a row, and the date
  // is non-zero.
  if (list.Active() && !list.Eof() && list.Current().tdate != 0) return WholeDay(list.Current().tdate);
  return WholeDay(calendarDate);
}

TDaySummaryTexts DaySummaryTexts(Tdm& dm, TDateTime day) {
  day = WholeDay(day);
  QString name;
  if (day == Today()) name = QStringLiteral("Today");
  else if (day == Today() - 1) name = QStringLiteral("Yesterday");
  else name = ShortDateText(day);

  TDailyTotal none;
  const TDailyTotal* total = dm.DailyTotals.Find(ValueToDate(day).day());
  // A day with no entry in the daily totals is shown with a default TDailyTotal.
  if (!total) total = &none;
  auto amount = [](double value) { return FormatFloat(kMoneySignedFormat, value); };
  return {QLatin1Char(' ') + name + QStringLiteral(": "),
          QStringLiteral("Income: ") + amount(total->Income) + QStringLiteral(", Expenses: ") + amount(total->Expenses) +
              QStringLiteral(", Refunds: ") + amount(total->Refunds)};
}
