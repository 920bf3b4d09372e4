// Amounts as the user types and reads them, in the regional number format of
// QLocale() (the default locale).
#pragma once

#include <QString>
#include <optional>

struct TAmountReading {
  std::optional<double> value;  // none when the text is refused
  QString problem;  // the message that says why
};

// Amounts are refused from this magnitude on, and when they are not finite:
// wherever an amount enters the program (entry fields, the command line,
// statement lines). Nobody books a hundred billion; such a value is a
// mistake, e.g. an account or reference number read as the amount.
constexpr double kAmountLimit = 1e11;
bool IsAmountInRange(double value);
// The message that refuses an amount out of range.
QString AmountOutOfRangeText();

// Reads a typed amount. An empty text is 0. Decimal and group separators are
// the region's; amounts are never negative (the kind gives the direction) and
// stay below kAmountLimit.
TAmountReading ReadAmountText(const QString& text);
// The amount while it is edited: no group separators, decimals only when needed.
QString AmountEditText(double value);
// The amount while the field is not edited: ",0.00".
QString AmountDisplayText(double value);
