// The transactions window: one category's month or year from the Categories
// page, and the search in every month from the Transactions page; editing and
// deleting there reach the main window.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "reports/regional_format.h"
#include "tests/ui/entry_fixture.h"
#include "ui/data_grid.h"
#include "ui/form_view_transactions.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/search_box.h"
#include "ui/transaction.h"
#include "ui/category_combo.h"

namespace {

// What the window showed before it was closed.
struct Seen {
  QString caption;
  QList<int> tids;  // in list order
  int currentTid = 0;
};

// Look reads the window's title, the tid of every grid row in row order and the tid at the grid's
// cursor row. Run calls it after the action and just before Close, so a Seen shows the window as
// the action left it.
Seen Look(TfmTransactionView* view) {
  Seen seen;
  seen.caption = view->windowTitle();
  TGridModel* model = view->grTransactionsView->GridModel();
  // Row order is the order the window lists the rows, so tests can compare with ordered lists such
  // as {mar1, mar31}.
  for (int row = 0; row < model->rowCount(); ++row) seen.tids << model->FieldValue(row, QStringLiteral("tid")).toInt();
  seen.currentTid = model->FieldValue(model->CursorRow(), QStringLiteral("tid")).toInt();
  return seen;
}

class TransactionViewTest : public EntryFixture {
 protected:
  // Six groceries rows fall on the edges around March 2024: 31 Dec, 1 Jan, 10 Feb, 1 and 31 Mar, 1
  // Apr. One rent row falls in March. With the calendar on 15 March, the month window must take
  // exactly 1 to 31 March. The year window must take 1 January to 31 March, leaving out both
  // December 2023 and April.
  void SetUp() override {
    EntryFixture::SetUp();
    dec = Add(groceries, EncodeDate(2023, 12, 31), "december");
    jan = Add(groceries, EncodeDate(2024, 1, 1), "january");
    feb = Add(groceries, EncodeDate(2024, 2, 10), "february");
    mar1 = Add(groceries, EncodeDate(2024, 3, 1), "first of march");
    mar31 = Add(groceries, EncodeDate(2024, 3, 31), "last of march");
    apr = Add(groceries, EncodeDate(2024, 4, 1), "april");
    rentMar = Add(rent, EncodeDate(2024, 3, 5), "march rent");
    window->SetCalendarDate(EncodeDate(2024, 3, 15));
    window->ShowPage(kPageCategories);
    // The forced refresh comes after the rows and the calendar date are in place, so the
    // Categories page is loaded with them before any test locates a category.
    window->MarkStale(rpAll, TRefresh::NowForced);
  }
  // Inserts an expense with the given category, date, notes and outflow (10 unless given). Tests
  // keep InsertTransaction's result as the row's tid and compare it with the window's tids.
  int Add(int catid, TDateTime date, const char* notes, double amount = 10) {
    TTransaction t;
    t.tdate = date;
    t.typeid_ = kKindExpense;
    t.catid = catid;
    t.outflow = amount;
    t.notes = QString::fromUtf8(notes);
    return dm->InsertTransaction(&t);
  }
  // Opens a window with the command and runs the action in it before closing it.
  Seen Run(const std::function<void()>& command, const std::function<void(TfmTransactionView*)>& action = {}) {
    Seen seen;
    bool shown = false;
    WhenDialogShows([&](QWidget* dialog) {
      auto* view = qobject_cast<TfmTransactionView*>(dialog);
      // A fatal assertion leaves only this lambda. shown stays false, so the EXPECT_TRUE(shown)
      // after the command fails as well.
      ASSERT_NE(view, nullptr);
      shown = true;
      if (action) action(view);
      seen = Look(view);
      QTest::mouseClick(view->btClose, Qt::LeftButton);
    });
    command();
    EXPECT_TRUE(shown);
    return seen;
  }
  // The Transactions page's search box, with the text typed into it.
  QLineEdit* SearchTransactionsPage(const QString& text) {
    window->ShowPage(kPageTransactions);
    QLineEdit* box = window->TransactionsPage()->edSearchTransactions;
    SearchBoxEnter(box);
    box->setText(text);
    return box;
  }
  Seen RunMonth(int catid, const std::function<void(TfmTransactionView*)>& action = {}) {
    // The month button acts on the category that dm is located on, so the category must be located
    // before the click.
    dm->LocateCategory(catid);
    return Run([this] { QTest::mouseClick(window->CategoriesPage()->sbShowTransactionsThisMonth, Qt::LeftButton); }, action);
  }
  // Edits the window's current row in the transaction editor.
  static void EditCurrent(TfmTransactionView* view, const std::function<void(TfmTransaction*)>& change) {
    WhenDialogShowsOver(view, [change](QWidget* dialog) {
      auto* editor = qobject_cast<TfmTransaction*>(dialog);
      ASSERT_NE(editor, nullptr);
      change(editor);
      QTest::mouseClick(editor->btSave, Qt::LeftButton);
    });
    QTest::mouseClick(view->btTransactionEdit, Qt::LeftButton);
  }
  // findText returns -1 for a name not in the list, and setCurrentIndex(-1) leaves the combo with
  // no selection.
  static void ChooseCategory(TfmTransaction* editor, const char* name) {
    editor->cbCategory->setCurrentIndex(editor->cbCategory->findText(QLatin1String(name)));
  }
  // Builds the title the window is expected to show. For Groceries over March 2024 this gives
  // "Groceries", two spaces, "from ", the short date of 1 March, " to ", and the short date of 31
  // March.
  static QString Caption(const char* name, TDateTime first, TDateTime last) {
    return QLatin1String(name) + QStringLiteral("  from ") + ShortDateText(first) + QStringLiteral(" to ") + ShortDateText(last);
  }

  // Set in SetUp from InsertTransaction, in date order except rentMar.
  int dec = 0, jan = 0, feb = 0, mar1 = 0, mar31 = 0, apr = 0, rentMar = 0;
};

TEST_F(TransactionViewTest, MonthAndYearListTheCategoryFromTheFirstDayToTheLastIncludedWithTheLatestSelected) {
  // The month is March, so feb, apr and rentMar (another category) are left out. The cursor rests
  // on the latest row, mar31.
  const Seen month = RunMonth(groceries);
  EXPECT_EQ(month.caption, Caption("Groceries", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)));
  EXPECT_EQ(month.tids, (QList<int>{mar1, mar31}));
  EXPECT_EQ(month.currentTid, mar31);

  dm->LocateCategory(groceries);
  const Seen year = Run([this] { QTest::mouseClick(window->CategoriesPage()->sbShowTransactionsThisYear, Qt::LeftButton); });
  // The year ends at the calendar month's last day, 31 March, not 31 December. This is why apr is
  // not listed.
  EXPECT_EQ(year.caption, Caption("Groceries", EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)));
  EXPECT_EQ(year.tids, (QList<int>{jan, feb, mar1, mar31}));
  EXPECT_EQ(year.currentTid, mar31);
}

TEST_F(TransactionViewTest, TheSummarysAmountColumnsAndPopUpEntriesOpenTheMonthOrTheYear) {
  TDataGrid* summary = window->CategoriesPage()->grCategories;
  TGridModel* model = summary->GridModel();
  auto doubleClick = [&](const char* field) {
    dm->LocateCategory(groceries);
    Q_EMIT summary->doubleClicked(model->index(model->CursorRow(), model->ColumnOfField(QLatin1String(field))));
  };
  // A double click on the year-to-date column opens the year (4 rows, January to March). A double
  // click on the outflow column opens the month (2 rows). The pop-up entry found by its object
  // name opens the year as well.
  EXPECT_EQ(Run([&] { doubleClick("YTDNet"); }).tids.size(), 4);
  EXPECT_EQ(Run([&] { doubleClick("outflow"); }).tids.size(), 2);
  auto* yearItem = window->findChild<QAction*>(QStringLiteral("mnShowAllThisYear"));
  ASSERT_NE(yearItem, nullptr);
  dm->LocateCategory(groceries);
  EXPECT_EQ(Run([&] { yearItem->trigger(); }).tids.size(), 4);
}

TEST_F(TransactionViewTest, TheRowWithoutACategoryListsNullAndZeroIds) {
  // The catid 0 row is stored through Add. The second row then has its catid set to NULL directly
  // in the database, and a forced refresh lets the Categories page show the result. One "Undefined
  // Category" row must list both.
  const int zero = Add(0, EncodeDate(2024, 3, 7), "no category");
  const int null = Add(0, EncodeDate(2024, 3, 8), "null category");
  dm->dbConnection.Execute(QStringLiteral("update transactions set catid=null where tid=%1").arg(null));
  window->MarkStale(rpAll, TRefresh::NowForced);
  // Walks quCategories to the row whose catid is 0. The click handler is then called directly, so
  // it acts on that current row.
  dm->quCategories.First();
  while (!dm->quCategories.Eof() && dm->quCategories.AsInteger(QStringLiteral("catid")) != 0) dm->quCategories.Next();
  ASSERT_FALSE(dm->quCategories.Eof());
  const Seen seen = Run([this] { window->CategoriesPage()->sbShowTransactionsThisMonthClick(); });
  EXPECT_EQ(seen.caption, Caption("Undefined Category", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)));
  // The rows are in date order: 7 March before 8 March.
  EXPECT_EQ(seen.tids, (QList<int>{zero, null}));
}

TEST_F(TransactionViewTest, DeletingTheOnlyRowEmptiesTheListAndTheMainWindowFollows) {
  window->ShowPage(kPageTransactions);
  // The Transactions page is shown first, so the main window's tmTransactions holds rows whose
  // count must drop by one after the delete.
  const int before = dm->tmTransactions.RecordCount();
  ScriptedMessageBoxes boxes;
  // Answers Yes to the confirmation that the delete asks for.
  boxes.Answer(mb::IdYes);
  dm->LocateCategory(rent);
  // Rent has only rentMar in March, so deleting the current row leaves the window's list empty.
  const Seen seen = RunMonth(rent, [](TfmTransactionView* view) { QTest::mouseClick(view->btTransactionDelete, Qt::LeftButton); });
  EXPECT_TRUE(seen.tids.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("transactions where tid=") + QString::number(rentMar)), 0);
  EXPECT_EQ(dm->tmTransactions.RecordCount(), before - 1);
}

TEST_F(TransactionViewTest, EditingARowOutOfTheCategoryTakesItOffTheList) {
  // mar31 is the current row, being the latest. Once it is moved to Rent it no longer matches the
  // window's category and leaves the list, while the database holds the new catid.
  const Seen seen = RunMonth(groceries, [](TfmTransactionView* view) { EditCurrent(view, [](TfmTransaction* e) { ChooseCategory(e, "Rent"); }); });
  EXPECT_EQ(Stored(QStringLiteral("catid"), mar31).toInt(), rent);
  EXPECT_EQ(seen.tids, QList<int>{mar1});
}

TEST_F(TransactionViewTest, EditingAnEarlierMonthInTheYearWindowMovesTheMainCalendarThere) {
  dm->LocateCategory(groceries);
  const Seen seen = Run([this] { window->CategoriesPage()->sbShowTransactionsThisYearClick(); },
                        [this](TfmTransactionView* view) {
                          // Moves the window's cursor to feb before editing, so the edit is in a
                          // month earlier than the calendar's March.
                          view->grTransactionsView->GridModel()->Locate(QStringLiteral("tid"), feb);
                          EditCurrent(view, [](TfmTransaction* e) { e->edNotes->setPlainText(QStringLiteral("changed")); });
                        });
  // MonthKey gives year times 100 plus month: February 2024 gives 202402. The main calendar
  // follows the edited row, and the window's cursor stays on it.
  EXPECT_EQ(MonthKey(window->CalendarDate()), 202402);
  EXPECT_EQ(seen.currentTid, feb);
  EXPECT_EQ(Stored(QStringLiteral("notes"), feb).toString(), QStringLiteral("changed"));
}

TEST_F(TransactionViewTest, TheWindowsSearchAndTheMainSearchLeaveEachOtherAlone) {
  // The main search is set to "rent" first, so the test can show that the window's own search
  // leaves it alone.
  QLineEdit* mainBox = SearchTransactionsPage(QStringLiteral("rent"));
  const int mainRows = dm->tmTransactions.RecordCount();
  dm->LocateCategory(groceries);
  const Seen seen = RunMonth(groceries, [](TfmTransactionView* view) {
    SearchBoxEnter(view->edSearchTransactions);
    view->edSearchTransactions->setText(QStringLiteral("FIRST"));  // lower-cased as the lists do
  });
  // "FIRST" matches only "first of march".
  EXPECT_EQ(seen.tids, QList<int>{mar1});
  // The main box, dm's stored search text and the main row count are all unchanged after the
  // window closes.
  EXPECT_EQ(mainBox->text(), QStringLiteral("rent"));
  EXPECT_EQ(dm->SearchTexts[ssTransactions], QStringLiteral("rent"));
  EXPECT_EQ(dm->tmTransactions.RecordCount(), mainRows);
}

TEST_F(TransactionViewTest, AnAmountSearchInTheWindowMatchesTheBeginningOfAnAmount) {
  // Only this row has an outflow beginning "12.5"; every other row has 10.
  Add(groceries, EncodeDate(2024, 3, 20), "coffee", 12.5);
  const Seen seen = RunMonth(groceries, [](TfmTransactionView* view) {
    SearchBoxEnter(view->edSearchTransactions);
    view->edSearchTransactions->setText(QStringLiteral("12.5"));
  });
  EXPECT_EQ(seen.tids.size(), 1);
}

TEST_F(TransactionViewTest, TheDeleteKeyInTheListDeletesNothing) {
  // No answer is scripted, so any confirmation box would be recorded in Texts.
  ScriptedMessageBoxes boxes;
  RunMonth(groceries, [](TfmTransactionView* view) {
    view->grTransactionsView->setFocus();
    QTest::keyClick(view->grTransactionsView, Qt::Key_Delete);
  });
  EXPECT_TRUE(boxes.Texts().isEmpty());
  // All seven rows from SetUp remain.
  EXPECT_EQ(Count(QStringLiteral("transactions")), 7);
}

// ------------------------------------------------------------ every month

TEST_F(TransactionViewTest, SearchAllMonthsFindsRowsOfOtherYearsNewestFirst) {
  // "Dentist" is capitalised, yet the lower-case search finds it, and it is years before the
  // calendar's month.
  const int old = Add(rent, EncodeDate(2019, 6, 2), "Dentist bill");
  const int recent = Add(groceries, EncodeDate(2024, 2, 2), "dentist again");
  SearchTransactionsPage(QStringLiteral("dentist"));
  const Seen seen = Run([this] { QTest::mouseClick(window->TransactionsPage()->sbSearchAllMonths, Qt::LeftButton); });
  // Newest first: February 2024 before June 2019.
  EXPECT_EQ(seen.tids, (QList<int>{recent, old}));
  EXPECT_TRUE(seen.caption.contains(QStringLiteral("\"dentist\""))) << seen.caption.toStdString();

  // Typing in the window searches anew; the shortcut opens it as well.
  window->activateWindow();
  // The main window must be active again for the Ctrl+Shift+F shortcut to reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const Seen narrowed = Run([this] { QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier); },
                            [](TfmTransactionView* view) {
                              SearchBoxEnter(view->edSearchTransactions);
                              view->edSearchTransactions->setText(QStringLiteral("dentist b"));
                            });
  // "dentist b" matches "Dentist bill" but not "dentist again".
  EXPECT_EQ(narrowed.tids, QList<int>{old});
}

TEST_F(TransactionViewTest, EditAndDeleteInTheSearchReachTheMainWindow) {
  // Two rows exist so that deleting the newest leaves a neighbour for the cursor to move to, and
  // that neighbour is the one edited.
  const int old = Add(rent, EncodeDate(2019, 6, 2), "dentist bill");
  const int other = Add(rent, EncodeDate(2020, 1, 9), "dentist check");
  SearchTransactionsPage(QStringLiteral("dentist"));

  ScriptedMessageBoxes boxes;
  boxes.Answer(mb::IdYes);
  // After the delete the cursor is on old, so EditCurrent edits old.
  const Seen seen = Run([this] { window->TransactionsPage()->sbSearchAllMonthsClick(); }, [&](TfmTransactionView* view) {
    EXPECT_EQ(Look(view).currentTid, other);  // the newest
    QTest::mouseClick(view->btTransactionDelete, Qt::LeftButton);
    EXPECT_EQ(Look(view).currentTid, old);  // the neighbour
    EditCurrent(view, [](TfmTransaction* e) { e->edNotes->setPlainText(QStringLiteral("dentist, paid")); });
  });
  EXPECT_EQ(seen.tids, QList<int>{old});
  EXPECT_EQ(Stored(QStringLiteral("notes"), old).toString(), QStringLiteral("dentist, paid"));
  EXPECT_EQ(Count(QStringLiteral("transactions where tid=") + QString::number(other)), 0);
  // The main window shows the edited row's month, its search still holding the text.
  EXPECT_EQ(MonthKey(window->CalendarDate()), 201906);
  ASSERT_FALSE(dm->tmTransactions.Eof());
  EXPECT_EQ(dm->tmTransactions.Current().notes, QStringLiteral("dentist, paid"));
}

}  // namespace
