/*
 * A right-aligned line edit for amounts, which keeps the amount in value_ and remembers in
 * shownText_ the text it last set for it. While focused it shows the edit form of the amount;
 * otherwise it shows the display form. Reading returns value_ unchanged while the text still
 * equals shownText_, and otherwise parses the text. The trailing action, F4 or Alt+Down open a
 * TCalculatorPopup, which passes button clicks and mapped keys through Press into a TCalculator.
 * On "=" with a value, the popup emits ResultChosen and closes. The edit then stores the result
 * and takes the focus back with PopupFocusReason, which both focus handlers treat specially.
 */
#include "ui/amount_edit.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolButton>

#include "base/utils.h"

namespace {
// A 16x16 icon drawn in the palette's text colour: a frame, a filled display bar and a grid of
// three by two key squares.
QIcon CalculatorIcon(const QPalette& palette) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(palette.color(QPalette::Text));
  painter.drawRect(2, 1, 11, 13);
  painter.fillRect(4, 3, 8, 3, palette.color(QPalette::Text));
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) painter.fillRect(4 + column * 3, 8 + row * 3, 2, 2, palette.color(QPalette::Text));
  return QIcon(pixmap);
}

// Keys of the calculator as typed: digits, both decimal points, the operators.
QString CalculatorKey(const QKeyEvent* event) {
  // Enter and Return map to "=", and Delete maps to "C". Every other key is judged by its single
  // typed character. An empty result sends the key to QFrame in keyPressEvent.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("=");
    case Qt::Key_Delete: return QStringLiteral("C");
    default: break;
  }
  const QString text = event->text();
  if (text.size() != 1) return {};
  const QChar c = text.at(0);
  if (c.isDigit() || QStringLiteral("+-*/=").contains(c)) return text;
  if (c == QLatin1Char('x') || c == QLatin1Char('X') || c == QChar(0x00D7)) return QStringLiteral("*");
  if (c == QChar(0x00F7)) return QStringLiteral("/");
  // Both '.' and ',' become the calculator's ".", as does the locale's own decimal point when it
  // is neither.
  if (c == QLatin1Char('.') || c == QLatin1Char(',') || text == QLocale().decimalPoint()) return QStringLiteral(".");
  if (c == QLatin1Char('c') || c == QLatin1Char('C')) return QStringLiteral("C");
  return {};
}
}  // namespace

TAmountEdit::TAmountEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The action's object name is built from the field's name, so each amount field's calculator
  // button can be found by name.
  QAction* calculator = addAction(CalculatorIcon(palette()), QLineEdit::TrailingPosition);
  calculator->setObjectName(name + QStringLiteral("Calculator"));
  calculator->setToolTip(QStringLiteral("Calculator (F4)"));
  connect(calculator, &QAction::triggered, this, &TAmountEdit::ShowCalculator);
  // Starts in the display form of 0, with shownText_ matching it, so an untouched field reads back
  // as 0.
  ShowValue(false);
}

// The display rounds to two decimals; reading that text back would change an
// amount stored with more. A shown value out of range (the calculator's
// result, or a value the file held) is refused as typed text would be.
TAmountReading TAmountEdit::Reading() const {
  if (text() == shownText_) return IsAmountInRange(value_) ? TAmountReading{value_, {}} : TAmountReading{std::nullopt, AmountOutOfRangeText()};
  // Any changed text is parsed by ReadAmountText, which also gives the refusal message.
  return ReadAmountText(text());
}

std::optional<double> TAmountEdit::AcceptedAmount(const QString& caption) {
  const TAmountReading reading = Reading();
  // On refusal, the text is selected after the message so that the next typing replaces it.
  if (reading.value) return reading.value;
  MessageBoxText(reading.problem, caption, mb::Ok | mb::IconWarning);
  setFocus(Qt::OtherFocusReason);
  selectAll();
  return std::nullopt;
}

void TAmountEdit::SetValue(double value) {
  value_ = value;
  // A value set while the field is focused is shown in the edit form, so the user never edits a
  // formatted display text.
  ShowValue(hasFocus());
}

void TAmountEdit::ShowValue(bool editing) { ShowText(editing ? AmountEditText(value_) : AmountDisplayText(value_)); }

void TAmountEdit::ShowText(const QString& text) {
  // Keeping shownText_ in step with the text is what lets Reading return value_ with all its
  // decimals.
  shownText_ = text;
  setText(text);
}

// Entering the field shows the plain number, selected, so that typing replaces it.
void TAmountEdit::focusInEvent(QFocusEvent* event) {
  const TAmountReading reading = Reading();
  // Refused text is left as typed. Otherwise the display text is swapped for the edit form of the
  // same value_.
  if (reading.value) {
    value_ = *reading.value;
    ShowValue(true);
  }
  QLineEdit::focusInEvent(event);
  // When the calculator's result brings the focus back, the text is not selected.
  if (event->reason() != Qt::PopupFocusReason) selectAll();
}

// Leaving it shows the formatted amount; a text that is no amount stays as typed.
void TAmountEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Focus going to the calculator popup leaves the text as it is, so the popup starts from what
  // was typed.
  if (event->reason() == Qt::PopupFocusReason) return;
  const TAmountReading reading = Reading();
  if (!reading.value) return;
  value_ = *reading.value;
  ShowValue(false);
}

void TAmountEdit::keyPressEvent(QKeyEvent* event) {
  const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
  // F4 and Alt+Down are consumed here and never reach QLineEdit.
  if (event->key() == Qt::Key_F4 || altDown) {
    ShowCalculator();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TAmountEdit::ShowCalculator() {
  const TAmountReading reading = Reading();
  // Starts from the amount read, or from 0 when the text is refused. Each call creates a new
  // popup, which deletes itself on close.
  auto* popup = new TCalculatorPopup(reading.value.value_or(0), this);
  connect(popup, &TCalculatorPopup::ResultChosen, this, [this](double value) {
    value_ = value;
    ShowText(AmountEditText(value));
    setFocus(Qt::PopupFocusReason);
  });
  popup->adjustSize();
  // Placed just below the field with the right edges aligned: x is the field's width minus the
  // popup's width.
  popup->move(mapToGlobal(QPoint(width() - popup->width(), height())));
  popup->show();
  popup->setFocus(Qt::PopupFocusReason);
}

TCalculatorPopup::TCalculatorPopup(double start, QWidget* parent) : QFrame(parent, Qt::Popup), calculator_(start) {
  setObjectName(QStringLiteral("CalculatorPopup"));
  // Self-deletion on close frees each popup that ShowCalculator creates.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::StyledPanel);
  display_ = new QLabel(calculator_.Display(), this);
  display_->setObjectName(QStringLiteral("laCalculatorDisplay"));
  display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display_->setFrameShape(QFrame::Panel);
  display_->setFrameShadow(QFrame::Sunken);
  display_->setBackgroundRole(QPalette::Base);
  display_->setAutoFillBackground(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  // The display spans the four columns of row 0, above the keys.
  grid->addWidget(display_, 0, 0, 1, 4);
  struct Key {
    const char* press;
    QString caption;
    int row, column, span;
  };
  const QString point = QLocale().decimalPoint();
  const Key keys[] = {
      {"C", QStringLiteral("C"), 1, 0, 1}, {"/", QStringLiteral("\u00F7"), 1, 1, 1}, {"*", QStringLiteral("\u00D7"), 1, 2, 1},
      {"-", QStringLiteral("\u2212"), 1, 3, 1}, {"7", QStringLiteral("7"), 2, 0, 1}, {"8", QStringLiteral("8"), 2, 1, 1},
      {"9", QStringLiteral("9"), 2, 2, 1}, {"+", QStringLiteral("+"), 2, 3, 1}, {"4", QStringLiteral("4"), 3, 0, 1},
      {"5", QStringLiteral("5"), 3, 1, 1}, {"6", QStringLiteral("6"), 3, 2, 1}, {"=", QStringLiteral("="), 3, 3, 3},
      {"1", QStringLiteral("1"), 4, 0, 1}, {"2", QStringLiteral("2"), 4, 1, 1}, {"3", QStringLiteral("3"), 4, 2, 1},
      {"0", QStringLiteral("0"), 5, 0, 2}, {".", point, 5, 2, 1},
  };
  for (const Key& key : keys) {
    auto* button = new QToolButton(this);
    button->setText(key.caption);
    button->setObjectName(QStringLiteral("btCalc") + QLatin1String(key.press));
    // The buttons never take the focus, so keys keep reaching the popup's keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(26, 22);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QString press = QLatin1String(key.press);
    connect(button, &QToolButton::clicked, this, [this, press] { Press(press); });
    // span 3 is a row span and span 2 a column span. For example, "=" at row 3, column 3 covers
    // rows 3 to 5, and "0" on row 5 covers columns 0 and 1.
    grid->addWidget(button, key.row, key.column, key.span == 3 ? 3 : 1, key.span == 2 ? 2 : 1);
  }
}

void TCalculatorPopup::Press(const QString& key) {
  const QChar c = key.at(0);
  // Each key other than a digit, ".", "C" or "=" goes to Operator as one Latin-1 character.
  if (c.isDigit()) calculator_.Digit(c.digitValue());
  else if (c == QLatin1Char('.')) calculator_.Point();
  else if (c == QLatin1Char('C')) calculator_.Clear();
  else if (c == QLatin1Char('=')) {
    calculator_.Equals();
    // When Equals leaves no value, the popup stays open and its display is refreshed below.
    if (const std::optional<double> value = calculator_.Value()) {
      Q_EMIT ResultChosen(*value);
      close();
      return;
    }
  } else {
    calculator_.Operator(char(c.toLatin1()));
  }
  display_->setText(calculator_.Display());
}

void TCalculatorPopup::keyPressEvent(QKeyEvent* event) {
  // Escape closes without ResultChosen, so the field keeps its text.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (event->key() == Qt::Key_Backspace) {
    // Backspace is handled here because CalculatorKey has no mapping for it.
    calculator_.Backspace();
    display_->setText(calculator_.Display());
    return;
  }
  const QString key = CalculatorKey(event);
  if (key.isEmpty()) {
    QFrame::keyPressEvent(event);
    return;
  }
  Press(key);
}
