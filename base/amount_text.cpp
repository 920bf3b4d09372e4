/*
 * Reads and writes amounts in the default locale's number format, refusing text that is not a
 * number, is negative, is not finite or reaches kAmountLimit.
 */
#include "base/amount_text.h"

#include <QLocale>
#include <cmath>

namespace {
// Where the group separator is a kind of space, a typed plain or no-break
// space stands for it.
QString WithRegionalSpaces(QString text, const QLocale& locale) {
  const QString group = locale.groupSeparator();
  // Only a single-character space separator is matched, so a typed space or no-break space becomes
  // the locale's own separator before parsing.
  if (group.size() == 1 && group.at(0).isSpace()) {
    text.replace(QLatin1Char(' '), group.at(0));
    text.replace(QChar(0x00A0), group.at(0));
  }
  return text;
}
}  // namespace

bool IsAmountInRange(double value) { return std::isfinite(value) && std::fabs(value) < kAmountLimit; }

QString AmountOutOfRangeText() {
  return QStringLiteral("The amount is too large: amounts must stay below %1.").arg(QLocale().toString(kAmountLimit, 'f', 0));
}

TAmountReading ReadAmountText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {0.0, {}};
  const QLocale locale;
  bool ok = false;
  const double value = locale.toDouble(WithRegionalSpaces(trimmed, locale), &ok);
  if (!ok || !std::isfinite(value)) return {std::nullopt, QStringLiteral("\"%1\" is not a valid amount.").arg(trimmed)};
  if (value < 0)
    return {std::nullopt,
            QStringLiteral("The amount should not be negative: choose Expense, Income or Refund for its direction.")};
  if (!IsAmountInRange(value)) return {std::nullopt, AmountOutOfRangeText()};
  // Folds negative zero, e.g. from "-0", which passes the negative test, to plain 0.
  return {value == 0 ? 0.0 : value, {}};
}

QString AmountEditText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = locale.toString(value, 'f', 4);
  const QString point = locale.decimalPoint();
  if (text.contains(point)) {
    while (text.endsWith(locale.zeroDigit())) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

QString AmountDisplayText(double value) { return QLocale().toString(value, 'f', 2); }
