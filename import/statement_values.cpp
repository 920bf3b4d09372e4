#include "import/statement_values.h"

#include <QDate>
#include <QLocale>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "import/statement_text.h"

namespace {

// Character access that works alike for raw ASCII bytes and UTF-16 text.
inline char16_t At(const char* s, qsizetype i) { return static_cast<unsigned char>(s[i]); }
inline char16_t At(const char16_t* s, qsizetype i) { return s[i]; }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

const char16_t* Chars(QStringView text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

// A whole text as a 32-bit integer (an optional sign and digits), else 0.
template <typename Ch>
int IntegerOrZero(const Ch* s, qsizetype n) {
  qsizetype i = 0;
  bool negative = false;
  if (i < n && (At(s, i) == u'+' || At(s, i) == u'-')) negative = At(s, i++) == u'-';
  if (i == n) return 0;
  qint64 value = 0;
  for (; i < n; ++i) {
    if (!IsDigit(At(s, i))) return 0;
    value = value * 10 + (At(s, i) - u'0');
    if (value > qint64(INT_MAX) + 1) return 0;
  }
  value = negative ? -value : value;
  return (value > INT_MAX || value < INT_MIN) ? 0 : int(value);
}

bool DateFromNumbers(int day, int month, int year, qsizetype yearLength, TDateTime& date) {
  if (yearLength == 2 && year > 0) year += year <= 70 ? 2000 : 1900;
  if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
  date = EncodeDate(year, month, day);
  return true;
}

template <typename Ch>
bool ParseDateChars(const Ch* s, qsizetype n, bool monthFirst, TDateTime& date) {
  qsizetype first = -1;
  qsizetype second = -1;
  for (qsizetype i = 0; i < n && second < 0; ++i) {
    if (IsDigit(At(s, i))) continue;
    (first < 0 ? first : second) = i;
  }
  if (second < 0) return false;  // all three parts empty: no date
  const int part1 = IntegerOrZero(s, first);
  const int part2 = IntegerOrZero(s + first + 1, second - first - 1);
  const qsizetype yearLength = n - second - 1;
  const int year = IntegerOrZero(s + second + 1, yearLength);
  return monthFirst ? DateFromNumbers(part2, part1, year, yearLength, date)
                    : DateFromNumbers(part1, part2, year, yearLength, date);
}

// Reads [blanks][sign]digits[point digits][e[sign]digits][blanks], where the
// decimal point is the separator text and, in regions whose separator is not
// ".", also the first "." (which the user's region would not know). Thousands
// separators, "NaN", "INF" and numbers beyond the double range are no numbers.
template <typename Ch>
std::optional<double> ReadDecimal(const Ch* s, qsizetype n, QStringView separator) {
  const bool firstDotIsPoint = separator != u".";
  bool seenDot = false;
  auto pointLengthAt = [&](qsizetype i) -> qsizetype {
    if (firstDotIsPoint && !seenDot && At(s, i) == u'.') return 1;
    if (separator.isEmpty() || n - i < separator.size()) return 0;
    for (qsizetype k = 0; k < separator.size(); ++k)
      if (At(s, i + k) != separator[k].unicode()) return 0;
    return separator.size();
  };
  qsizetype i = 0;
  while (i < n && At(s, i) <= u' ') ++i;
  std::string number;  // in the form from_chars reads
  if (i < n && (At(s, i) == u'+' || At(s, i) == u'-')) {
    if (At(s, i) == u'-') number += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool seenPoint = false;
  for (; i < n; ++i) {
    const char16_t c = At(s, i);
    if (IsDigit(c)) {
      number += char(c);
      ++mantissaDigits;
      continue;
    }
    const qsizetype pointLength = seenPoint ? 0 : pointLengthAt(i);
    if (pointLength == 0) break;
    if (c == u'.') seenDot = true;
    seenPoint = true;
    number += '.';
    i += pointLength - 1;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < n && (At(s, i) == u'e' || At(s, i) == u'E')) {
    number += 'e';
    ++i;
    if (i < n && (At(s, i) == u'+' || At(s, i) == u'-')) number += char(At(s, i++));
    const qsizetype digitsStart = i;
    for (; i < n && IsDigit(At(s, i)); ++i) number += char(At(s, i));
    if (i == digitsStart) return std::nullopt;
  }
  while (i < n && At(s, i) <= u' ') ++i;
  if (i != n) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void SetAmount(std::optional<double> value, TTransaction& line) {
  line.inflow = 0;
  line.outflow = 0;
  if (!value) return;
  if (*value > 0) {
    line.inflow = *value;
    line.typeid_ = kKindIncome;
  } else {
    line.outflow = 0.0 - *value;  // 0 - x, so that zero never turns into -0
    line.typeid_ = kKindExpense;
  }
}

}  // namespace

bool ParseStatementDate(QStringView text, bool monthFirst, TDateTime& date) {
  return ParseDateChars(Chars(text), text.size(), monthFirst, date);
}

bool ParseStatementDate(QByteArrayView text, bool monthFirst, TDateTime& date) {
  if (IsAsciiText(text)) return ParseDateChars(text.data(), text.size(), monthFirst, date);
  return ParseStatementDate(QStringView(DecodeStatementText(text)), monthFirst, date);
}

bool DateFromParts(QStringView dayText, QStringView monthText, QStringView yearText, TDateTime& date) {
  return DateFromNumbers(IntegerOrZero(Chars(dayText), dayText.size()),
                         IntegerOrZero(Chars(monthText), monthText.size()),
                         IntegerOrZero(Chars(yearText), yearText.size()), yearText.size(), date);
}

TAmountFormat::TAmountFormat() : decimalSeparator_(QLocale().decimalPoint()) {}

void ParseStatementAmount(QStringView text, TTransaction& line) {
  ParseStatementAmount(text, line, TAmountFormat());
}

void ParseStatementAmount(QStringView text, TTransaction& line, const TAmountFormat& format) {
  SetAmount(ReadDecimal(Chars(text), text.size(), format.DecimalSeparator()), line);
}

void ParseStatementAmount(QByteArrayView text, TTransaction& line, const TAmountFormat& format) {
  if (IsAsciiText(text)) {
    SetAmount(ReadDecimal(text.data(), text.size(), format.DecimalSeparator()), line);
  } else {
    ParseStatementAmount(QStringView(DecodeStatementText(text)), line, format);
  }
}

QString ComposeStatementNotes(const QString& first, const QString& second, const QString& checkNumber) {
  QString notes;
  if (!first.isEmpty() && !second.isEmpty()) {
    notes = first + QStringLiteral(": ") + second;
  } else {
    notes = first.isEmpty() ? second : first;
  }
  if (checkNumber.isEmpty()) return notes;
  const QString check = QStringLiteral("Ch:") + checkNumber;
  return notes.isEmpty() ? check : check + QLatin1Char(' ') + notes;
}
