// The recurring list's data: the query quSchedule runs, its fields, one row
// as the list reads it, the texts it shows and the colours it paints. The
// list view only paints what these give.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "recurring/recurrence_rules.h"
#include "store/business_model.h"

namespace jet {
class Dataset;
}

inline const QString kScheduleListSql =
    QStringLiteral("select s.*, c.name from schedule s left join categories c on c.catid=s.catid");

struct TScheduleListField {
  QString name;
  QString label;  // empty for fields without a column caption
  int size = 0;  // characters, for the text fields
};
// The fields of quSchedule in their order.
const QList<TScheduleListField>& ScheduleListFields();

// One row of quSchedule. Null dates stay empty.
struct TScheduleListRow {
  int atid = 0;
  int typeid_ = 0;
  QString name;  // the category's name
  int stype = 0;
  std::optional<TDateTime> tnext;
  std::optional<TDateTime> tend;
  QString notes;
  double inflow = 0;
  double outflow = 0;
  int catid = 0;
  int hold = 0;

  TScheduleTiming Timing() const;
};
// A row read through `field`, which gives a field's value by its name.
TScheduleListRow ScheduleListRowFrom(const std::function<QVariant(const QString& field)>& field);
// The dataset's current row, or the row at a position (in view order) without
// moving the current row.
TScheduleListRow ReadScheduleListRow(jet::Dataset& dataset);
TScheduleListRow ReadScheduleListRow(jet::Dataset& dataset, int row);

// Texts of the list's columns.
QString ScheduleKindText(int typeid_);  // "Expense", "Income" or empty
QString ScheduleTypeText(const TScheduleListRow& row, const QStringList& names);
// The list shows no next date for a random or an ended item (nor for a null one).
bool ShowsNextDate(const TScheduleListRow& row);
QString ScheduleNextDateText(const TScheduleListRow& row);
QString ScheduleEndDateText(const TScheduleListRow& row);
QString ScheduleHoldText(const TScheduleListRow& row);

// The page caption with the number of items waiting for confirmation.
QString RecurringPageCaption(int waitingCount);

// Colours of one cell; an empty value leaves the list's own colour.
struct TCellColors {
  std::optional<TColor> background;
  std::optional<TColor> font;
};
constexpr TColor kWaitingColor = TColor(0x00FF00FF);  // fuchsia
constexpr TColor kExpenseInMonthColor = TColor(0x0000FFFF);  // yellow
constexpr TColor kIncomeInMonthColor = TColor(0x0000FF00);  // lime

// The month bounds are the calendar month's first and last day; now is the
// moment that decides whether a held item waits.
TCellColors ScheduleCellColors(const TScheduleListRow& row, const QString& field, bool highlighted,
                               TDateTime monthFirstDay, TDateTime monthLastDay, TDateTime now);
