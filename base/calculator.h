// The arithmetic of the amount fields' pop-up calculator: digits, the four
// operations worked left to right, equals and clear.
#pragma once

#include <QString>
#include <optional>

class TCalculator {
 public:
  explicit TCalculator(double start = 0) : accumulator_(start) {}

  void Digit(int digit);
  void Point();
  // '+', '-', '*' or '/'. A second operator in a row replaces the first.
  void Operator(char op);
  void Equals();
  void Clear();
  void Backspace();

  // The number shown, with the regional decimal separator; "Error" after a division by zero.
  QString Display() const;
  // The number shown, or none after an error.
  std::optional<double> Value() const;

 private:
  double Current() const;
  void ApplyPending();

  double accumulator_ = 0;
  char pending_ = 0;
  QString entry_;  // digits typed, with '.' as the decimal point
  bool entering_ = false;
  bool failed_ = false;
};
