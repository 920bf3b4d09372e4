// The amount field of the entry forms: a line edit that reads and shows
// amounts in the regional format, with a small calculator that drops down
// from its button (or F4, Alt+Down) and puts its result into the field.
#pragma once

#include <QFrame>
#include <QLineEdit>

#include "base/amount_text.h"
#include "base/calculator.h"

class QLabel;

class TAmountEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TAmountEdit(const QString& name, QWidget* parent = nullptr);

  // The amount typed, or none with the message that refuses the text. An
  // amount the field shows unchanged keeps all its decimals.
  TAmountReading Reading() const;
  // The amount typed; a refused text is explained in a message box with the
  // caption, the field takes the focus, and the result is none.
  std::optional<double> AcceptedAmount(const QString& caption);
  void SetValue(double value);
  void ShowCalculator();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowValue(bool editing);
  void ShowText(const QString& text);
  double value_ = 0;
  QString shownText_;  // the text the field last showed for value_
};

class TCalculatorPopup : public QFrame {
  Q_OBJECT
 public:
  TCalculatorPopup(double start, QWidget* parent);
  void Press(const QString& key);  // "0".."9", ".", "+", "-", "*", "/", "=", "C"

 Q_SIGNALS:
  void ResultChosen(double value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCalculator calculator_;
  QLabel* display_;
};
