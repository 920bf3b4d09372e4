// The period of the data module and the parameters of its period-bound queries.
#include "reports/period.h"

#include "store/data_module.h"

// From a month's first day, 365 days back is the first or second day of the same month a year
// earlier, so that month's end plus one is the first day eleven months back: 1 January 2009 gives
// 1 February 2008.
TDateTime Last12MonthsStart(TDateTime date) {
  return EndOfMonth(StartOfMonth(WholeDay(date)) - 365) + 1;
}

TPeriodWindow PeriodWindow(TDateTime periodStart, TDateTime periodEnd) {
  const TDateTime start = WholeDay(periodStart);
  const TDateTime end = WholeDay(periodEnd);
  TPeriodWindow window;
  window.monthStart = StartOfMonth(start);
  // The end is exclusive, so end - 1 is the period's last day: 1 March to 1 April gives 31 March,
  // and monthEnd is 1 April.
  window.monthEnd = EndOfMonth(end - 1) + 1;
  window.yearStart = StartOfYear(start);
  window.last12Start = Last12MonthsStart(start);
  return window;
}

QString SqlParameterName(const QString& sql, const QString& name) {
  const QString marker = QLatin1Char(':') + name;
  for (qsizetype at = sql.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
       at = sql.indexOf(marker, at + 1, Qt::CaseInsensitive)) {
    const qsizetype after = at + marker.size();
    // A match followed by a letter, digit or underscore is part of a longer name and is skipped;
    // the first whole match is returned in the text's own case.
    const bool wholeName = after >= sql.size() || !(sql[after].isLetterOrNumber() || sql[after] == QLatin1Char('_'));
    if (wholeName) return sql.mid(at + 1, name.size());
  }
  return {};
}

void Tdm::SetMonthPeriod(TDateTime date) {
  if (!IsConnected()) return;
  PeriodStart = StartOfMonth(WholeDay(date));
  PeriodEnd = EndOfMonth(PeriodStart) + 1;
}

void Tdm::SetDayPeriod(TDateTime date) {
  if (!IsConnected()) return;
  PeriodStart = WholeDay(date);
  PeriodEnd = PeriodStart + 1;
}

bool Tdm::IsDayPeriod() const { return WholeDay(PeriodEnd) - WholeDay(PeriodStart) == 1; }

void Tdm::SetPeriodParams(jet::Dataset* dataset, TDateTime endDate, TDateTime startDate) {
  if (!IsConnected() || !dataset) return;
  SetQueryParam(dataset, QStringLiteral("from_date"), WholeDay(startDate), TParamType::Date);
  SetQueryParam(dataset, QStringLiteral("to_date"), WholeDay(endDate), TParamType::Date);
}

bool Tdm::SetQueryParam(jet::Dataset* dataset, const QString& name, const QVariant& value, TParamType type) {
  if (!IsConnected() || !dataset) return false;
  const QString parameter = SqlParameterName(dataset->SQL(), name);
  if (parameter.isEmpty()) return false;
  QVariant typed;
  // An invalid or null value leaves typed invalid, which sets the parameter to null; dates are cut
  // to whole days and integers go through toInt.
  if (value.isValid() && !value.isNull())
    typed = type == TParamType::Date ? QVariant(WholeDay(value.toDouble())) : QVariant(value.toInt());
  const QVariant current = dataset->Param(parameter);
  // When the parameter already holds this value with the same type, the dataset is left untouched
  // and the result is false.
  if (current.typeId() == typed.typeId() && current == typed) return false;
  dataset->SetParam(parameter, typed);
  return true;
}
