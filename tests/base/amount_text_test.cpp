// Amounts typed into the entry fields, in two regions, and the pop-up
// calculator's arithmetic.
#include <gtest/gtest.h>

#include <QLocale>

#include "base/amount_text.h"
#include "base/calculator.h"

namespace {

// Sets the default locale for one scope. On leaving it restores English (United States), not the
// locale that was there before, so every test here assumes that default.
class RegionScope {
 public:
  explicit RegionScope(QLocale::Language language, QLocale::Country country) { QLocale::setDefault(QLocale(language, country)); }
  ~RegionScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST(AmountTextTest, ReadsTheRegionsSeparatorsAndRefusesTheRest) {
  struct Case { QLocale::Language language; QLocale::Country country; const char* text; double value; const char* problem; };
  // An empty problem means the text must be read. Otherwise it names a fragment of the expected
  // message.
  const Case cases[] = {
      {QLocale::English, QLocale::UnitedStates, "1,234.56", 1234.56, ""},
      {QLocale::English, QLocale::UnitedStates, " 12.5 ", 12.5, ""},
      {QLocale::English, QLocale::UnitedStates, "", 0, ""},
      {QLocale::English, QLocale::UnitedStates, "1234,56", 0, "\"1234,56\" is not a valid amount."},
      {QLocale::English, QLocale::UnitedStates, "abc", 0, "\"abc\" is not a valid amount."},
      {QLocale::English, QLocale::UnitedStates, "-5", 0, "should not be negative"},
      {QLocale::English, QLocale::UnitedStates, "1e999", 0, "is not a valid amount"},
      {QLocale::English, QLocale::UnitedStates, "99,999,999,999.99", 99999999999.99, ""},
      {QLocale::English, QLocale::UnitedStates, "100,000,000,000", 0, "must stay below 100,000,000,000"},
      {QLocale::English, QLocale::UnitedStates, "1e308", 0, "too large"},
      {QLocale::German, QLocale::Germany, "1234,56", 1234.56, ""},
      {QLocale::German, QLocale::Germany, "1.234,56", 1234.56, ""},
      {QLocale::German, QLocale::Germany, "1,234.56", 0, "is not a valid amount"},
      {QLocale::French, QLocale::France, "1 234,56", 1234.56, ""},  // a plain space for the region's narrow one
  };
  for (const Case& c : cases) {
    // The region is set for each case and restored at the end of each iteration.
    RegionScope region(c.language, c.country);
    SCOPED_TRACE(QLocale().name().toStdString() + " " + c.text);
    const TAmountReading reading = ReadAmountText(QString::fromUtf8(c.text));
    if (*c.problem == '\0') {
      ASSERT_TRUE(reading.value.has_value()) << reading.problem.toStdString();
      EXPECT_DOUBLE_EQ(*reading.value, c.value);
    } else {
      EXPECT_FALSE(reading.value.has_value());
      // contains, so each case needs only a fragment of the message.
      EXPECT_TRUE(reading.problem.contains(QString::fromUtf8(c.problem))) << reading.problem.toStdString();
    }
  }
}

TEST(AmountTextTest, EditTextKeepsEveryStoredDecimalAndReadsBack) {
  RegionScope region(QLocale::German, QLocale::Germany);
  // Edit text has no group separator and drops trailing zeros, giving 1234.5 → "1234,5". Display
  // text groups and keeps two decimals ("1.234,50"), and reading that text gives 1234.5 again.
  EXPECT_EQ(AmountEditText(1234.5), QStringLiteral("1234,5"));
  EXPECT_EQ(AmountEditText(12), QStringLiteral("12"));
  EXPECT_EQ(AmountEditText(12.3456), QStringLiteral("12,3456"));
  EXPECT_EQ(AmountDisplayText(1234.5), QStringLiteral("1.234,50"));
  EXPECT_DOUBLE_EQ(*ReadAmountText(AmountDisplayText(1234.5)).value, 1234.5);
}

TEST(CalculatorTest, WorksLeftToRightAndRefusesDivisionByZero) {
  struct Case { const char* keys; const char* display; };
  const Case cases[] = {
      {"12+3.5=", "15.5"},
      {"2+3*4=", "20"},       // left to right, as a pocket calculator
      {"9-+2=", "11"},        // a second operator replaces the first
      {"7/2=", "3.5"},
      {"5/0=", "Error"},
      {"5/0=C4=", "4"},       // clear starts again
      {"0.1+0.2=", "0.3"},
      {"..5", "0.5"},
  };
  for (const Case& c : cases) {
    // A fresh calculator for each case, so no state carries over.
    TCalculator calculator;
    for (const char* k = c.keys; *k; ++k) {
      // Digits, '.', '=' and 'C' have their own keys; any other character goes to Operator.
      if (*k >= '0' && *k <= '9') calculator.Digit(*k - '0');
      else if (*k == '.') calculator.Point();
      else if (*k == '=') calculator.Equals();
      else if (*k == 'C') calculator.Clear();
      else calculator.Operator(*k);
    }
    EXPECT_EQ(calculator.Display(), QString::fromUtf8(c.display)) << c.keys;
  }
  // Starts from the field's value of 40: 40 / 8 = 5.
  TCalculator startsWithTheField(40);
  startsWithTheField.Operator('/');
  startsWithTheField.Digit(8);
  startsWithTheField.Equals();
  EXPECT_EQ(startsWithTheField.Value(), 5.0);
}

}  // namespace
