/*
 * Keeps the table of fifteen recurrence kinds in the order the user's list shows them, and the
 * rules built on that table: names, conversion between code and list position, and the step to the
 * next occurrence. A kind steps by whole days, by whole months, or, for semi-monthly and yearly,
 * by a calendar rule of its own; Random has no step. The state tests read a TScheduleTiming: due
 * compares whole days, while ended and waiting compare the stored values.
 */
#include "recurring/recurrence_rules.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// One row of the kind table: its list name, stored code and step.
struct RecurrenceKind {
  const char* name;
  int stype;
  int days;  // a step of whole days, or 0
  int months;  // a step of whole months, or 0
};

// In list order. Semi-monthly and yearly have steps of their own.
constexpr std::array<RecurrenceKind, kRecurrenceKindCount> kKinds{{
    {"Random", stRandom, 0, 0},
    {"Daily", stDaily, 1, 0},
    {"Weekly", stWeekly, 7, 0},
    {"Bi-Weekly", stBiWeekly, 14, 0},
    {"Semi-Monthly", stSemiMonthly, 0, 0},
    {"Every three weeks", stEveryThreeWeeks, 21, 0},
    {"Every four weeks", stEveryFourWeeks, 28, 0},
    {"Monthly", stMonthly, 0, 1},
    {"Every five weeks", stEveryFiveWeeks, 35, 0},
    {"Every six weeks", stEverySixWeeks, 42, 0},
    {"Yearly", stYearly, 0, 0},
    {"Every two months", stEveryTwoMonths, 0, 2},
    {"Every three months", stEveryThreeMonths, 0, 3},
    {"Every four months", stEveryFourMonths, 0, 4},
    {"Every half-year", stEveryHalfYear, 0, 6},
}};

// The first half of a month has L div 2 days (14 in February, 15 otherwise);
// a day in it steps by that many days, a later day into the next month.
QDate SemiMonthlyStep(const QDate& d) {
  const int length = d.daysInMonth();
  const int half = length / 2;
  // For example, 10 March (31 days, half 15) steps to 25 March, and 14 February steps to 28
  // February.
  if (d.day() <= half) return d.addDays(half);
  const QDate next = QDate(d.year(), d.month(), 1).addMonths(1);
  // For example, 20 March gives 20+15-31, which is 4 April; 16 March gives 0, raised to 1 April.
  // The result is never more than half, so it always fits in the next month.
  return QDate(next.year(), next.month(), std::max(1, d.day() + half - length));
}

// 29 February steps to 28 February when the next year has no 29th.
QDate YearlyStep(const QDate& d) {
  const int year = d.year() + 1;
  // Only 29 February can be cut, since no other month changes length from one year to the next.
  return QDate(year, d.month(), std::min(d.day(), QDate(year, d.month(), 1).daysInMonth()));
}

std::optional<TDateTime> Valid(TDateTime value) {
  // Keeps a stepped date only while it stays within the range IsValidDateValue accepts.
  if (!IsValidDateValue(value)) return std::nullopt;
  return value;
}

}  // namespace

QStringList RecurrenceNames() {
  QStringList names;
  for (const RecurrenceKind& kind : kKinds) names << QString::fromLatin1(kind.name);
  return names;
}

std::optional<TDateTime> NextOccurrence(int stype, TDateTime date) {
  const int index = ScheduleTypeToIndex(stype);
  // Random has a list position but no step, so it is refused here along with unknown codes.
  if (index < 0 || stype == stRandom || !IsValidDateValue(date)) return std::nullopt;
  const RecurrenceKind& kind = kKinds[size_t(index)];
  const TDateTime day = WholeDay(date);
  // For example, Bi-Weekly from day value D gives D + 14.
  if (kind.days > 0) return Valid(day + kind.days);
  if (kind.months > 0) return Valid(AddMonths(kind.months, day));
  const QDate d = ValueToDate(day);
  // Only Semi-Monthly and Yearly reach this point: Random was refused, and every other kind has a
  // day step or a month step.
  const QDate next = stype == stSemiMonthly ? SemiMonthlyStep(d) : YearlyStep(d);
  return Valid(DateToValue(next));
}

TDateTime NextScheduleDate(int stype, TDateTime date) { return NextOccurrence(stype, date).value_or(0); }

int ScheduleDayStep(int stype) {
  const int index = ScheduleTypeToIndex(stype);
  // For example, Weekly gives 7, while Monthly, Semi-Monthly and an unknown code give 0.
  return index < 0 ? 0 : kKinds[size_t(index)].days;
}

int ScheduleIndexToType(int index) {
  // Position 0 is Random, so position 0 and positions out of range all give stRandom.
  if (index < 1 || index >= kRecurrenceKindCount) return stRandom;
  return kKinds[size_t(index)].stype;
}

int ScheduleTypeToIndex(int stype) {
  for (int i = 0; i < kRecurrenceKindCount; ++i)
    if (kKinds[size_t(i)].stype == stype) return i;
  return -1;
}

QString ScheduleTypeName(const QStringList& names, int stype) {
  const int index = ScheduleTypeToIndex(stype);
  // For example, code 20 gives "#20".
  if (index < 0) return QStringLiteral("#") + QString::number(stype);
  return index < names.size() ? names[index] : QString();
}

TDateTime EndDayOrNever(const QVariant& tend) {
  // Infinity lies after every finite date, so a missing end date never stops an item.
  return tend.isNull() ? std::numeric_limits<TDateTime>::infinity() : WholeDay(tend.toDouble());
}

bool IsRandomItem(int stype) { return stype == stRandom; }

// An unset end date never ends an item; an end equal to tnext does not end it either.
bool IsEndedItem(const TScheduleTiming& item) { return item.tend && *item.tend < item.tnext; }

bool IsDueItem(const TScheduleTiming& item, TDateTime today) {
  // Only here are both sides cut to whole days, so an item whose next date falls later today is
  // already due.
  return !IsRandomItem(item.stype) && WholeDay(item.tnext) <= WholeDay(today) && !IsEndedItem(item);
}

bool IsWaitingItem(const TScheduleTiming& item, TDateTime now) {
  // Raw values: a next date later today whose time is still ahead is not waiting yet.
  return item.hold && !IsRandomItem(item.stype) && item.tnext < now && !IsEndedItem(item);
}
