/*
 * Turns rows of the recurring list's query into typed rows, then derives from them the texts and
 * cell colours the list shows. A row is read through a callback that gives a field by name, so
 * reading the current row and reading a row by position share one mapping. The text and colour
 * helpers take that row, and several of them go through Timing() so they apply the recurrence
 * rules to the same values. ScheduleCellColors applies its colour rules in a fixed order, and a
 * later rule overrides what an earlier one set.
 */
#include "recurring/schedule_list.h"

#include <QLocale>

#include "store/jet_engine.h"

namespace {

// A null field stays empty, so a missing date differs from date value 0; any other value is read
// as a number.
std::optional<TDateTime> DateOrNone(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  return value.toDouble();
}

QString DateText(TDateTime value) {
  // A value that gives no valid date shows as empty text, not as a locale string.
  const QDate date = ValueToDate(value);
  return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// Grid field names are compared without case, so "Hold" matches "hold".
bool IsField(const QString& field, const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

}  // namespace

const QList<TScheduleListField>& ScheduleListFields() {
  // Built on the first call and shared afterwards; atid, catid and hold have empty labels because
  // they get no column caption.
  static const QList<TScheduleListField> fields{
      {QStringLiteral("atid"), {}, 0},
      {QStringLiteral("typeid"), QStringLiteral("Type"), 0},
      {QStringLiteral("name"), QStringLiteral("Category"), 31},
      {QStringLiteral("stype"), QStringLiteral("Schedule"), 0},
      {QStringLiteral("tnext"), QStringLiteral("Next Date"), 0},
      {QStringLiteral("tend"), QStringLiteral("End Date"), 0},
      {QStringLiteral("notes"), QStringLiteral("Notes"), 200},
      {QStringLiteral("inflow"), QStringLiteral("In"), 0},
      {QStringLiteral("outflow"), QStringLiteral("Out"), 0},
      {QStringLiteral("catid"), {}, 0},
      {QStringLiteral("hold"), {}, 0},
  };
  return fields;
}

// A null next date becomes 0 in the timing, and any hold above 0 counts as held.
TScheduleTiming TScheduleListRow::Timing() const { return {stype, tnext.value_or(0), tend, hold > 0}; }

// Each field is asked for once by name; a null number converts to 0 and a null string to empty.
TScheduleListRow ScheduleListRowFrom(const std::function<QVariant(const QString& field)>& field) {
  TScheduleListRow row;
  row.atid = field(QStringLiteral("atid")).toInt();
  row.typeid_ = field(QStringLiteral("typeid")).toInt();
  row.name = field(QStringLiteral("name")).toString();
  row.stype = field(QStringLiteral("stype")).toInt();
  row.tnext = DateOrNone(field(QStringLiteral("tnext")));
  row.tend = DateOrNone(field(QStringLiteral("tend")));
  row.notes = field(QStringLiteral("notes")).toString();
  row.inflow = field(QStringLiteral("inflow")).toDouble();
  row.outflow = field(QStringLiteral("outflow")).toDouble();
  row.catid = field(QStringLiteral("catid")).toInt();
  row.hold = field(QStringLiteral("hold")).toInt();
  return row;
}

TScheduleListRow ReadScheduleListRow(jet::Dataset& dataset) {
  // The lambda holds the dataset by reference, so it is used only during this call.
  return ScheduleListRowFrom([&dataset](const QString& field) { return dataset.Field(field); });
}

TScheduleListRow ReadScheduleListRow(jet::Dataset& dataset, int row) {
  // FieldAt reads the given position without moving the current row, which lets a caller walk
  // every row while the list stays where it is.
  return ScheduleListRowFrom([&dataset, row](const QString& field) { return dataset.FieldAt(row, field); });
}

QString ScheduleKindText(int typeid_) {
  switch (typeid_) {
    case kKindExpense: return QStringLiteral("Expense");
    case kKindIncome: return QStringLiteral("Income");
    default: return {};
  }
}

QString ScheduleTypeText(const TScheduleListRow& row, const QStringList& names) {
  // A row without a positive key shows no schedule type.
  if (row.atid <= 0) return {};
  const int index = ScheduleTypeToIndex(row.stype);
  // A stype that ScheduleTypeToIndex does not know shows its raw number, so a stype of 7 would
  // show as "Type #7".
  if (index < 0) return QStringLiteral("Type #") + QString::number(row.stype);
  // A known index past the end of the supplied names gives empty text instead of reading out of
  // range.
  return index < names.size() ? names[index] : QString();
}

bool ShowsNextDate(const TScheduleListRow& row) {
  return row.tnext && !IsRandomItem(row.stype) && !IsEndedItem(row.Timing());
}

QString ScheduleNextDateText(const TScheduleListRow& row) { return ShowsNextDate(row) ? DateText(*row.tnext) : QString(); }

QString ScheduleEndDateText(const TScheduleListRow& row) { return row.tend ? DateText(*row.tend) : QString(); }

// The list draws a check mark in the Hold column of a held item.
QString ScheduleHoldText(const TScheduleListRow& row) { return row.hold > 0 ? QString(QChar(0x221A)) : QString(); }

QString RecurringPageCaption(int waitingCount) {
  // The ampersand marks the mnemonic letter; 0 gives "Rec&urring" and 3 gives "Rec&urring (3)".
  if (waitingCount == 0) return QStringLiteral("Rec&urring");
  return QStringLiteral("Rec&urring (") + QString::number(waitingCount) + QStringLiteral(")");
}

TCellColors ScheduleCellColors(const TScheduleListRow& row, const QString& field, bool highlighted,
                               TDateTime monthFirstDay, TDateTime monthLastDay, TDateTime now) {
  TCellColors colors;
  const TScheduleTiming timing = row.Timing();
  const bool random = IsRandomItem(row.stype);
  const bool ended = IsEndedItem(timing);
  // In an unhighlighted row every cell gets the waiting colour; in a highlighted row only the Hold
  // cell keeps it, so the selection stays visible.
  if (IsWaitingItem(timing, now) && (!highlighted || IsField(field, "hold"))) {
    colors.background = kWaitingColor;
    colors.font = clWindowText;
  }
  // Runs after the waiting step, so an ended, unhighlighted item gets the grey font even when it
  // is waiting.
  if (ended && !random && !highlighted) colors.font = clGrayText;

  // The amounts of an occurrence in the calendar's month; painted last, so
  // they win over the waiting colour.
  const bool inflowCell = IsField(field, "inflow");
  if ((inflowCell || IsField(field, "outflow")) && !random && !ended) {
    const double amount = inflowCell ? row.inflow : row.outflow;
    // A null next date becomes 0. Both sides are cut to whole days, so an occurrence later in the
    // month's last day still counts as inside the month.
    const TDateTime next = WholeDay(row.tnext.value_or(0));
    // For example, an expense with outflow 50 whose next date falls inside the calendar month gets
    // the yellow background in its Out cell, while its In cell, with inflow 0, keeps the earlier
    // colours.
    if (amount != 0 && next >= WholeDay(monthFirstDay) && next <= WholeDay(monthLastDay)) {
      colors.background = row.typeid_ == kKindExpense ? kExpenseInMonthColor : kIncomeInMonthColor;
      colors.font = clWindowText;
    }
  }
  return colors;
}
