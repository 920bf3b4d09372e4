/*
 * Turns number pictures such as ",0.00;-,0.00; " into text. FormatFloat splits the picture at ";"
 * and ParsePicture reads each section into a prefix, digit rules and a suffix. Apply then renders
 * the value through Digits, which rounds on the four-decimal value, and GroupThousands. The zero
 * test uses the positive section's decimals, so a value that rounds away at those decimals goes to
 * the zero section. The remaining helpers read separators and the short date from the default
 * QLocale.
 */
#include "reports/regional_format.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdint>

namespace {

// One section of a number picture: literal text around a digit pattern.
struct Picture {
  QString prefix;
  QString suffix;
  bool hasDigits = false;
  bool thousands = false;
  int minIntegerDigits = 0;
  int decimals = 0;
  int minDecimals = 0;
};

bool IsPatternChar(QChar c) {
  return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// The pattern is the first run of pattern characters: everything before it is the prefix,
// everything after is the suffix, so a later run of digits is copied as literal text. For example
// "(,0.00)" gives prefix "(", suffix ")", thousands on, minIntegerDigits 1, decimals 2 and
// minDecimals 2.
Picture ParsePicture(const QString& section) {
  Picture p;
  int start = 0;
  while (start < section.size() && !IsPatternChar(section[start])) ++start;
  int end = start;
  while (end < section.size() && IsPatternChar(section[end])) ++end;
  p.prefix = section.left(start);
  p.suffix = section.mid(end);
  bool afterPoint = false;
  for (int i = start; i < end; ++i) {
    const QChar c = section[i];
    if (c == QLatin1Char(',')) p.thousands = true;
    else if (c == QLatin1Char('.')) afterPoint = true;
    else {
      p.hasDigits = true;
      const bool required = c == QLatin1Char('0');
      if (afterPoint) {
        ++p.decimals;
        // minDecimals is the position of the last required "0" after the point, so "0.#0" still
        // requires both decimals.
        if (required) p.minDecimals = p.decimals;
      } else if (required) {
        ++p.minIntegerDigits;
      }
    }
  }
  return p;
}

// The absolute value as integer and fraction digits, rounded half away from
// zero. Money is exact to four decimals, so the value is first taken at four
// decimals: 1.005 rounds to 1.01 although its binary value lies just below.
void Digits(double value, int decimals, QString* integer, QString* fraction) {
  const double magnitude = std::fabs(value);
  // Below 9e14, magnitude times 10000 stays inside int64. For 2.34567 at 2 decimals:
  // tenThousandths is 23457 and unit is 100, so scaled is (23457 + 50) / 100 = 235, giving integer
  // "2" and fraction "35".
  if (decimals <= 4 && magnitude < 9e14) {
    const auto tenThousandths = std::int64_t(std::llround(magnitude * 10000.0));
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    const std::int64_t scaled = (tenThousandths + unit / 2) / unit;
    std::int64_t power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    *integer = QString::number(scaled / power);
    *fraction = decimals > 0 ? QStringLiteral("%1").arg(scaled % power, decimals, 10, QLatin1Char('0')) : QString();
    return;
  }
  // Beyond four decimals, or for huge magnitudes, QString::number rounds on the binary value
  // instead.
  const QString text = QString::number(magnitude, 'f', decimals);
  const int point = text.indexOf(QLatin1Char('.'));
  *integer = point < 0 ? text : text.left(point);
  *fraction = point < 0 ? QString() : text.mid(point + 1);
}

// At 2 decimals, 0.004 gives "0" and "00" and counts as zero, so -0.004 takes the zero section and
// never gets a minus sign.
bool RoundsToZero(double value, int decimals) {
  QString integer, fraction;
  Digits(value, decimals, &integer, &fraction);
  for (const QString& part : {integer, fraction})
    for (const QChar c : part)
      if (c != QLatin1Char('0')) return false;
  return true;
}

QString GroupThousands(const QString& digits) {
  const QString separator = QLocale().groupSeparator();
  QString out;
  for (int i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it, so
    // "1234567" becomes 1,234,567 with the locale's separator.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

QString Apply(const Picture& p, double value) {
  // A section without digits, such as the blank zero section " ", prints only its literal text.
  if (!p.hasDigits) return p.prefix + p.suffix;
  QString integer, fraction;
  Digits(value, p.decimals, &integer, &fraction);
  while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  while (integer.size() > 1 && integer.startsWith(QLatin1Char('0'))) integer.remove(0, 1);
  // A lone "0" integer part is dropped when no integer digit is required, so "#.00" prints 0.5 as
  // ".50".
  if (integer == QLatin1String("0") && p.minIntegerDigits == 0) integer.clear();
  while (integer.size() < p.minIntegerDigits) integer.prepend(QLatin1Char('0'));
  QString number = p.thousands ? GroupThousands(integer) : integer;
  if (!fraction.isEmpty()) number += QLocale().decimalPoint() + fraction;
  return p.prefix + number + p.suffix;
}

}  // namespace

QString FormatFloat(const QString& format, double value) {
  const QStringList sections = format.split(QLatin1Char(';'));
  const Picture positive = ParsePicture(sections.value(0));
  if (RoundsToZero(value, positive.decimals)) {
    if (sections.size() >= 3 && !sections[2].isEmpty()) return Apply(ParsePicture(sections[2]), 0);
    return Apply(positive, 0);
  }
  if (value > 0) return Apply(positive, value);
  if (sections.size() >= 2 && !sections[1].isEmpty()) return Apply(ParsePicture(sections[1]), value);
  // Digits works on the magnitude, so this leading "-" is the only sign a picture without a
  // negative section prints.
  return QLatin1Char('-') + Apply(positive, value);
}

QString ListSeparator() {
  return QLocale().decimalPoint() == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

QString DateSeparator() {
  const QString format = QLocale().dateFormat(QLocale::ShortFormat);
  bool quoted = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    else if (!quoted && !c.isLetter() && !c.isSpace()) return QString(c);
  }
  return QStringLiteral("/");
}

QString ShortDateText(TDateTime date) { return QLocale().toString(ValueToDate(date), QLocale::ShortFormat); }
