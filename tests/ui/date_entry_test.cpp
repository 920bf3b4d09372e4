// Dates typed into the date fields and the calendar driven from the keyboard.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/budget_fixture.h"
#include "ui/activity_calendar.h"
#include "ui/entry_forms.h"
#include "ui/main.h"
#include "ui/side_bar.h"

namespace {

// A date field between two other fields, in a shown window.
struct DateForm {
  // Declared first so that it exists before the member initialisers below pass its address, and it
  // deletes the two line edits it parents when the form goes away.
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  QDateEdit* date = DatePicker(&window);
  // Members are created in the order they are declared, so the focus chain runs before, date,
  // after, and Tab from before is expected to land in the date field.
  QLineEdit* after = new QLineEdit(&window);
  DateForm() {
    auto* layout = new QVBoxLayout(&window);
    // The casts give the initializer list a single element type, so the three fields can be added
    // in one loop in their on-screen order.
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(date), static_cast<QWidget*>(after)}) layout->addWidget(w);
    window.show();
    // QTest key clicks reach the focus widget only when its window is active, so the constructor
    // waits for activation before any test sends keys.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

// Each case types a two-digit year. With today held at 13 December 2026, "1/5/25" must become
// 2025, "11/28/26" must become 2026 and "2/3/27" must become 2027, so the field has to choose the
// century around today and must not jump to a later section.
TEST(DateEntry, AWholeDateTypedInTheShortFormatStaysInTheField) {
  FixedToday today{QDate(2026, 12, 13)};
  struct Case { const char* locale; const char* typed; QDate expected; };
  const Case cases[] = {
      {"en_US", "11/28/26", QDate(2026, 11, 28)},
      {"en_US", "1/5/25", QDate(2025, 1, 5)},
      {"en_US", "12/31/25", QDate(2025, 12, 31)},
      {"en_US", "2/3/27", QDate(2027, 2, 3)},
      {"de_DE", "28.11.26", QDate(2026, 11, 28)},
      {"de_DE", "03.02.27", QDate(2027, 2, 3)},
  };
  for (const Case& c : cases) {
    // The default locale is saved on each pass and put back at its end, so the next case and later
    // tests start from the same default.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    // A new form for each case, so the picker is built under the locale just set and starts from
    // its initial date.
    DateForm form;
    form.before->setFocus();
    QTest::keyClick(form.before, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    // A QDateEdit can hand focus to an inner editor, so either the field itself or one of its
    // children counts as focused.
    ASSERT_TRUE(focused == form.date || form.date->isAncestorOf(focused));
    // The keys go to whatever holds focus after the Tab, which may be the inner editor and not the
    // QDateEdit itself.
    QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(form.date->date(), c.expected);
    // Focus must still be inside the field after the last digit. An empty after box shows that no
    // separator or digit spilled over into the next field.
    EXPECT_TRUE(form.date->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(form.after->text().isEmpty());
    QLocale::setDefault(previous);
  }
}

// Tab and Backtab are expected to leave the field, not step between its month, day and year
// sections, whichever section the cursor is in.
TEST(DateEntry, TabAndShiftTabLeaveTheFieldFromAnySection) {
  DateForm form;
  form.date->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3/"));  // now in the day section
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.after);
  // Backtab from the next field comes back into the date field. A second Backtab from there goes
  // straight to the field before it, even though earlier sections exist.
  QTest::keyClick(form.after, Qt::Key_Backtab);
  EXPECT_TRUE(form.date->isAncestorOf(QApplication::focusWidget()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), form.before);
}

// The fixture supplies dm, whose period the calendar drives.
class CalendarKeysTest : public BudgetFixture {};

TEST_F(CalendarKeysTest, ArrowKeysIntoAnotherMonthMoveThePeriod) {
  // Today is held at 28 May 2024, so one Down key crosses into June and Up comes back into May.
  FixedToday today{QDate(2024, 5, 28)};
  TfmMain window(*dm);
  window.show();
  window.FormActivate();
  window.SetCalendarDate(EncodeDate(2024, 5, 28));
  // The keys go to the table view inside the calendar, since that is the widget that takes focus.
  auto* view = window.findChild<TActivityCalendar*>(QStringLiteral("mcActivityCalendar"))->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Down);  // a week later: 4 June
  // Moving into June shifts the period to a whole month, with the end as the first day of the next
  // month: 1 June to 1 July.
  EXPECT_EQ(window.MonthFirstDay, EncodeDate(2024, 6, 1));
  EXPECT_EQ(dm->PeriodStart, EncodeDate(2024, 6, 1));
  EXPECT_EQ(dm->PeriodEnd, EncodeDate(2024, 7, 1));
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(dm->PeriodStart, EncodeDate(2024, 5, 1));
  // Within the month in day mode the day follows the keys.
  window.SetCalendarDate(EncodeDate(2024, 5, 28));
  // The double-click switches the calendar to day mode, which this assertion checks. There the
  // period is a single day, so Left from 28 May gives a start of 27 May.
  window.mcActivityCalendarDblClick();
  ASSERT_TRUE(window.DayMode);
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(dm->PeriodStart, EncodeDate(2024, 5, 27));
}

}  // namespace
