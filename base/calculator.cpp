/*
 * Keeps a left-to-right running total: typed digits build entry_, an operator applies the pending
 * one to accumulator_ and waits for the next operand, and equals applies it and clears it.
 * entering_ tells whether entry_ or accumulator_ is the current number; failed_ blocks operators
 * and equals until a digit, a point or Clear starts over.
 */
#include "base/calculator.h"

#include <QLocale>
#include <cmath>

namespace {
constexpr int kMaxDigits = 15;  // what a double keeps exactly
}

void TCalculator::Digit(int digit) {
  if (failed_) Clear();
  if (!entering_) {
    entry_.clear();
    entering_ = true;
  }
  // A lone leading 0 is replaced, so typing 0 then 7 gives 7, not 07.
  if (entry_ == QLatin1String("0")) entry_.clear();
  if (QString(entry_).remove(QLatin1Char('.')).size() >= kMaxDigits) return;
  entry_ += QChar(u'0' + digit);
}

void TCalculator::Point() {
  if (failed_) Clear();
  if (!entering_) {
    entry_ = QStringLiteral("0");
    entering_ = true;
  }
  if (entry_.isEmpty()) entry_ = QStringLiteral("0");
  if (!entry_.contains(QLatin1Char('.'))) entry_ += QLatin1Char('.');
}

void TCalculator::Operator(char op) {
  if (failed_) return;
  // Two operators in a row only swap pending_; e.g. 5 + * 3 = gives 15.
  if (entering_ || !pending_) ApplyPending();
  pending_ = op;
  entering_ = false;
}

void TCalculator::Equals() {
  if (failed_) return;
  ApplyPending();
  pending_ = 0;
  entering_ = false;
}

void TCalculator::Clear() {
  accumulator_ = 0;
  pending_ = 0;
  entry_.clear();
  entering_ = false;
  failed_ = false;
}

void TCalculator::Backspace() {
  if (entering_ && !entry_.isEmpty()) entry_.chop(1);
}

double TCalculator::Current() const {
  if (!entering_) return accumulator_;
  return entry_.isEmpty() ? 0.0 : entry_.toDouble();
}

void TCalculator::ApplyPending() {
  const double operand = Current();
  switch (pending_) {
    case '+': accumulator_ += operand; break;
    case '-': accumulator_ -= operand; break;
    case '*': accumulator_ *= operand; break;
    case '/':
      // Dividing by zero fails instead of giving infinity; the display then shows Error.
      if (operand == 0) failed_ = true;
      else accumulator_ /= operand;
      break;
    default: accumulator_ = operand;
  }
  if (!std::isfinite(accumulator_)) failed_ = true;
}

QString TCalculator::Display() const {
  if (failed_) return QStringLiteral("Error");
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (entering_) {
    QString shown = entry_.isEmpty() ? QStringLiteral("0") : entry_;
    return shown.replace(QLatin1Char('.'), locale.decimalPoint());
  }
  return locale.toString(accumulator_, 'g', 12);
}

std::optional<double> TCalculator::Value() const {
  if (failed_) return std::nullopt;
  return Current();
}
