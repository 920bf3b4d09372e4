// Deletion of every transaction in a range of days.
#include <QDate>

#include "store/data_module.h"

namespace {
// The range's bounds as the statements write them: the first day, and the day
// after the last one (exclusive), so the last day's transactions are included.
QString Bounds(TDateTime firstDay, TDateTime lastDay, const QString& format) {
  const QDate first = ValueToDate(WholeDay(firstDay));
  const QDate after = ValueToDate(WholeDay(lastDay)).addDays(1);
  return QStringLiteral("tdate>=#") + first.toString(format) + QStringLiteral("# and tdate<#") + after.toString(format) +
         QLatin1Char('#');
}
}  // namespace

TDateTime Tdm::FirstTransactionDate() {
  try {
    const QVariant oldest = QueryValue(QStringLiteral("SELECT MIN(tdate) FROM transactions"));
    if (!oldest.isNull() && oldest.isValid()) return oldest.toDouble();
  } catch (const jet::EngineError&) {
    // an unreadable file starts the range today
  }
  return Today();
}

int Tdm::CountTransactionsInRange(TDateTime firstDay, TDateTime lastDay) {
  return QueryValue(QStringLiteral("SELECT count(*) FROM transactions WHERE ") +
                    Bounds(firstDay, lastDay, QStringLiteral("yyyy/MM/dd")))
      .toInt();
}

int Tdm::DeleteTransactionsInRange(TDateTime firstDay, TDateTime lastDay) {
  if (!IsConnected()) OpenBudget();  // a backup just before closed the file
  const TUndoHistory::Step step(undoHistory_, kStepDelete);
  const int deleted = dbConnection.Execute(QStringLiteral("DELETE FROM transactions WHERE ") +
                                           Bounds(firstDay, lastDay, QStringLiteral("yyyy-MM-dd")));
  dataChanged = true;
  return deleted;
}
