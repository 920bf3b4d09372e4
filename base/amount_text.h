// Amounts as the user types and reads them, in the regional number format of
// QLocale() (the default locale).
#pragma once

#include <QString>
#include <optional>

struct TAmountReading {
  std::optional<double> value;  // none when the text is refused
  QString problem;  // the message that says why
};

// Reads a typed amount. An empty text is 0. Decimal and group separators are
// the region's; amounts are never negative (the kind gives the direction).
TAmountReading ReadAmountText(const QString& text);
// The amount while it is edited: no group separators, decimals only when needed.
QString AmountEditText(double value);
// The amount while the field is not edited: ",0.00".
QString AmountDisplayText(double value);
