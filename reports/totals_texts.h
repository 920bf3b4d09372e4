// What the side panel and the day summary line show: texts formatted with the
// user's regional separators, and the colours of the total shapes.
#pragma once

#include <QString>

#include "store/business_model.h"

class Tdm;

// The colour of the total shapes before the first computation (a light green).
constexpr TColor kInitialTotalColor = 11206570;
// The day summary line before the first day is shown.
inline const QString kInitialDayLabel = QStringLiteral(" Today: ");
inline const QString kInitialDayTotal = QStringLiteral("0.00");

// From pale yellow (balanced) towards green (surplus) or red (deficit): full
// green from a surplus of a third of the income, full red from a deficit of a
// third of the expenses.
TColor BalanceColor(double income, double expenses);

struct TSidePanelTexts {
  QString income;  // laIncome
  QString expenses;  // laExpenses
  QString netIncome;  // laNetIncome
  QString expectedIncome;  // laExpectedIncome
  QString expectedExpense;  // laExpectedExpense
  QString expectedTotal;  // laExpectedTotal
  QString expectedTotalHint;  // the hint of laExpectedTotal and ShapeExpectedTotal
  QString runningTotal;  // laRunningTotal
  TColor netIncomeColor = kInitialTotalColor;  // ShapeNetIncome
  TColor expectedTotalColor = kInitialTotalColor;  // ShapeExpectedTotal
  TColor runningTotalColor = kInitialTotalColor;  // ShapeRunningTotal
};

// The actual net plus what the recurring items still add this month.
double ExpectedTotal(const Tdm& dm);
// From the data module's totals as they were last computed.
TSidePanelTexts SidePanelTexts(const Tdm& dm);

struct TDaySummaryTexts {
  QString label;  // laDailyTotalLabel: " Today: ", " Yesterday: " or " <short date>: "
  QString total;  // laDailyTotal
};

// The day the summary line shows: the period's day in a day period, else the
// date of the transaction list's current row, else the calendar's date.
TDateTime DaySummaryDate(Tdm& dm, TDateTime calendarDate);
// The texts for that day, from the daily totals of the last computation.
TDaySummaryTexts DaySummaryTexts(Tdm& dm, TDateTime day);
