#include "import/statement_values.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "base/amount_text.h"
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
  while (i < n && At(s, i) == u'0') ++i;
  if (n - i > 10) return 0;  // more significant digits than 32 bits hold, or no number
  qint64 value = 0;
  for (; i < n; ++i) {
    const char16_t c = At(s, i);
    if (!IsDigit(c)) return 0;
    value = value * 10 + (c - u'0');
  }
  value = negative ? -value : value;
  return (value > INT_MAX || value < INT_MIN) ? 0 : int(value);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 30 December 1899 of a Gregorian date from the year 1 on (the
// usual days-from-civil count, which starts at 1 January 1970).
TDateTime DateValue(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr int kDaysFrom1899To1970 = 25569;
  return double(era * 146097 + dayOfEra - 719468 + kDaysFrom1899To1970);
}

bool DateFromNumbers(int day, int month, int year, qsizetype yearLength, TDateTime& date) {
  if (yearLength == 2 && year > 0) year += year <= 70 ? 2000 : 1900;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  date = DateValue(year, month, day);
  return true;
}

// Parts 1 and 2 hold digits only, so their values are taken while looking for
// the separators; they only need to be right up to 31, anything larger fails
// as a day or month alike.
template <typename Ch>
bool ParseDateChars(const Ch* s, qsizetype n, bool monthFirst, TDateTime& date) {
  int parts[2] = {0, 0};
  int part = 0;
  qsizetype firstPartLength = 0;
  qsizetype i = 0;
  for (; i < n; ++i) {
    const char16_t c = At(s, i);
    if (!IsDigit(c)) {
      if (part == 0) firstPartLength = i;
      if (++part == 2) break;
      continue;
    }
    parts[part] = std::min(parts[part] * 10 + (c - u'0'), 1000);
  }
  if (part < 2) return false;  // all three parts empty: no date
  const qsizetype thirdLength = n - i - 1;
  const int third = IntegerOrZero(s + i + 1, thirdLength);
  // A first part of four digits that is neither a day nor a month is a year
  // (2024-03-05, 2024/3/5): the date is year, month, day in either order.
  if (firstPartLength == 4 && parts[0] > 31) return DateFromNumbers(third, parts[1], IntegerOrZero(s, 4), 4, date);
  return monthFirst ? DateFromNumbers(parts[1], parts[0], third, thirdLength, date)
                    : DateFromNumbers(parts[0], parts[1], third, thirdLength, date);
}

std::optional<double> FromChars(const char* begin, const char* end) {
  double value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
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
  return FromChars(number.data(), number.data() + number.size());
}

// The common amount, [-]digits[.digits], read without copying. Its "." is the
// decimal point in every region (where another separator is used, the first
// "." stands for it); anything else goes the long way. With at most 15 digits
// the digits make an exact integer and the division by an exact power of ten
// rounds once, correctly: the same double as any correct conversion.
std::optional<double> ReadPlainDecimal(const char* s, qsizetype n, QStringView separator) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = n > 0 && s[0] == '-';
  qsizetype i = negative ? 1 : 0;
  const qsizetype integerStart = i;
  quint64 digits = 0;
  for (; i < n && IsDigit(At(s, i)); ++i) digits = digits * 10 + quint64(s[i] - '0');
  bool plain = i > integerStart;
  qsizetype fractionDigits = 0;
  if (plain && i < n && s[i] == '.') {
    const qsizetype fractionStart = ++i;
    for (; i < n && IsDigit(At(s, i)); ++i) digits = digits * 10 + quint64(s[i] - '0');
    fractionDigits = i - fractionStart;
    plain = fractionDigits > 0;
  }
  if (!plain || i != n) return ReadDecimal(s, n, separator);
  const qsizetype digitCount = i - integerStart - (fractionDigits > 0 ? 1 : 0);
  if (digitCount > 15) return FromChars(s, s + n);
  const double value = double(digits) / kPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

// An amount out of range is refused like one that cannot be read.
void SetAmount(std::optional<double> value, TTransaction& line) {
  line.inflow = 0;
  line.outflow = 0;
  if (!value || !IsAmountInRange(*value)) return;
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

bool DateFromParts(QByteArrayView dayText, QByteArrayView monthText, QByteArrayView yearText, TDateTime& date) {
  return DateFromNumbers(IntegerOrZero(dayText.data(), dayText.size()),
                         IntegerOrZero(monthText.data(), monthText.size()),
                         IntegerOrZero(yearText.data(), yearText.size()), yearText.size(), date);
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
    SetAmount(ReadPlainDecimal(text.data(), text.size(), format.DecimalSeparator()), line);
  } else {
    ParseStatementAmount(QStringView(DecodeStatementText(text)), line, format);
  }
}

// Pure ASCII parts are joined straight into one text; others are decoded first.
QString ComposeStatementNotes(QByteArrayView first, QByteArrayView second, QByteArrayView checkNumber) {
  if (second.isEmpty() && checkNumber.isEmpty()) return DecodeStatementText(first);
  if (first.isEmpty() && checkNumber.isEmpty()) return DecodeStatementText(second);
  if (!IsAsciiText(first) || !IsAsciiText(second) || !IsAsciiText(checkNumber))
    return ComposeStatementNotes(DecodeStatementText(first), DecodeStatementText(second),
                                 DecodeStatementText(checkNumber));
  const bool both = !first.isEmpty() && !second.isEmpty();
  const bool checkAndText = !checkNumber.isEmpty() && (!first.isEmpty() || !second.isEmpty());
  const qsizetype length = (checkNumber.isEmpty() ? 0 : 3 + checkNumber.size()) + (checkAndText ? 1 : 0) +
                           first.size() + (both ? 2 : 0) + second.size();
  QString notes(length, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(notes.data());
  auto put = [&out](QByteArrayView part) {
    for (const char c : part) *out++ = char16_t(static_cast<unsigned char>(c));
  };
  if (!checkNumber.isEmpty()) {
    put("Ch:");
    put(checkNumber);
  }
  if (checkAndText) put(" ");
  put(first);
  if (both) put(": ");
  put(second);
  return notes;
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
