// Setting the period the window shows.
#include "store/data_module.h"

void Tdm::SetMonthPeriod(TDateTime date) {
  PeriodStart = StartOfMonth(date);
  PeriodEnd = AddMonths(1, PeriodStart);
}

void Tdm::SetDayPeriod(TDateTime date) {
  PeriodStart = WholeDay(date);
  PeriodEnd = PeriodStart + 1;
}
