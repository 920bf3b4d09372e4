/*
 * Search helpers: row text is ASCII-lower-cased, amounts are written in a plain "0.##" form, and a
 * matcher built once per search tests each row. A row matches first by substring over its joined
 * texts, then by whether either amount's text begins with the search read as a number. MatchesText
 * fills one mutable buffer held by the matcher, so one matcher serves one caller at a time.
 */
#include "store/search_rules.h"

#include <QLocale>
#include <cmath>
#include <cstdint>

namespace {
// Only A to Z shift; every other code unit, including non-ASCII capitals, passes unchanged, so
// folding never depends on the locale.
constexpr char16_t ToLowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
}  // namespace

QString NormalizeSearchText(const QString& text) {
  // Anything at or below U+0020 counts as blank, which covers spaces, tabs, line breaks and other
  // control characters; an all-blank text yields an empty result.
  qsizetype first = 0, last = text.size();
  while (first < last && text[first].unicode() <= u' ') ++first;
  while (last > first && text[last - 1].unicode() <= u' ') --last;
  QString result = text.mid(first, last - first);
  for (QChar& c : result) c = QChar(ToLowerAscii(c.unicode()));
  return result;
}

// What FormatFloat("0.##") gives, written out for speed: a search keystroke
// formats both amounts of every row of the month. Rounded half away from zero
// at the money's four decimals, so that 12.555 shows as 12.56 although its
// binary value lies just below.
QString PlainAmountText(double value, const QString& decimalPoint) {
  // Non-finite values and magnitudes from 9e14 up go to QString::number, because 9e14 scaled by
  // 10000 is already near the int64 limit of about 9.22e18.
  if (!std::isfinite(value) || std::fabs(value) >= 9e14) return QString::number(value, 'f', 2);
  const std::int64_t tenThousandths = std::llround(std::fabs(value) * 10000.0);
  // Example: 12.555 becomes 125550 ten-thousandths; adding 50 and dividing by 100 gives 1256
  // cents, shown as 12.56.
  const std::int64_t cents = (tenThousandths + 50) / 100;
  // No minus sign when the amount rounds to zero, so -0.004 shows as 0, not -0.
  QString text = (value < 0 && cents != 0) ? QStringLiteral("-") : QString();
  text += QString::number(cents / 100);
  const int fraction = int(cents % 100);
  if (fraction != 0) {
    text += decimalPoint;
    text += QLatin1Char(char('0' + fraction / 10));
    // A trailing zero is dropped: 1250 cents gives 12.5, and 1200 cents gives 12 with no separator
    // at all.
    if (fraction % 10 != 0) text += QLatin1Char(char('0' + fraction % 10));
  }
  return text;
}

TSearchMatcher::TSearchMatcher(const QString& storedText) : text_(storedText), matcher_(storedText) {
  if (text_.isEmpty()) return;
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  decimalPoint_ = locale.decimalPoint();
  bool isNumber = false;
  // RejectGroupSeparator makes "1,000" in an English locale no number, so the prefix never holds a
  // grouping mark that PlainAmountText would not write.
  const double number = locale.toDouble(text_, &isNumber);
  if (isNumber && std::isfinite(number)) amountPrefix_ = PlainAmountText(number, decimalPoint_);
}

bool TSearchMatcher::MatchesText(std::initializer_list<QStringView> parts) const {
  qsizetype size = 0;
  for (QStringView part : parts) size += part.size();
  // The buffer is resized to the joined length and filled in place, so no new string is built per
  // row.
  buffer_.resize(size);
  char16_t* out = reinterpret_cast<char16_t*>(buffer_.data());
  for (QStringView part : parts)
    for (QChar c : part) *out++ = ToLowerAscii(c.unicode());
  return matcher_.indexIn(buffer_) >= 0;
}

bool TSearchMatcher::MatchesAmount(double amount) const {
  // A prefix match on the written amount: a search of 12 matches 12, 12.5 and 125.3.
  return amountPrefix_ && PlainAmountText(amount, decimalPoint_).startsWith(*amountPrefix_);
}

bool MatchesTransactionSearch(const TSearchMatcher& search, const QString& categoryName, double outflow, double inflow,
                              const QString& notes) {
  if (search.Empty()) return true;
  if (search.MatchesText({categoryName, kSearchJoiner, notes, kSearchJoiner})) return true;
  // Zero amounts are written as 0, so a search of 0 matches any row with a zero inflow or outflow.
  return search.MatchesAmount(inflow) || search.MatchesAmount(outflow);
}
