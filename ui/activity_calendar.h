// The month calendar of the side bar. A click selects a day, the arrows move
// the month (and with it the selected date), a double click toggles between
// the month and a single day.
#pragma once

#include <QCalendarWidget>

class TActivityCalendar : public QCalendarWidget {
  Q_OBJECT
 public:
  explicit TActivityCalendar(QWidget* parent = nullptr);
  // Sets the date without reporting it as the user's click.
  void SetDateQuietly(const QDate& date);
  bool MonthChangedMark = false;

 Q_SIGNALS:
  void DateClicked();  // the user changed the date: a day or a month button
  void DateDoubleClicked();

 private:
  void PageChanged(int year, int month);
  bool quiet_ = false;
  bool selectionReported_ = false;  // until the event loop runs again
};
