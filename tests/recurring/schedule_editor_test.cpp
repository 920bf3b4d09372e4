// The recurring editor: its defaults, the dates that allow Save and Process,
// the zero-amount question, the category memory per type, and what New,
// Edit, Recur, Save and Save and Process store.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <QTest>

#include "recurring/gui/form_schedule.h"
#include "ui/amount_edit.h"
#include "ui/category_combo.h"
#include "ui/data_grid.h"
#include "ui/pages/recurring_page.h"
#include "tests/recurring/recurring_window_fixture.h"

namespace {

// Tests here either construct TfmSchedule directly on the window's data module or open it from the
// recurring page; in the second case each WhenShown callback is set up before the call that opens
// the dialog and then acts on that dialog.
class ScheduleEditorTest : public RecurringWindowFixture {
 protected:
  // qobject_cast returns null when the dialog shown is not a TfmSchedule.
  static TfmSchedule* Editor(QDialog* dialog) { return qobject_cast<TfmSchedule*>(dialog); }
  static QDate Day(int y, int m, int d) { return QDate(y, m, d); }
  // The SQL is built by concatenation, so field must be a bare column name; for example
  // ItemField(7, "notes") runs "select notes from schedule where atid=7".
  QVariant ItemField(int atid, const char* field) {
    return Value(QStringLiteral("select ") + QLatin1String(field) + QStringLiteral(" from schedule where atid=") + QString::number(atid));
  }
  // The tests take the item with the largest atid as the one just stored; on an empty table the
  // query gives null, which toInt() turns into 0.
  int LastAtid() { return Value(QStringLiteral("select max(atid) from schedule")).toInt(); }
};

// A new item opens on the day the editor treats as today (15 March 2024 in these expectations), as
// an outflow in Unknown with a zero Daily amount, no end date and no hold; Save and Process starts
// enabled and default because that start is not in the future.
TEST_F(ScheduleEditorTest, NewItemShowsTheDefaults) {
  WhenShown(QStringLiteral("fmSchedule"), [](QDialog* dialog) {
    TfmSchedule* form = Editor(dialog);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Recurring Transaction"));
    EXPECT_EQ(form->edDate->date(), Day(2024, 3, 15));
    EXPECT_TRUE(form->rbOutFlow->isChecked());
    EXPECT_EQ(form->cbCategory->currentText(), QStringLiteral("Unknown"));
    EXPECT_EQ(form->edAmount->Reading().value, 0.0);
    EXPECT_EQ(form->cbScheduleType->currentText(), QStringLiteral("Daily"));
    EXPECT_FALSE(form->ckEndDate->isChecked());
    // isVisibleTo checks visibility relative to the dialog, so it holds even while the dialog
    // itself is not on screen.
    EXPECT_FALSE(form->edDateEnd->isVisibleTo(form));
    EXPECT_FALSE(form->ckScheduleHold->isChecked());
    EXPECT_TRUE(form->btSaveAndProcess->isEnabled());
    EXPECT_TRUE(form->btSaveAndProcess->isDefault());
    // These fifteen entries are every recurrence type the editor lets the user pick.
    EXPECT_EQ(form->cbScheduleType->count(), 15);
    Click(dialog, "btCancel");
  });
  // Opens the editor through the page, where the callback above cancels it.
  Window().RecurringPage()->sbAddNewScheduleClick();
  EXPECT_EQ(ScheduleCount(), 0);  // cancelled: nothing stored
}

// Save and Process is allowed only while the start is on or before today and, with an end date
// ticked, the end is not before the start; whenever it is refused, Save becomes the default button
// instead.
TEST_F(ScheduleEditorTest, SaveAndProcessNeedsAStartUpToTodayAndNotAfterTheEnd) {
  TfmSchedule form(Window().Dm(), &Window(), Window().CategoryAdder());
  TSchedule item;
  form.ShowItem(item);
  // The steps act on one form in turn, so each expectation depends on all the earlier steps;
  // "start on the end" passes only because the end is still 14 March from the step before it.
  struct Step { const char* what; std::function<void()> act; bool processable; };
  // The last step runs both actions before the check: a start of 15 March against an end of 14
  // March would be refused on its own, and unticking the end date removes that limit.
  const Step steps[] = {
      {"start tomorrow", [&] { form.edDate->setDate(Day(2024, 3, 16)); }, false},
      {"Today", [&] { form.SpeedButton1->click(); }, true},
      {"end date ticked", [&] { form.ckEndDate->click(); }, true},
      {"end before start", [&] { form.edDateEnd->setDate(Day(2024, 3, 14)); }, false},
      {"start on the end", [&] { form.edDate->setDate(Day(2024, 3, 14)); }, true},
      {"end date unticked", [&] { form.edDate->setDate(Day(2024, 3, 15)); form.ckEndDate->click(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(form.btSaveAndProcess->isEnabled(), step.processable);
    // In every step the two buttons swap the default role, so exactly one of them answers Enter.
    EXPECT_EQ(form.btSaveAndProcess->isDefault(), step.processable);
    EXPECT_EQ(form.btSave->isDefault(), !step.processable);
  }
}

// Ticking the end date replaces a future end with today (1 June becomes 15 March) but keeps a past
// one such as 1 January, and it shows the end date field.
TEST_F(ScheduleEditorTest, TickingTheEndDateNeverStartsInTheFuture) {
  TfmSchedule form(Window().Dm(), &Window(), Window().CategoryAdder());
  TSchedule item;
  form.ShowItem(item);
  // The date is set while the box is unticked, so the tick itself is what changes it.
  form.edDateEnd->setDate(Day(2024, 6, 1));
  form.ckEndDate->click();
  EXPECT_EQ(form.edDateEnd->date(), Day(2024, 3, 15));
  EXPECT_TRUE(form.edDateEnd->isVisibleTo(&form));
  // Unticking first lets the next tick apply the same rule again.
  form.ckEndDate->click();
  form.edDateEnd->setDate(Day(2024, 1, 1));
  form.ckEndDate->click();
  EXPECT_EQ(form.edDateEnd->date(), Day(2024, 1, 1));  // a past date stays
}

// A zero amount raises a Yes/No warning whose default is the second button, No; No keeps the
// editor open with its input, and Yes goes on and closes it.
TEST_F(ScheduleEditorTest, ZeroAmountAsksBeforeEitherSave) {
  // The scripted boxes record each text, caption and flag set, and they reply with the answer last
  // set, so Answer is called before each click.
  ScriptedMessageBoxes boxes;
  TfmSchedule form(Window().Dm(), &Window(), Window().CategoryAdder());
  TSchedule item;
  form.ShowItem(item);
  // show() is needed so that isVisible() can tell whether the click closed the form.
  form.show();
  form.edNotes->setPlainText(QStringLiteral("gym"));
  boxes.Answer(mb::IdNo);
  form.btSave->click();
  EXPECT_TRUE(form.isVisible());  // No keeps the editor open with its values
  EXPECT_EQ(form.edNotes->toPlainText(), QStringLiteral("gym"));
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_EQ(boxes.Texts()[0], QStringLiteral("The recurring amount was not set. Continue?"));
  EXPECT_EQ(boxes.Captions()[0], QStringLiteral("Recurring Transaction"));
  EXPECT_EQ(boxes.Flags()[0], mb::YesNo | mb::IconWarning | mb::DefButton2);
  boxes.Answer(mb::IdYes);
  form.btSaveAndProcess->click();
  EXPECT_FALSE(form.isVisible());
  // Save and Process closes with mrYes and plain Save with mrOk, which lets the caller tell the
  // two apart.
  EXPECT_EQ(form.result(), mrYes);

  // A second editor built from the same empty item; setting the amount text is enough to skip the
  // question.
  TfmSchedule priced(Window().Dm(), &Window(), Window().CategoryAdder());
  priced.ShowItem(item);
  priced.show();
  priced.edAmount->setText(QStringLiteral("12.50"));
  priced.btSave->click();
  EXPECT_EQ(priced.result(), mrOk);
  // Still two boxes, the No and the Yes from the first editor; this save added none.
  EXPECT_EQ(boxes.Texts().size(), 2);  // a set amount asks nothing
}

// The category is remembered per kind: the first switch to In shows Unknown, and after that each
// switch restores the entry last picked there (Groceries for Out, Salary for In).
TEST_F(ScheduleEditorTest, EachTypeComesBackWithTheCategoryLeftThere) {
  AddCategory(QStringLiteral("Groceries"), kKindExpense);
  AddCategory(QStringLiteral("Rent"), kKindExpense);
  AddCategory(QStringLiteral("Salary"), kKindIncome);
  // The cache is rebuilt after the inserts so that the new categories reach the combo.
  dm->RebuildCategoryCache();
  TfmSchedule form(Window().Dm(), &Window(), Window().CategoryAdder());
  TSchedule item;
  form.ShowItem(item);
  form.cbCategory->setCurrentText(QStringLiteral("Groceries"));
  form.rbInFlow->click();
  EXPECT_EQ(form.cbCategory->currentText(), QStringLiteral("Unknown"));
  form.cbCategory->setCurrentText(QStringLiteral("Salary"));
  form.rbOutFlow->click();
  EXPECT_EQ(form.cbCategory->currentText(), QStringLiteral("Groceries"));
  form.rbInFlow->click();
  EXPECT_EQ(form.cbCategory->currentText(), QStringLiteral("Salary"));
  // "Add new..." stays the last entry, which the next test picks through count() - 1.
  EXPECT_EQ(form.cbCategory->itemText(form.cbCategory->count() - 1), QStringLiteral("Add new..."));
}

// "Add new..." opens the category editor for the type shown: a new category
// is selected at once, a cancelled one leaves the entry chosen before.
TEST_F(ScheduleEditorTest, AddNewCategorySelectsTheNewOneOrGoesBack) {
  AddCategory(QStringLiteral("Groceries"), kKindExpense);
  dm->RebuildCategoryCache();
  TfmSchedule form(Window().Dm(), &Window(), Window().CategoryAdder());
  TSchedule item;
  form.ShowItem(item);
  form.cbCategory->setCurrentText(QStringLiteral("Groceries"));
  // Mimics a user: the drop-down handler runs, the last entry is chosen, and the select handler
  // gets its index.
  auto chooseAddNew = [&form] {
    form.cbCategoryDropDown();
    const int addNew = form.cbCategory->count() - 1;
    form.cbCategory->setCurrentIndex(addNew);
    form.cbCategorySelect(addNew);
  };
  // Cancelling the category editor must bring back Groceries, the entry chosen before.
  WhenShown(QStringLiteral("fmCategory"), [](QDialog* dialog) { Click(dialog, "btCancel"); });
  chooseAddNew();
  EXPECT_EQ(form.cbCategory->currentText(), QStringLiteral("Groceries"));

  WhenShown(QStringLiteral("fmCategory"), [](QDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Pharmacy"));
    Click(dialog, "btOk");
  });
  chooseAddNew();
  EXPECT_EQ(form.cbCategory->currentText(), QStringLiteral("Pharmacy"));
  const int pharmacy = form.cbCategory->CategoryIdAt(form.cbCategory->currentIndex());
  // The new category takes the kind the editor shows, which is expense because Out is the default.
  EXPECT_EQ(dm->CategoryType(ckAll, pharmacy), kKindExpense);
}

// Opening shows every stored field, and Save writes back to the same atid: there is still one
// item, the edited notes are stored, the other fields are unchanged and no transaction is booked.
TEST_F(ScheduleEditorTest, EditShowsTheStoredItemAndSavesItBack) {
  const int salary = AddCategory(QStringLiteral("Salary"), kKindIncome);
  dm->RebuildCategoryCache();
  // An inflow with a zero outflow and the income kind is what the editor shows as In.
  const int atid = AddItem({.stype = stWeekly, .tnext = D(2024, 3, 1), .tend = D(2024, 9, 30), .hold = true, .typeid_ = kKindIncome,
                            .inflow = 1200.5, .outflow = 0, .catid = salary, .notes = QStringLiteral("pay")});
  // Called only for its effect, so that the window exists before an item is selected in its list.
  Window();
  SelectItem(atid);
  WhenShown(QStringLiteral("fmSchedule"), [](QDialog* dialog) {
    TfmSchedule* form = Editor(dialog);
    EXPECT_TRUE(form->rbInFlow->isChecked());
    EXPECT_EQ(form->edDate->date(), Day(2024, 3, 1));
    EXPECT_TRUE(form->ckEndDate->isChecked());
    EXPECT_EQ(form->edDateEnd->date(), Day(2024, 9, 30));
    EXPECT_EQ(form->cbScheduleType->currentText(), QStringLiteral("Weekly"));
    EXPECT_EQ(form->cbCategory->currentText(), QStringLiteral("Salary"));
    EXPECT_EQ(form->edAmount->Reading().value, 1200.5);
    EXPECT_EQ(form->edNotes->toPlainText(), QStringLiteral("pay"));
    EXPECT_TRUE(form->ckScheduleHold->isChecked());
    form->edNotes->setPlainText(QStringLiteral("monthly pay"));
    Click(dialog, "btSave");
  });
  Window().RecurringPage()->sbEditScheduleClick();
  EXPECT_EQ(ScheduleCount(), 1);
  EXPECT_EQ(ItemField(atid, "notes").toString(), QStringLiteral("monthly pay"));
  EXPECT_EQ(ItemField(atid, "inflow").toDouble(), 1200.5);
  EXPECT_EQ(ItemField(atid, "outflow").toDouble(), 0);
  EXPECT_EQ(ItemField(atid, "catid").toInt(), salary);
  EXPECT_EQ(ItemField(atid, "stype").toInt(), stWeekly);
  EXPECT_EQ(ItemField(atid, "hold").toInt(), 1);
  // tend is stored as a day number; DateToIso turns it back into text for the comparison.
  EXPECT_EQ(DateToIso(ItemField(atid, "tend").toDouble()), QStringLiteral("2024-09-30"));
  EXPECT_EQ(TransactionCount(), 0);
}

// A recurrence code the editor does not list opens as Monthly, and saving stores Monthly's code
// over it.
TEST_F(ScheduleEditorTest, UnknownRecurrenceCodeOpensAsMonthlyAndIsSavedAsMonthly) {
  // The row goes in through raw SQL because the editor offers no unlisted code.
  const int atid = InsertRaw(QStringLiteral("#2024-03-20#, null, 20, 0, 10, 0"));
  // The window is activated, put on the recurring page and exposed so that the grid's rows have
  // real screen positions for the mouse.
  Window().FormActivate();
  Window().ShowPage(kPageRecurring);
  Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  WhenShown(QStringLiteral("fmSchedule"), [](QDialog* dialog) {
    EXPECT_EQ(Editor(dialog)->cbScheduleType->currentText(), QStringLiteral("Monthly"));
    Click(dialog, "btSave");
  });
  TDataGrid* grid = Window().RecurringPage()->grSchedule;  // a double click on the item's row edits it
  // The centre of row 0, column 1, is the point clicked.
  const QPoint row = grid->visualRect(grid->model()->index(0, 1)).center();
  // The single click selects the row first, and the double click then opens the editor on it.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);
  EXPECT_EQ(ItemField(atid, "stype").toInt(), stMonthly);
}

// Recur makes a Random item of the current transaction; a refund becomes an
// expense item with the refund's amount.
TEST_F(ScheduleEditorTest, RecurStartsARandomItemFromTheTransaction) {
  const int groceries = AddCategory(QStringLiteral("Groceries"), kKindExpense);
  dm->RebuildCategoryCache();
  struct Case { int kind; double inflow, outflow; };
  for (const Case& c : {Case{kKindExpense, 0, 25}, Case{kKindRefund, 25, 0}}) {
    SCOPED_TRACE(c.kind);
    TTransaction t;
    t.tdate = D(2024, 3, 12), t.typeid_ = c.kind, t.inflow = c.inflow, t.outflow = c.outflow, t.catid = groceries;
    t.notes = QStringLiteral("market");
    dm->InsertTransaction(&t);
    // A forced refresh followed by locating the new tid makes it the current transaction that
    // Recur copies.
    Window().MarkStale(rpTransactions, TRefresh::NowForced);
    ASSERT_TRUE(dm->tmTransactions.LocateTid(t.tid));
    WhenShown(QStringLiteral("fmSchedule"), [](QDialog* dialog) {
      TfmSchedule* form = Editor(dialog);
      EXPECT_EQ(form->cbScheduleType->currentText(), QStringLiteral("Random"));
      EXPECT_EQ(form->edDate->date(), Day(2024, 3, 15));
      EXPECT_TRUE(form->rbOutFlow->isChecked());
      EXPECT_EQ(form->cbCategory->currentText(), QStringLiteral("Groceries"));
      EXPECT_EQ(form->edAmount->Reading().value, 25.0);
      EXPECT_EQ(form->edNotes->toPlainText(), QStringLiteral("market"));
      EXPECT_FALSE(form->ckEndDate->isChecked());
      EXPECT_FALSE(form->ckScheduleHold->isChecked());
      Click(dialog, "btSave");
    });
    if (c.kind == kKindExpense) Window().RecurringPage()->sbMakeRecurringClick();
    else Window().findChild<QAction*>(QStringLiteral("mnMakeRecurring"))->trigger();  // the list's pop-up menu
    const int atid = LastAtid();
    EXPECT_EQ(ItemField(atid, "stype").toInt(), stRandom);
    // The refund's inflow of 25 is stored as an expense item with an outflow of 25.
    EXPECT_EQ(ItemField(atid, "typeid").toInt(), kKindExpense);
    EXPECT_EQ(ItemField(atid, "outflow").toDouble(), 25);
    EXPECT_EQ(ItemField(atid, "inflow").toDouble(), 0);
    EXPECT_EQ(ItemField(atid, "catid").toInt(), groceries);
  }
  EXPECT_EQ(dm->quSchedule().AsInteger(QStringLiteral("atid")), LastAtid());  // the list shows the new item
}

// Save and Process of a new unheld monthly item starting on 5 December
// offers the four occurrences up to today; Cancel still keeps the item.
TEST_F(ScheduleEditorTest, SaveAndProcessOffersEveryOccurrenceUpToToday) {
  // Two runs on the same file: Button2 declines the approval and Button1 accepts it; both keep the
  // item, but only acceptance books the occurrences, moves the next date one month past the last
  // one booked, and switches to the transactions page.
  for (const bool proceed : {false, true}) {
    SCOPED_TRACE(proceed);
    WhenShown(QStringLiteral("fmSchedule"), [](QDialog* dialog) {
      TfmSchedule* form = Editor(dialog);
      form->edDate->setDate(Day(2023, 12, 5));
      form->cbScheduleType->setCurrentText(QStringLiteral("Monthly"));
      form->edAmount->setText(QStringLiteral("40"));
      Click(dialog, "btSaveAndProcess");
    });
    // Declared inside the loop, so each run collects its own list.
    QStringList offered;
    WhenShown(QStringLiteral("fmApproveTransactions"), [&offered, proceed](QDialog* dialog) {
      auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("lvApprove"));
      // Column 1 of the approval list holds the occurrence dates in short M/d/yy form.
      for (int row = 0; row < list->rowCount(); ++row) offered << list->item(row, 1)->text();
      Click(dialog, proceed ? "Button1" : "Button2");
    });
    Window().ShowPage(kPageRecurring);
    Window().RecurringPage()->sbAddNewScheduleClick();
    // Monthly from 5 December up to 15 March gives 5 Dec, 5 Jan, 5 Feb and 5 Mar; 5 April is after
    // today and is not offered.
    EXPECT_EQ(offered, QStringList({QStringLiteral("12/5/23"), QStringLiteral("1/5/24"), QStringLiteral("2/5/24"), QStringLiteral("3/5/24")}));
    const int atid = LastAtid();
    EXPECT_EQ(NextDate(atid), proceed ? QStringLiteral("2024-04-05") : QStringLiteral("2023-12-05"));
    EXPECT_EQ(Window().CurrentPage(), proceed ? kPageTransactions : kPageRecurring);
  }
  // Each run stores one item, but only the accepted run books the four transactions.
  EXPECT_EQ(ScheduleCount(), 2);
  EXPECT_EQ(TransactionDates(), QStringList({QStringLiteral("2023-12-05"), QStringLiteral("2024-01-05"), QStringLiteral("2024-02-05"),
                                             QStringLiteral("2024-03-05")}));
  // The transaction booked last, the one with the highest tid, ends up current.
  EXPECT_EQ(CurrentTid(), Value(QStringLiteral("select max(tid) from transactions")).toInt());
}

// A held item books its first occurrence at once and moves on; a Random item
// books one transaction dated as the editor's start date and stays as it is.
TEST_F(ScheduleEditorTest, SaveAndProcessBooksHeldAndRandomItemsAtOnce) {
  struct Case { const char* schedule; bool hold; QDate start; const char* booked; const char* next; };
  const Case cases[] = {
      {"Monthly", true, Day(2024, 2, 10), "2024-02-10", "2024-03-10"},
      {"Random", false, Day(2024, 1, 20), "2024-01-20", "2024-01-20"},
  };
  // Neither case opens an approval list: a held Monthly item from 10 February books 10 February
  // and moves on to 10 March, and a Random item from 20 January books 20 January and keeps its
  // next date.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schedule);
    WhenShown(QStringLiteral("fmSchedule"), [c](QDialog* dialog) {
      TfmSchedule* form = Editor(dialog);
      form->cbScheduleType->setCurrentText(QString::fromLatin1(c.schedule));
      form->edDate->setDate(c.start);
      form->ckScheduleHold->setChecked(c.hold);
      form->edAmount->setText(QStringLiteral("15"));
      Click(dialog, "btSaveAndProcess");
    });
    Window().ShowPage(kPageRecurring);
    Window().RecurringPage()->sbAddNewScheduleClick();
    const int atid = LastAtid();
    EXPECT_EQ(NextDate(atid), QString::fromLatin1(c.next));
    // The newest tid is the booking, and its atid links it back to the item.
    const int tid = Value(QStringLiteral("select max(tid) from transactions")).toInt();
    EXPECT_EQ(DateToIso(Value(QStringLiteral("select tdate from transactions where tid=") + QString::number(tid)).toDouble()),
              QString::fromLatin1(c.booked));
    EXPECT_EQ(Value(QStringLiteral("select atid from transactions where tid=") + QString::number(tid)).toInt(), atid);
    EXPECT_EQ(Window().CurrentPage(), kPageTransactions);
    // The key is year * 100 + month, for example 2024 * 100 + 2 = 202402 for the held case.
    EXPECT_EQ(Window().MonthKey, c.start.year() * 100 + c.start.month());  // the calendar went to the booking's month
    EXPECT_EQ(CurrentTid(), tid);
  }
}

// An item that cannot be stored books nothing: a held one would otherwise be
// booked again later, and an unheld one has no id to offer occurrences for.
TEST_F(ScheduleEditorTest, SaveAndProcessBooksNothingWhenTheItemIsNotStored) {
  AddItem({.tnext = D(2024, 3, 1)});  // due: offered if the approval ran for every item
  Window();
  // The trigger makes every insert into schedule fail, so both saves fail while the first item
  // stays in place.
  dm->dbConnection.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON schedule BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  for (const bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    WhenShown(QStringLiteral("fmSchedule"), [hold](QDialog* dialog) {
      TfmSchedule* form = Editor(dialog);
      form->edDate->setDate(Day(2024, 3, 1));
      form->cbScheduleType->setCurrentText(QStringLiteral("Monthly"));
      form->ckScheduleHold->setChecked(hold);
      form->edAmount->SetValue(15);
      Click(dialog, "btSaveAndProcess");
    });
    Window().RecurringPage()->sbAddNewScheduleClick();
    EXPECT_EQ(ScheduleCount(), 1);
    // Even the first, already-due item gets no booking, which shows the approval never ran over
    // all items.
    EXPECT_EQ(TransactionCount(), 0);
  }
}

}  // namespace
