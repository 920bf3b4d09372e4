#include "ui/activity_calendar.h"

#include <QTableView>
#include <QTimer>

TActivityCalendar::TActivityCalendar(QWidget* parent) : QCalendarWidget(parent) {
  setObjectName(QStringLiteral("mcActivityCalendar"));
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setGridVisible(false);
  setSelectedDate(QDate::currentDate());
  // The keyboard changes the selection without a click: report every change
  // by the user once, whether it came from a key, a click or a month button.
  connect(this, &QCalendarWidget::selectionChanged, this, [this] {
    if (quiet_) return;
    selectionReported_ = true;
    QTimer::singleShot(0, this, [this] { selectionReported_ = false; });
    Q_EMIT DateClicked();
  });
  // A click on the date already selected changes nothing but is still a click.
  connect(this, &QCalendarWidget::clicked, this, [this] {
    if (!quiet_ && !selectionReported_) Q_EMIT DateClicked();
  });
  connect(this, &QCalendarWidget::activated, this, [this] {
    if (!quiet_) Q_EMIT DateDoubleClicked();
  });
  connect(this, &QCalendarWidget::currentPageChanged, this, &TActivityCalendar::PageChanged);
}

void TActivityCalendar::SetDateQuietly(const QDate& date) {
  quiet_ = true;
  setSelectedDate(date);
  setCurrentPage(date.year(), date.month());
  quiet_ = false;
}

// Moving to another month moves the selected date along, keeping its day
// where the month has it.
void TActivityCalendar::PageChanged(int year, int month) {
  if (quiet_) return;
  const QDate current = selectedDate();
  if (current.year() == year && current.month() == month) return;
  const QDate first(year, month, 1);
  const QDate moved(year, month, std::min(current.day(), first.daysInMonth()));
  setSelectedDate(moved);  // reported by the selection change
}
