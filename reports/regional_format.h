// Numbers, dates and list separators in the user's regional settings.
//
// Every text here follows QLocale() (the default locale, which the program
// leaves at the system's and tests pin), never QLocale::system() directly.
#pragma once

#include <QString>

#include "base/utils.h"

// The display formats the program uses.
inline const QString kMoneyListFormat = QStringLiteral(",0.00;-,0.00; ");  // lists: zero shows blank
inline const QString kMoneyPanelFormat = QStringLiteral(",0.00");  // side panel
inline const QString kMoneySignedFormat = QStringLiteral(",0.00;-,0.00");  // day summary
inline const QString kMoneyHintFormat = QStringLiteral(",0.00;(,0.00)");  // negatives in parentheses
inline const QString kCountFormat = QStringLiteral("0;-0; ");

// Formats a number with a picture of up to three sections (positive;negative;zero).
// In a section, "0" is a digit that always shows, "#" one that shows when
// needed, "." the decimal separator and a "," anywhere in the digits asks for
// thousands separators; other characters are copied. The negative section
// gets the absolute value; without one, a negative number gets a leading "-".
// A value that rounds to zero at the section's decimals counts as zero.
// Amounts are rounded half away from zero on their four-decimal value, as
// money is stored.
QString FormatFloat(const QString& format, double value);

// The separator between fields of a CSV file: ";" where the decimal separator
// is ",", else ",".
QString ListSeparator();
// The separator between year, month and day of the short date format.
QString DateSeparator();
// A date in the short date format.
QString ShortDateText(TDateTime date);
