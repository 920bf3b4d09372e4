// The fifteen recurrence kinds of a recurring item, the step from one
// occurrence to the next, and the states an item is in (random, ended, due,
// held, waiting). Pure rules: no data module, no widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "base/utils.h"

// The stored recurrence codes (the schedule table's stype). The list order the
// user sees differs; see RecurrenceNames().
enum : int {
  stDaily = 0,
  stWeekly = 1,
  stBiWeekly = 2,
  stSemiMonthly = 3,
  stMonthly = 4,
  stYearly = 5,
  stRandom = 6,
  stEveryTwoMonths = 7,
  stEveryThreeMonths = 8,
  stEveryFourMonths = 9,
  stEveryHalfYear = 10,
  stEveryFourWeeks = 11,
  stEveryThreeWeeks = 12,
  stEveryFiveWeeks = 13,
  stEverySixWeeks = 14,
};
constexpr int kRecurrenceKindCount = 15;

// The fifteen names in list order (the editor's drop-down list).
QStringList RecurrenceNames();

// The date of the occurrence after date for the code, as a whole day (the time
// of day is dropped first); none for "Random", for a code outside 0 to 14 and
// for a date, or a result, outside the calendar the program handles.
std::optional<TDateTime> NextOccurrence(int stype, TDateTime date);
// The same with 0 for "no next date".
TDateTime NextScheduleDate(int stype, TDateTime date);

// Days between two occurrences of a day-based kind; 0 for the other kinds.
int ScheduleDayStep(int stype);

// List position -> code; positions outside 1 to 14 give "Random".
int ScheduleIndexToType(int index);
// Code -> list position, or -1 for a code outside 0 to 14.
int ScheduleTypeToIndex(int stype);
// The name at the code's list position in names; empty when names is shorter,
// "#" and the code for a code without a position.
QString ScheduleTypeName(const QStringList& names, int stype);

// The whole day of a stored end date; a null one (no end date) lies after
// every date.
TDateTime EndDayOrNever(const QVariant& tend);

// What an item's state follows from, as stored; tend is empty when null.
struct TScheduleTiming {
  int stype = stRandom;
  TDateTime tnext = 0;
  std::optional<TDateTime> tend;
  bool hold = false;
};

bool IsRandomItem(int stype);
// The end date lies before the next date (stored values compared).
bool IsEndedItem(const TScheduleTiming& item);
// Not random, not ended, and the next date's day is on or before today.
bool IsDueItem(const TScheduleTiming& item, TDateTime today);
// Held and due, as the recurring list and its page caption judge it: the
// stored next date lies before the given moment.
bool IsWaitingItem(const TScheduleTiming& item, TDateTime now);
