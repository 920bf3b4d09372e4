// Dates, amounts and notes of statement lines, shared by the readers.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "store/business_model.h"

// Reads a date written as three numbers separated by any non-digits
// (12/31/2008, 31.12.2008, 12-31-08), month first or day first. Two-digit
// years up to 70 are 20xx, from 71 on 19xx. A date that starts with a
// four-digit year (2024-03-05) is read year, month, day in either order.
// False when it is no calendar date.
bool ParseStatementDate(QStringView text, bool monthFirst, TDateTime& date);
// The same on raw statement text (decoded as the readers decode text).
bool ParseStatementDate(QByteArrayView text, bool monthFirst, TDateTime& date);

// The date made of day, month and year texts, each an integer or counted as 0;
// a two-character year above 0 takes its century as above. False when invalid.
bool DateFromParts(QStringView dayText, QStringView monthText, QStringView yearText, TDateTime& date);
// The same on ASCII text.
bool DateFromParts(QByteArrayView dayText, QByteArrayView monthText, QByteArrayView yearText, TDateTime& date);

// The decimal separator amounts are read with: the user's region.
class TAmountFormat {
 public:
  TAmountFormat();  // from the default locale
  explicit TAmountFormat(const QString& decimalSeparator) : decimalSeparator_(decimalSeparator) {}
  const QString& DecimalSeparator() const { return decimalSeparator_; }

 private:
  QString decimalSeparator_;
};

// Sets inflow, outflow and typeid of a statement line from an amount text: a
// positive amount is income, zero or below an expense. A text that is no
// number (thousands separators included), or whose magnitude reaches
// kAmountLimit (base/amount_text.h), leaves both amounts 0 and typeid 0.
// The first "." counts as the decimal separator in regions that use another.
void ParseStatementAmount(QStringView text, TTransaction& line);
void ParseStatementAmount(QStringView text, TTransaction& line, const TAmountFormat& format);
void ParseStatementAmount(QByteArrayView text, TTransaction& line, const TAmountFormat& format);

// "first: second" (or whichever is not empty), preceded by "Ch:" and the check
// number and a blank when there is a check number.
QString ComposeStatementNotes(const QString& first, const QString& second, const QString& checkNumber);
// The same on raw statement text.
QString ComposeStatementNotes(QByteArrayView first, QByteArrayView second, QByteArrayView checkNumber);

// The date order texts of the import window.
inline const QString kDateOrderMonthFirst = QStringLiteral("MM/DD/YYYY");
inline const QString kDateOrderDayFirst = QStringLiteral("DD/MM/YYYY");
// Month first unless the order is day first.
inline bool IsMonthFirst(const QString& dateOrder) { return dateOrder != kDateOrderDayFirst; }
