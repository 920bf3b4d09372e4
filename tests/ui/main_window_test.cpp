// The main window shell: the period the calendar sets, the refresh pass,
// the File menu of budget files, and what the window keeps in the settings.
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPieSeries>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "import/gui/form_import_transactions.h"
#include "store/jet_engine.h"
#include "ui/activity_calendar.h"
#include "ui/category_combo.h"
#include "ui/file_box.h"
#include "ui/quick_add_panel.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/side_bar.h"
#include "tests/support/budget_fixture.h"

namespace {

// Fixture over BudgetFixture: it seeds five one-unit expense rows, four in May 2024 (the 3rd, two
// on the 15th, the 20th) and one on 15 June, then builds the window over dm; `today` pins the date
// to 10 May 2024 for every test.
class MainWindowTest : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    // Notes "b" and "c" share the 15th; the tests expect "b" to become current when the calendar
    // moves to that day.
    for (const auto& [day, notes] : {std::pair{3, "a"}, {15, "b"}, {15, "c"}, {20, "d"}}) AddTransaction(EncodeDate(2024, 5, day), notes);
    AddTransaction(EncodeDate(2024, 6, 15), "june");
    // The window is built after the inserts, so it opens on rows that already exist.
    window = std::make_unique<TfmMain>(*dm);
  }
  void TearDown() override {
    // The window goes first, before the fixture tears down the data module it was built over.
    window.reset();
    BudgetFixture::TearDown();
  }
  // Each row has an outflow of 1, so May's expenses come to 4.00 before any test adds its own
  // rows; the side bar and chart tests count on that sum.
  int AddTransaction(TDateTime date, const char* notes) {
    TTransaction t;
    t.tdate = date;
    t.typeid_ = kKindExpense;
    t.outflow = 1;
    t.notes = QString::fromUtf8(notes);
    return dm->InsertTransaction(&t);
  }
  void AddCategoryNamed(const QString& name) {
    TCategory category;
    category.name = name;
    category.typeid_ = kKindExpense;
    dm->InsertCategory(&category);
  }
  // Gives an empty string at Eof, so a step with no current row cannot match a real note.
  QString CurrentNotes() const { return dm->tmTransactions.Eof() ? QString() : dm->tmTransactions.Current().notes; }

  // Declared before `window`, so the pinned date exists before the window is made and outlives it.
  FixedToday today{QDate(2024, 5, 10)};
  std::unique_ptr<TfmMain> window;
};

TEST_F(MainWindowTest, CalendarSetsThePeriod) {
  // Each step gives an action, a day and month in 2024, the expected DayMode, the expected period,
  // and the notes of the expected current row; PeriodEnd is exclusive, so May ends at 1 June and a
  // day ends at the next day.
  struct Step { const char* action; int day; int month; bool dayMode; TDateTime start, end; const char* current; };
  const Step steps[] = {
      {"click", 15, 5, false, EncodeDate(2024, 5, 1), EncodeDate(2024, 6, 1), "b"},     // the list moves to the day
      {"click", 11, 5, false, EncodeDate(2024, 5, 1), EncodeDate(2024, 6, 1), "b"},     // no row that day: stays
      {"double", 15, 5, true, EncodeDate(2024, 5, 15), EncodeDate(2024, 5, 16), "b"},   // the day alone
      {"click", 20, 5, true, EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 21), "d"},    // day mode follows clicks
      {"double", 20, 5, false, EncodeDate(2024, 5, 1), EncodeDate(2024, 6, 1), "d"},    // back to the month
      {"double", 3, 5, true, EncodeDate(2024, 5, 3), EncodeDate(2024, 5, 4), "a"},
      {"click", 15, 6, false, EncodeDate(2024, 6, 1), EncodeDate(2024, 7, 1), "june"},  // another month ends day mode
      {"goto", 20, 5, false, EncodeDate(2024, 5, 1), EncodeDate(2024, 6, 1), "d"},
  };
  // Steps run in order and each starts from the state the previous one left, so reordering the
  // table changes what is expected.
  for (const Step& s : steps) {
    const TDateTime date = EncodeDate(2024, s.month, s.day);
    const QString action = QString::fromUtf8(s.action);
    if (action == QLatin1String("click")) window->SetCalendarDate(date);
    else if (action == QLatin1String("goto")) window->GoToMonthOf(date);
    else {
      window->SetCalendarDate(date);
      window->mcActivityCalendarDblClick();
    }
    SCOPED_TRACE(std::string(s.action) + " " + std::to_string(s.month) + "/" + std::to_string(s.day));
    EXPECT_EQ(window->DayMode, s.dayMode);
    EXPECT_EQ(dm->PeriodStart, s.start);
    EXPECT_EQ(dm->PeriodEnd, s.end);
    EXPECT_EQ(CurrentNotes(), QString::fromUtf8(s.current));
  }
  // After the final "goto" to May, MonthLastDay holds 31 May inclusive, unlike PeriodEnd, which
  // holds 1 June.
  EXPECT_EQ(window->MonthFirstDay, EncodeDate(2024, 5, 1));
  EXPECT_EQ(window->MonthLastDay, EncodeDate(2024, 5, 31));
}

// The first click moves from May to June, so its double click only shows the month: no day mode,
// arrow cursor; a second click inside June followed by a double click does enter day mode, with
// the hand cursor.
TEST_F(MainWindowTest, DoubleClickAfterAMonthChangeOnlyShowsTheMonth) {
  window->SetCalendarDate(EncodeDate(2024, 6, 15));
  window->mcActivityCalendarDblClick();
  EXPECT_FALSE(window->DayMode);
  EXPECT_EQ(dm->PeriodStart, EncodeDate(2024, 6, 1));
  EXPECT_EQ(window->SideBar()->mcActivityCalendar->cursor().shape(), Qt::ArrowCursor);
  window->SetCalendarDate(EncodeDate(2024, 6, 15));  // a double click within the month: its click first
  window->mcActivityCalendarDblClick();
  EXPECT_TRUE(window->DayMode);
  EXPECT_EQ(window->SideBar()->mcActivityCalendar->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, RefreshRunsOnlyTheStepsOfTheShownPage) {
  // Each case gives the page shown, whether the refresh is forced, and the stale bits expected to
  // remain afterwards.
  struct Case { int page; bool forced; int left; } cases[] = {
      {kPageTransactions, false, rpCategories | rpOverview},
      {kPageTransactions, true, rpOverview},
      {kPageCategories, false, rpTransactions | rpOverview},
      {kPageOverview, false, rpTransactions | rpCategories},
      {kPageRecurring, true, rpOverview},
  };
  for (const Case& c : cases) {
    window->ShowPage(c.page);
    // Clears whatever the previous case left stale, so only this case's MarkStale decides the
    // flags.
    window->RefreshStale(true);  // start from a clean slate on this page
    // On the Transactions page, Now runs only rpTransactions and leaves rpCategories|rpOverview;
    // NowForced also runs the categories step, leaving only rpOverview.
    window->MarkStale(rpAll, c.forced ? TRefresh::NowForced : TRefresh::Now);
    // The two totals flags are never lowered.
    EXPECT_EQ(window->StaleFlags(), c.left | rpActualTotals | rpExpectedTotals) << c.page << ' ' << c.forced;
  }
  // Showing a page runs what it still lacks.
  window->ShowPage(kPageTransactions);
  // Later only raises the bit; it is the page switch below that runs the step.
  window->MarkStale(rpCategories, TRefresh::Later);
  window->ShowPage(kPageCategories);
  EXPECT_FALSE(window->StaleFlags() & rpCategories);
  // On the Categories page the quick-add stack still shows the transaction entry; the Recurring
  // page swaps it for the schedule entry.
  EXPECT_EQ(window->SideBar()->pcAdd->currentWidget(), window->SideBar()->tsAddTransaction);
  window->ShowPage(kPageRecurring);
  EXPECT_EQ(window->SideBar()->pcAdd->currentWidget(), window->SideBar()->tsAddSchedule);
}

TEST_F(MainWindowTest, FileMenuListsRegisteredFiles) {
  // Open-file items are told apart from the menu's other actions by their data value being above
  // 1000.
  auto openItems = [&](QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
      if (a->data().toInt() > 1000) texts << a->text();
    return texts;
  };
  // With one file the menu lists none, with three they sit inline right after "Open Manager...",
  // and with four they move into the mnOpenFile submenu at that position.
  for (int count : {1, 3, 4}) {
    // The list is cleared each round so counts do not pile up across rounds.
    dm->BudgetFiles.Clear();
    for (int i = 0; i < count; ++i)
      dm->BudgetFiles.AddObject(QString::number(i), new TBudgetFile{scratch.Path(QStringLiteral("f%1.tvnf").arg(i)), QStringLiteral("Budget %1").arg(i)});
    // Rebuilds the File menu from BudgetFiles, as opening it would.
    window->File1Click();
    QMenu* file = window->FileMenu();
    QMenu* sub = file->findChild<QMenu*>(QStringLiteral("mnOpenFile"));
    SCOPED_TRACE(count);
    if (count == 1) {
      EXPECT_TRUE(openItems(file).isEmpty());
      EXPECT_EQ(sub, nullptr);
    } else if (count == 3) {
      EXPECT_EQ(openItems(file), QStringList({QStringLiteral("Open Budget 0"), QStringLiteral("Open Budget 1"), QStringLiteral("Open Budget 2")}));
      EXPECT_EQ(file->actions().at(1)->text(), QStringLiteral("Open Budget 0"));  // right below "Open Manager..."
      EXPECT_EQ(sub, nullptr);
    } else {
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(file->actions().at(1), sub->menuAction());
      EXPECT_EQ(openItems(sub).size(), 4);
      // Each item's tooltip carries the full path of its file.
      EXPECT_EQ(sub->actions().at(3)->toolTip(), scratch.Path(QStringLiteral("f3.tvnf")));
    }
  }
  EXPECT_FALSE(window->FileMenu()->findChild<QAction*>(QStringLiteral("Connect1"))->isVisible());
}

TEST_F(MainWindowTest, SwitchingFilesFromTheMenuReloadsTheWindow) {
  // A fresh budget file with no rows, so switching to it shows a record count of 0.
  const QString other = MakeBudgetFile(scratch.Path(QStringLiteral("other.tvnf")));
  dm->BudgetFiles.AddObject(QStringLiteral("Home"), new TBudgetFile{file, QStringLiteral("Home")});
  dm->BudgetFiles.AddObject(QStringLiteral("Other"), new TBudgetFile{other, QStringLiteral("Other")});
  window->OpenFileItemClick(1);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tallyvane - Other"));
  EXPECT_EQ(dm->tmTransactions.RecordCount(), 0);
  window->OpenFileItemClick(0);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tallyvane - Home"));
  EXPECT_EQ(dm->PeriodStart, StartOfMonth(window->CalendarDate()));
  // Back on Home, only the four May rows are loaded: the period starts at the calendar's month, so
  // the June row is left out.
  EXPECT_EQ(dm->tmTransactions.RecordCount(), 4);
}

TEST_F(MainWindowTest, AFailedSwitchLeavesNoCategoryOfThePreviousFileInTheQuickAddList) {
  AddCategoryNamed(QStringLiteral("Home only"));
  window->ReloadCategoryCombo();
  // A file that opens but cannot be reconciled: its categories are a view.
  const QString broken = MakeBudgetFile(scratch.Path(QStringLiteral("broken.tvnf")));
  {
    // Scoped so the connection ends before the window opens the same file.
    jet::Connection connection;
    connection.OpenFile(broken, {});
    connection.Execute(QStringLiteral("DROP TABLE categories"));
    connection.Execute(QStringLiteral("CREATE VIEW categories AS SELECT 1 AS catid"));
  }
  dm->BudgetFiles.AddObject(QStringLiteral("Home"), new TBudgetFile{file, QStringLiteral("Home")});
  dm->BudgetFiles.AddObject(QStringLiteral("Broken"), new TBudgetFile{broken, QStringLiteral("Broken")});
  // The switch throws, and the checks below look at what the quick-add list was left with.
  EXPECT_ANY_THROW(window->OpenFileItemClick(1));
  TCategoryCombo* list = window->QuickAdd()->cbCategory;
  const TUniStringList<TCategory>* shown = dm->CategoryList(list->Tag);
  // The combo must hold exactly the categories of the list its Tag picks, or be empty when there
  // is no list, so "Home only" cannot linger.
  ASSERT_EQ(list->count(), shown ? shown->Count() : 0);
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->CategoryIdAt(i), shown->Objects(i)->catid);
}

TEST_F(MainWindowTest, SettingsAreReadAtCreationAndWrittenAtClose) {
  // Defaults with no settings at all.
  EXPECT_EQ(window->TransactionsPage()->grTransactions->AlternateRowColor(), 13434828);
  EXPECT_FALSE(window->SideBar()->paHelp->isHidden());
  window->show();
  window->TransactionsPage()->grTransactions->SetAlternateRowColor(0x112233);
  window->CategoriesPage()->grCategories->SetAlternateRowColor(0x445566);
  // The help panel's close button writes HideHelpPanel at once, before the window itself closes.
  QTest::mouseClick(window->SideBar()->sbClose, Qt::LeftButton);
  EXPECT_EQ(dm->Settings().ReadInteger(QStringLiteral("fmMain\\HideHelpPanel")), 1);
  // Closing writes the window's settings; the new window below reads them when it is created.
  window->close();
  window = std::make_unique<TfmMain>(*dm);
  EXPECT_EQ(window->TransactionsPage()->grTransactions->AlternateRowColor(), 0x112233);
  // The Categories grid's color is not kept: it comes back as the default.
  EXPECT_EQ(window->CategoriesPage()->grCategories->AlternateRowColor(), 13434828);  // not kept
  EXPECT_TRUE(window->SideBar()->paHelp->isHidden());
  // The Categories page was never shown: no sizes of a layout that never happened.
  EXPECT_EQ(dm->Settings().ReadInteger(QStringLiteral("fmMain\\Chart1_Width"), -1), -1);
}

TEST_F(MainWindowTest, TypingIntoAListStartsItsSearch) {
  window->show();
  window->activateWindow();
  // Key clicks only reach the grid and search box while the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TDataGrid* grid = window->TransactionsPage()->grTransactions;
  grid->setFocus();
  // A letter typed on the grid moves focus to the search box and ends up at the end of its text.
  QTest::keyClick(grid, Qt::Key_A);
  EXPECT_TRUE(window->TransactionsPage()->edSearchTransactions->hasFocus());
  EXPECT_TRUE(window->TransactionsPage()->edSearchTransactions->text().endsWith(QLatin1Char('a')));
  window->ShowPage(kPageOverview);
  // The Overview page has no search, so Ctrl+F leaves the page as it is.
  QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(window->CurrentPage(), kPageOverview);
  window->ShowPage(kPageRecurring);
  QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(window->RecurringPage()->edSearchSchedule->hasFocus());
}

TEST_F(MainWindowTest, FirstActivationSelectsTodayOrTheLastRow) {
  // Today (10 May) has no row: the last row of the month is selected.
  window->FormActivate();
  EXPECT_EQ(CurrentNotes(), QStringLiteral("d"));
  EXPECT_FALSE(window->FirstActivationPending());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, SideBarShowsTheMonthsTotalsAndExports) {
  TTransaction salary;
  salary.tdate = EncodeDate(2024, 5, 2);
  salary.typeid_ = kKindIncome;
  salary.inflow = 1234.5;
  dm->InsertTransaction(&salary);
  window->SetCalendarDate(EncodeDate(2024, 5, 2));
  window->MarkStale(rpAll, TRefresh::Now);
  EXPECT_EQ(window->SideBar()->laIncome->text(), QStringLiteral("1,234.50"));
  // Income 1,234.50 less the fixture's four 1.00 expenses gives a net of 1,230.50.
  EXPECT_EQ(window->SideBar()->laExpenses->text(), QStringLiteral("4.00"));
  EXPECT_EQ(window->SideBar()->laNetIncome->text(), QStringLiteral("1,230.50"));
  // The running total is added up in the background; the side bar shows it once that ends.
  while (dm->RunningSumsBuilding()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(window->SideBar()->laRunningTotal->text(), QStringLiteral("1,230.50"));

  const QString exported = scratch.Path(QStringLiteral("export.csv"));
  QString proposed;
  // The dialog is answered by a handler that records the proposed name and returns the scratch
  // path; the previous handler is put back right after the export.
  const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
    proposed = request.fileName;
    return exported;
  });
  window->ExporttoCSV1Click();
  SetFileDialogHandler(previous);
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("budget transactions 2024 May.csv"))) << proposed.toStdString();
  QFile f(exported);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Five May rows: the four fixture rows plus the salary, each ending in CRLF after the header.
  EXPECT_EQ(f.readAll().count("\r\n"), 1 + 5);  // the header and the month's rows
}


// Import from the menu and from the Transactions page's button: the chosen
// statement is stored on "Proceed" and its last line becomes the list's
// current row, in its month.
TEST_F(MainWindowTest, ImportShowsTheLastStoredLine) {
  QAction* command = window->findChild<QAction*>(QStringLiteral("ImportfromaBankStatement1"));
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());
  EXPECT_TRUE(window->TransactionsPage()->sbImport->isEnabled());
  QFile statement(scratch.Path(QStringLiteral("s.ofx")));
  ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
  // Two July 2024 lines; the second, "IMPORTED LAST", is the one expected to be current once they
  // are stored.
  statement.write("<OFX>\n<STMTRS><ACCTID>1\n"
                  "<STMTTRN><DTPOSTED>20240702<TRNAMT>-5.00<FITID>A<NAME>FIRST</STMTTRN>\n"
                  "<STMTTRN><DTPOSTED>20240703<TRNAMT>-6.00<FITID>B<NAME>IMPORTED LAST</STMTTRN>\n");
  statement.close();
  const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest&) { return statement.fileName(); });
  // Clicks Proceed only once the predicate holds, that is, when the dialog has a file name and is
  // no longer loading; it is set up before the trigger because the checks right after the trigger
  // expect the import to be finished.
  WhenDialogShows([](QWidget* dialog) { qobject_cast<TfmImportTransactions*>(dialog)->btProceed->click(); },
                  [](QWidget* dialog) {
                    auto* import = qobject_cast<TfmImportTransactions*>(dialog);
                    return import && !import->edFileName->Text().isEmpty() && !import->Loading();
                  });
  const QString countAll = QStringLiteral("select count(*) from transactions");
  // The count before the import, to compare against after undoing.
  const int before = dm->QueryValue(countAll).toInt();
  command->trigger();
  SetFileDialogHandler(previous);
  EXPECT_EQ(CurrentNotes(), QStringLiteral("IMPORTED LAST"));
  // The calendar moves to July, the month of the last imported line.
  EXPECT_EQ(ValueToDate(window->CalendarDate()).month(), 7);

  // The import is one step of the Edit menu.
  QAction* undo = window->findChild<QAction*>(QStringLiteral("mnUndo"));
  ASSERT_NE(undo, nullptr);
  // Both statement lines form a single undo step, named with their count.
  EXPECT_EQ(undo->text(), QStringLiteral("Undo Import 2 Transactions"));
  undo->trigger();
  EXPECT_EQ(dm->QueryValue(countAll).toInt(), before);
}
}  // namespace

namespace {

// The Overview page draws its charts when it is shown; the pie follows its
// buttons; the Categories page's history follows the summary's current row.
TEST_F(MainWindowTest, ChartsAreDrawnWhereTheyAreShown) {
  TCategory food;
  food.name = QStringLiteral("Food");
  food.typeid_ = kKindExpense;
  // `backcolor` is set to clWindow.
  food.backcolor = clWindow;
  const int catid = dm->InsertCategory(&food);
  TTransaction spent;
  spent.tdate = EncodeDate(2024, 5, 2);
  spent.typeid_ = kKindExpense;
  spent.outflow = 40;
  spent.catid = catid;
  dm->InsertTransaction(&spent);
  window->SetCalendarDate(EncodeDate(2024, 5, 2));
  auto* totals = window->findChild<QChartView*>(QStringLiteral("TotalsChartView"));
  auto* pie = window->findChild<QChartView*>(QStringLiteral("ExpensesChartView"));
  auto* history = window->findChild<QChartView*>(QStringLiteral("Chart1View"));
  ASSERT_TRUE(totals && pie && history);
  // The Overview page has not been shown yet, so its chart has no series.
  EXPECT_TRUE(totals->chart()->series().isEmpty());  // not drawn while its page is hidden

  window->ShowPage(kPageOverview);
  ASSERT_EQ(totals->chart()->series().size(), 3);  // the bars and two lines
  auto* bars = qobject_cast<QBarSeries*>(totals->chart()->series().first());
  ASSERT_TRUE(bars);
  // The second bar set holds expenses, and index 11 is May, the last of twelve months: 40 plus the
  // fixture's 4 gives 44.
  EXPECT_EQ(bars->barSets().at(1)->at(11), 44);  // May's expenses (with the fixture's 4.00), the last of twelve months
  ASSERT_EQ(pie->chart()->series().size(), 1);
  EXPECT_EQ(qobject_cast<QPieSeries*>(pie->chart()->series().first())->count(), 2);
  // Choosing Year to date unchecks Current month.
  window->findChild<QToolButton*>(QStringLiteral("sbYearToDate"))->click();
  EXPECT_FALSE(window->findChild<QToolButton*>(QStringLiteral("sbCurrentMonth"))->isChecked());

  window->ShowPage(kPageCategories);
  // Moving the summary's current row to Food redraws its history chart.
  dm->LocateCategory(catid);
  ASSERT_EQ(history->chart()->series().size(), 1);
  auto* line = qobject_cast<QLineSeries*>(history->chart()->series().first());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->count(), 6);
  // Six points; the last holds May's 40, drawn as a positive value.
  EXPECT_EQ(line->at(5).y(), 40);  // spending upwards
}

// On the Categories page the quick-add list follows the summary's current row
// when the row's type is the entry's kind; on another page, or for a row of
// the other type, it keeps its category.
TEST_F(MainWindowTest, QuickAddListFollowsTheSummaryRowOfItsKind) {
  auto addCategory = [&](const char* name, int type) {
    TCategory category;
    category.name = QString::fromUtf8(name);
    category.typeid_ = type;
    return dm->InsertCategory(&category);
  };
  const int food = addCategory("Food", kKindExpense);
  const int fuel = addCategory("Fuel", kKindExpense);
  const int salary = addCategory("Salary", kKindIncome);
  window->ReloadCategoryCombo();
  TCategoryCombo* list = window->QuickAdd()->cbCategory;
  auto shownCategory = [&] { return list->CategoryIdAt(list->currentIndex()); };
  // The combo's category before any summary row is located.
  const int before = shownCategory();

  window->SetCalendarDate(EncodeDate(2024, 5, 2));
  // The Transactions page is still shown, so locating a row leaves the combo unchanged.
  dm->LocateCategory(food);  // the Transactions page is shown
  EXPECT_EQ(shownCategory(), before);
  window->ShowPage(kPageCategories);
  dm->LocateCategory(fuel);
  EXPECT_EQ(shownCategory(), fuel);
  dm->LocateCategory(salary);  // an income row, an expense entry
  // Salary is an income row while the entry is an expense, so the combo keeps Fuel.
  EXPECT_EQ(shownCategory(), fuel);
  // Turns the entry into an inflow; from then on only income rows are followed, so Food is ignored
  // and Salary is taken.
  window->QuickAdd()->rbInFlow->click();
  dm->LocateCategory(food);
  dm->LocateCategory(salary);
  EXPECT_EQ(shownCategory(), salary);
}

}  // namespace
