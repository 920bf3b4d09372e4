// Dates, amounts and notes of statement lines.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRandomGenerator>
#include <charconv>
#include <cmath>

#include "base/amount_text.h"
#include "import/statement_values.h"

namespace {

// The date as yyyy-mm-dd, or "fails".
QString DateOf(const QString& text, bool monthFirst) {
  // Both outputs start at zero, so a failed parse that leaves its output untouched still compares
  // equal below and only a real disagreement is reported.
  TDateTime date = 0;
  const bool ok = ParseStatementDate(QStringView(text), monthFirst, date);
  TDateTime fromBytes = 0;
  // The byte form gets UTF-8, so a non-ASCII separator arrives as several bytes and must still
  // count as a single separator there, as the euro-sign case requires.
  const QByteArray utf8 = text.toUtf8();
  // The raw-bytes form the readers use must agree with the text form.
  EXPECT_EQ(ParseStatementDate(QByteArrayView(utf8), monthFirst, fromBytes), ok) << qPrintable(text);
  // The two forms must give the same value even when they fail, not just the same success flag.
  EXPECT_EQ(fromBytes, date) << qPrintable(text);
  // A failure turns into the string "fails", so the tables below hold expected failures as plain
  // text beside the dates.
  return ok ? DateToIso(date) : QStringLiteral("fails");
}

TEST(ParseStatementDate, SplitsAtAnyNonDigitInEitherOrder) {
  // Each case gives the result for month-first and for day-first reading; one order fails where it
  // would need a month above 12, as 31.12.2008 read month-first does. Leading zeros do not make a
  // number too large (0000000000001 is 1), but a value past 32 bits is refused rather than
  // wrapped, and a year above 9999 or with a minus sign fails.
  struct Case { const char16_t* text; const char* monthFirst; const char* dayFirst; } cases[] = {
      {u"12/31/2008", "2008-12-31", "fails"},
      {u"31.12.2008", "fails", "2008-12-31"},
      {u"12-31-08", "2008-12-31", "fails"},
      {u"1/2/08", "2008-01-02", "2008-02-01"},
      {u"12/31'08", "2008-12-31", "fails"},
      {u"1\u20AC2\u00B72008", "2008-01-02", "2008-02-01"},  // non-ASCII separators count once each
      {u"2/29/2008", "2008-02-29", "fails"},
      {u"2/29/2007", "fails", "fails"},
      {u"1/1/9999", "9999-01-01", "9999-01-01"},
      {u"1/1/10000", "fails", "fails"},
      {u"1/1/-5", "fails", "fails"},
      {u"99999999999/1/2008", "fails", "fails"},
      {u"4294967297/1/2008", "fails", "fails"},  // would wrap to 1 in 32 bits
      {u"0000000000001/02/00000000002008", "2008-01-02", "2008-02-01"},
      // A leading four-digit year reads year, month, day whatever the order.
      {u"2024-03-05", "2024-03-05", "2024-03-05"},
      {u"2024/3/31", "2024-03-31", "2024-03-31"},
      {u"2024-02-30", "fails", "fails"},
      {u"0012/05/2008", "2008-12-05", "2008-05-12"},  // not above 31: still month and day
      {u"20240/3/5", "fails", "fails"},
  };
  // Every case runs through DateOf twice, so each one also checks the byte form against the text
  // form in both orders.
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(DateOf(text, true), QLatin1String(c.monthFirst)) << qPrintable(text);
    EXPECT_EQ(DateOf(text, false), QLatin1String(c.dayFirst)) << qPrintable(text);
  }
}

// Two-digit years up to 70 land in the 2000s and from 71 in the 1900s, 00 is refused, and three
// digits such as 008 are taken as the year itself.
TEST(ParseStatementDate, TwoDigitYearsTakeTheirCentury) {
  struct Case { const char* text; const char* date; } cases[] = {
      {"1/2/70", "2070-01-02"}, {"1/2/71", "1971-01-02"}, {"1/2/85", "1985-01-02"},
      {"1/2/01", "2001-01-02"}, {"1/2/00", "fails"},     {"1/2/008", "0008-01-02"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateOf(QLatin1String(c.text), true), QLatin1String(c.date)) << c.text;
}

// Each non-digit splits, so two in a row leave an empty part and fail (" 1/ 2/08" has "/ "). One
// number, two numbers or the five of a date with a time are all refused.
TEST(ParseStatementDate, NeedsThreeNumbers) {
  for (const char* text : {"", "12/31", "20081231", " 1/ 2/08", "12/31/2008 10:30", "a/b/c", "//"})
    EXPECT_EQ(DateOf(QLatin1String(text), true), QStringLiteral("fails")) << text;
}

// DateFromParts takes day, month and year in that order, each as a whole integer: an empty part or
// a trailing letter such as "3x" fails.
TEST(DateFromParts, ReadsEachPartAsAnInteger) {
  TDateTime date = 0;
  ASSERT_TRUE(DateFromParts(u"31", u"12", u"2008", date));
  EXPECT_EQ(DateToIso(date), QStringLiteral("2008-12-31"));
  EXPECT_FALSE(DateFromParts(u"", u"", u"2008", date));
  EXPECT_FALSE(DateFromParts(u"3x", u"12", u"2008", date));
}

// Dates are counted without the calendar classes: check the count against them.
TEST(DateFromParts, AgreesWithTheCalendarOnEveryDay) {
  // The spans cover the first years of the calendar, 1900 (not a leap year) with the leap years
  // around it, 2000 and 2100 (leap and not), and the last year allowed.
  for (const auto& [first, last] : {std::pair{QDate(1, 1, 1), QDate(3, 1, 1)}, std::pair{QDate(1896, 1, 1), QDate(1904, 1, 1)},
                                    std::pair{QDate(1999, 12, 1), QDate(2101, 3, 1)}, std::pair{QDate(9999, 1, 1), QDate(9999, 12, 31)}}) {
    for (QDate day = first; day <= last; day = day.addDays(1)) {
      // Starting at -1 means a call that reports success without writing a value cannot match
      // DateToValue.
      TDateTime value = -1;
      const QByteArray year = QByteArray::number(day.year());
      // The parts go in as byte arrays here. ASSERT stops at the first wrong day instead of
      // reporting thousands of them.
      ASSERT_TRUE(DateFromParts(QByteArray::number(day.day()), QByteArray::number(day.month()), year, value)) << qPrintable(day.toString());
      ASSERT_EQ(value, DateToValue(day)) << qPrintable(day.toString());
    }
  }
}

// The amount as "typeid inflow outflow", read in the given region.
QString AmountOf(const QString& text, const QString& decimalSeparator) {
  TTransaction fromText;
  TTransaction fromBytes;
  // The separator comes from the argument, so these cases do not depend on the default locale.
  const TAmountFormat format(decimalSeparator);
  ParseStatementAmount(QStringView(text), fromText, format);
  ParseStatementAmount(QByteArrayView(text.toUtf8()), fromBytes, format);
  EXPECT_EQ(fromText.inflow, fromBytes.inflow) << qPrintable(text);
  EXPECT_EQ(fromText.outflow, fromBytes.outflow) << qPrintable(text);
  EXPECT_EQ(fromText.typeid_, fromBytes.typeid_) << qPrintable(text);
  // The sign lives in the kind, so neither flow may be negative, not even the negative zero that
  // "-0" could leave.
  EXPECT_FALSE(std::signbit(fromText.inflow) || std::signbit(fromText.outflow)) << qPrintable(text);
  // Fifteen significant digits print 99999999999.99 in full and 45.1 without trailing noise from
  // the double.
  return QStringLiteral("%1 %2 %3").arg(fromText.typeid_).arg(fromText.inflow, 0, 'g', 15).arg(fromText.outflow, 0, 'g', 15);
}

// A minus sign gives kind 1 with the value as outflow, anything else kind 2 with inflow; zero and
// "-0" take kind 1 with both flows 0. Blanks around the number, a bare leading or trailing point
// and an exponent are accepted.
TEST(ParseStatementAmount, SignGivesTheKind) {
  struct Case { const char* text; const char* result; } cases[] = {
      {"-45.10", "1 0 45.1"}, {"45.10", "2 45.1 0"}, {"0", "1 0 0"},       {"-0", "1 0 0"},
      {"+3", "2 3 0"},        {" 12.5 ", "2 12.5 0"}, {"5.", "2 5 0"},      {".5", "2 0.5 0"},
      {"-2.5E2", "1 0 250"}, {"0.1", "2 0.1 0"}, {"-99999999999.99", "1 0 99999999999.99"}, {"9.9999e10", "2 99999000000 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountOf(QLatin1String(c.text), QStringLiteral(".")), QLatin1String(c.result)) << c.text;
}

// Short amounts take a quicker road than long ones: both must give the
// correctly rounded double.
TEST(ParseStatementAmount, ReadsEveryDigitCountExactly) {
  // The fixed seed makes every run check the same 20000 numbers, so a failure repeats.
  QRandomGenerator random(42);
  const TAmountFormat format(QStringLiteral("."));
  for (int i = 0; i < 20000; ++i) {
    // bounded(18) gives 0 to 17, so texts have 1 to 18 digits.
    const int digits = 1 + int(random.bounded(18));
    QByteArray text;
    for (int d = 0; d < digits; ++d) text += char('0' + random.bounded(10));
    // fraction stays below digits, so the point never comes first: with 5 digits "12345" and
    // fraction 2 the text becomes "123.45"; fraction 0 leaves no point.
    const int fraction = int(random.bounded(digits));
    if (fraction > 0) text.insert(digits - fraction, '.');
    double expected = 0;
    // from_chars gives the correctly rounded double that the parser has to match.
    std::from_chars(text.constData(), text.constData() + text.size(), expected);
    TTransaction line;
    ParseStatementAmount(QByteArrayView(text), line, format);
    const double kept = expected < kAmountLimit ? expected : 0;  // larger ones are refused
    // A zero value such as "000" lands on the outflow side, as "0" does in the sign cases above.
    ASSERT_EQ(expected > 0 ? line.inflow : line.outflow, kept) << text.constData();
  }
}

// Amounts from 1e11 on (a 16-digit reference mapped as the amount) are refused alike.
TEST(ParseStatementAmount, WhatIsNoNumberLeavesTheLineWithoutAmountAndKind) {
  // Each of these, from thousands separators, parentheses, infinity and hex to values too large
  // for a double or above the limit, must leave kind and both flows at 0.
  for (const char* text : {"1,234.56", "(12.50)", "NaN", "inf", "-INF", "--5", "1e309", "", ".", "1.2.3", "12,50",
                           "$5", "5 5", "1e", "e5", "0x10", "\xd9\xa3", "1e308", "-1e11", "100000000000",
                           "4929123456789012", "123456789012345678"})
    EXPECT_EQ(AmountOf(QString::fromUtf8(text), QStringLiteral(".")), QStringLiteral("0 0 0")) << text;
}

// With a comma region both "." and "," serve as the decimal point, but only one may appear:
// "1.234,56" and "1,5.3" are refused while "12.5e2" still gives 1250.
TEST(ParseStatementAmount, DecimalCommaRegionStillReadsTheFirstPoint) {
  struct Case { const char* text; const char* result; } cases[] = {
      {"-45.10", "1 0 45.1"}, {"-45,10", "1 0 45.1"}, {"12.5e2", "2 1250 0"},
      {"1.234,56", "0 0 0"},  {"1,5.3", "0 0 0"},     {"1.5.3", "0 0 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountOf(QLatin1String(c.text), QStringLiteral(",")), QLatin1String(c.result)) << c.text;
}

TEST(ParseStatementAmount, TakesTheSeparatorOfTheDefaultLocale) {
  // The current default is kept so that the tests after this one see it again.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TTransaction line;
  // Without a format argument the separator comes from the default locale, here a comma.
  ParseStatementAmount(u"-45,10", line);
  // The default is put back before the checks.
  QLocale::setDefault(previous);
  EXPECT_EQ(line.outflow, 45.1);
  EXPECT_EQ(line.typeid_, kKindExpense);
}

// The check number comes first as "Ch:" and a space; the two descriptions are joined by ": " only
// when both are present, and any empty piece is left out with its separator. Everything empty
// gives an empty note.
TEST(ComposeStatementNotes, JoinsDescriptionsAndCheckNumber) {
  struct Case { const char* first; const char* second; const char* check; const char* notes; } cases[] = {
      {"SHOP", "CARD 1234", "77", "Ch:77 SHOP: CARD 1234"},
      {"SHOP", "", "", "SHOP"},
      {"", "CARD", "", "CARD"},
      {"", "", "1001", "Ch:1001"},
      {"", "", "", ""},
      {"CAF\xc3\x89", "\xc3\x84", "7", "Ch:7 CAF\xc3\x89: \xc3\x84"},
  };
  for (const auto& c : cases) {
    const QString notes = QString::fromUtf8(c.notes);
    EXPECT_EQ(ComposeStatementNotes(QString::fromUtf8(c.first), QString::fromUtf8(c.second), QString::fromUtf8(c.check)),
              notes);
    // The byte form must decode multi-byte UTF-8 as the text form does, as the last case shows.
    EXPECT_EQ(ComposeStatementNotes(QByteArrayView(c.first), QByteArrayView(c.second), QByteArrayView(c.check)), notes);
  }
}

}  // namespace
