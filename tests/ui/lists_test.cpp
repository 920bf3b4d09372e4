// The lists of the main window driven as a user drives them: search boxes,
// sorting by the titles (kept across a period change and a restart),
// deleting, fitting a column, showing a stored transaction, and the colours
// and marks the cells are painted with.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "store/category_colors.h"
#include "tests/support/budget_fixture.h"
#include "ui/category_list_models.h"
#include "ui/category_swatch.h"
#include "ui/colors.h"
#include "ui/data_grid.h"
#include "ui/grid_delegate.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/schedule_list_model.h"
#include "ui/search_box.h"
#include "ui/transaction_list_model.h"

namespace {

// Pixels dark enough to be text or a drawn mark.
int DarkPixels(const QImage& image, const QRect& area) {
  // Lightness runs from 0 to 255, so under 100 counts only dark pixels. Both edges of the area are
  // included.
  int dark = 0;
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (image.pixelColor(x, y).lightness() < 100) ++dark;
  return dark;
}

// Three expense categories, two with back colours and one with a long name, and six transactions:
// five in May, t4 linked to a recurring item, and one in June that the May list leaves out.
class ListsTest : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    food = AddColoredCategory(QStringLiteral("Food"), QStringLiteral("$0400FFCC"));
    rent = AddCategory(QStringLiteral("Rent"), kKindExpense);
    groceries = AddColoredCategory(QStringLiteral("Groceries and household goods"), QStringLiteral("$0499FFFF"));
    t1 = Add(rent, 2, 500, "may rent");
    t2 = Add(food, 3, 12.5, "bakery");
    t3 = Add(groceries, 3, 40, "market");
    t4 = Add(food, 9, 120, "dinner", 7);  // made from a recurring item
    t5 = Add(rent, 20, 30, "garage");
    june = Add(food, 40, 9, "june");  // 9 June
    // The window is opened after the data is stored, so its first load shows all of it.
    OpenWindow();
  }
  void TearDown() override {
    // The window goes before the base TearDown, so it never outlives the data module it refers to.
    window.reset();
    BudgetFixture::TearDown();
  }
  int AddColoredCategory(const QString& name, const QString& backcolor) {
    TCategory category;
    category.name = name;
    category.typeid_ = kKindExpense;
    category.color = clWindowText;
    category.backcolor = *TextToColor(backcolor);
    return dm->InsertCategory(&category);
  }
  // A day of May 2024; days past 31 run on into June.
  int Add(int catid, int day, double amount, const char* notes, int atid = 0) {
    TTransaction t;
    t.catid = catid;
    // Adds the day offset to 1 May, so day 1 gives 1 May and day 40 runs on into June.
    t.tdate = EncodeDate(2024, 5, 1) + day - 1;
    t.typeid_ = kKindExpense;
    t.outflow = amount;
    t.notes = QString::fromUtf8(notes);
    t.atid = atid;
    return dm->InsertTransaction(&t);
  }
  void OpenWindow() {
    window = std::make_unique<TfmMain>(*dm);
    // The fixed size gives the grids room, so header points and cell rectangles fall inside the
    // visible viewport.
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // A program restart: a new data module and window on the same file and settings.
  void Restart() {
    // The old window is destroyed before dm is replaced, so it never refers to a deleted module.
    // The new module then reads the same settings file and reopens the same budget file.
    window->close();
    window.reset();
    dm = std::make_unique<Tdm>(TestSettingsFileName());
    dm->CreateWithoutBudget();
    ASSERT_TRUE(dm->OpenBudgetFile(file));
    OpenWindow();
  }
  TDataGrid* Transactions() const { return window->TransactionsPage()->grTransactions; }
  QLineEdit* SearchBox() const { return window->TransactionsPage()->edSearchTransactions; }
  // Reads the rows from the list's dataset in its current order, not from the grid.
  std::vector<int> ShownTids() const {
    std::vector<int> tids;
    for (int i = 0; i < dm->tmTransactions.RecordCount(); ++i) tids.push_back(dm->tmTransactions.Row(i).tid);
    return tids;
  }
  // 0 stands for no current row when the dataset is past its end.
  int CurrentTid() const { return dm->tmTransactions.Eof() ? 0 : dm->tmTransactions.Current().tid; }
  // A negative offset gives the middle of the section; otherwise the point is offset pixels from
  // its left edge. For a section at 200 that is 120 wide, the default gives x 260. The point is
  // always at half the header height.
  QPoint TitlePoint(TDataGrid* grid, int column, int offset = -1) const {
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + (offset < 0 ? header->sectionSize(column) / 2 : offset);
    return {x, header->height() / 2};
  }
  void ClickTitle(TDataGrid* grid, int column, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, modifiers, TitlePoint(grid, column));
  }
  void SelectRow(TDataGrid* grid, int row) { grid->setCurrentIndex(grid->model()->index(row, 0)); }

  FixedToday today{QDate(2024, 5, 10)};
  std::unique_ptr<TfmMain> window;
  int food = 0, rent = 0, groceries = 0;
  int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, june = 0;
};

TEST_F(ListsTest, ModelsStayConsistentThroughReloadsSortsAndSearches) {
  // The testers below report through warnings in the "qt.modeltest" category. This handler turns
  // those warnings into test failures. A lambda without captures converts to the function pointer
  // that qInstallMessageHandler takes.
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && QLatin1String(context.category) == QLatin1String("qt.modeltest")) ADD_FAILURE() << message.toStdString();
  });
  {
    // The testers live only inside this block, so they are gone before the previous handler is put
    // back.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
             window->TransactionListModel(), window->ScheduleListModel(), window->CategorySummaryModel(), window->CategoryTransactionsModel()})
      testers.push_back(std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning));
    dm->SortTransactionList(QStringLiteral("name;tid"), true);
    dm->SetSearchText(ssTransactions, QStringLiteral("rent"));
    window->SetCalendarDate(EncodeDate(2024, 6, 1));
    dm->SetSearchText(ssTransactions, {});
    window->SetCalendarDate(EncodeDate(2024, 5, 1));
    window->TransactionListModel()->SetHighlightedCategory(QStringLiteral("Food"));
    // The search is cleared and the calendar is back in May, so all five May rows show, whatever
    // category is highlighted.
    EXPECT_EQ(Transactions()->model()->rowCount(), 5);
    window->ShowPage(kPageCategories);
    window->CategoriesPage()->grCategories->ApplySort({{QStringLiteral("outflow"), true}});
    dm->SetSearchText(ssCategories, QStringLiteral("o"));
    dm->LocateCategory(rent);
    // Rent holds t1 and t5.
    EXPECT_EQ(window->CategoryTransactionsModel()->rowCount(), 2);
    window->ShowPage(kPageRecurring);
    dm->SetSearchText(ssSchedule, QStringLiteral("x"));
  }
  qInstallMessageHandler(previous);
}

// Empty and unfocused, the box shows an italic "Search..." placeholder. Focus empties it. Typing
// is matched without regard to case and stored lowercased, so "FOO" finds the two Food rows.
// Appending "xyz" matches nothing, and clearing brings back all five.
TEST_F(ListsTest, SearchBoxShowsThePlaceholderAndFiltersAsYouType) {
  QLineEdit* box = SearchBox();
  EXPECT_EQ(box->text(), QStringLiteral("Search..."));
  EXPECT_TRUE(box->font().italic());
  EXPECT_TRUE(ShowsPlaceholder(box));
  EXPECT_EQ(ShownTids().size(), 5u);

  box->setFocus();
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_FALSE(box->font().italic());
  QTest::keyClicks(box, QStringLiteral("FOO"));
  EXPECT_EQ(ShownTids(), (std::vector<int>{t2, t4}));
  EXPECT_EQ(dm->SearchTexts[ssTransactions], QStringLiteral("foo"));
  QTest::keyClicks(box, QStringLiteral("xyz"));
  EXPECT_TRUE(ShownTids().empty());
  box->clear();
  EXPECT_EQ(ShownTids().size(), 5u);

  QTest::keyClick(box, Qt::Key_Down);  // into the list; the empty box shows the placeholder again
  EXPECT_TRUE(Transactions()->hasFocus());
  EXPECT_EQ(box->text(), QStringLiteral("Search..."));
  EXPECT_TRUE(box->font().italic());

  // The placeholder typed as a search is a search; entering the box again empties it.
  box->setFocus();
  // Typing the placeholder's own text is a real search that matches nothing, and it keeps the
  // upright font. Entering the box again empties it and brings back all rows.
  QTest::keyClicks(box, QStringLiteral("Search..."));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(Transactions()->hasFocus());
  EXPECT_TRUE(ShownTids().empty());
  EXPECT_FALSE(box->font().italic());
  box->setFocus();
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_EQ(ShownTids().size(), 5u);
}

// Both items are in Rent. The cases expect the name and notes to be searched as one text joined by
// "_@_" with no joiner after the notes: "rent_@_flat" finds only the "flat rent" item, and
// "internet_@_" finds nothing. Amounts are searched too: "60" and "6" match both items and "61"
// matches neither.
TEST_F(ListsTest, RecurringSearchJoinsNameAndNotesWithoutATrailingJoiner) {
  for (const char* notes : {"flat rent", "internet"}) {
    TSchedule item;
    item.tdate = EncodeDate(2024, 5, 3);
    item.typeid_ = kKindExpense;
    item.outflow = 60;
    item.catid = rent;
    item.notes = QString::fromUtf8(notes);
    item.stype = 4;
    ASSERT_TRUE(dm->AddSchedule(&item));
  }
  window->ShowPage(kPageRecurring);
  window->MarkStale(rpRecurring, TRefresh::Now);
  QLineEdit* box = window->RecurringPage()->edSearchSchedule;
  QAbstractItemModel* list = window->RecurringPage()->grSchedule->model();
  ASSERT_EQ(list->rowCount(), 2);
  struct Case {
    const char* typed;
    int rows;
  } cases[] = {{"rent_@_flat", 1}, {"_@_internet", 1}, {"internet_@_", 0}, {"RENT", 2}, {"60", 2}, {"6", 2}, {"61", 0}};
  box->setFocus();
  for (const Case& c : cases) {
    // The text is set directly; the list is expected to filter on each change.
    box->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(list->rowCount(), c.rows) << c.typed;
  }
}

// The first click sorts by category in ascending order, and equal names keep id order: Food t2,
// t4; Groceries t3; Rent t1, t5. The second click reverses both the names and the ids. A row added
// later in May, after a round trip through June, takes its place in the same sort.
TEST_F(ListsTest, TitleClicksSortAndTheSortSurvivesPeriodChangesAndRestarts) {
  TDataGrid* grid = Transactions();
  const int category = window->TransactionListModel()->ColumnOfField(QStringLiteral("name"));
  ClickTitle(grid, category);
  // Equal categories follow one another in the order of their ids, not of their dates.
  EXPECT_EQ(ShownTids(), (std::vector<int>{t2, t4, t3, t1, t5}));
  EXPECT_EQ(grid->SortColumns(), (TSortColumns{{QStringLiteral("name"), false}}));
  QHeaderView* header = grid->horizontalHeader();
  // The left half of the title, where the caption sits, must still show dark text pixels.
  const QRect title(header->sectionViewportPosition(category), 0, header->sectionSize(category) / 2, header->height());
  EXPECT_GT(DarkPixels(header->viewport()->grab().toImage(), title), 20);  // the sorted title keeps its caption
  ClickTitle(grid, category);
  EXPECT_EQ(ShownTids(), (std::vector<int>{t5, t1, t3, t4, t2}));
  const int later = Add(food, 25, 1, "later in May");
  window->SetCalendarDate(EncodeDate(2024, 6, 15));
  window->SetCalendarDate(EncodeDate(2024, 5, 15));
  EXPECT_EQ(ShownTids(), (std::vector<int>{t5, t1, t3, later, t4, t2}));

  // Shift adds a column in the recurring list; a plain click sorts on one again.
  TDataGrid* schedule = window->RecurringPage()->grSchedule;
  window->ShowPage(kPageRecurring);
  // After the plain click, the shift-click and the control-click, the recurring list sorts by name
  // ascending, then by tnext descending.
  ClickTitle(schedule, 2);
  ClickTitle(schedule, 4, Qt::ShiftModifier);
  ClickTitle(schedule, 4, Qt::ControlModifier);
  const TSortColumns scheduleSort{{QStringLiteral("name"), false}, {QStringLiteral("tnext"), true}};
  EXPECT_EQ(schedule->SortColumns(), scheduleSort);
  window->ShowPage(kPageTransactions);
  // The shift-click sorts the transaction list on column 0 alone. The plain click on the category
  // then sorts ascending by name again.
  ClickTitle(grid, 0, Qt::ShiftModifier);  // the transaction list sorts on one column only
  ClickTitle(grid, category);
  EXPECT_EQ(grid->SortColumns(), (TSortColumns{{QStringLiteral("name"), false}}));

  Restart();
  // The saved settings prefix each field with A for ascending or D for descending, matching the
  // false and true flags.
  EXPECT_EQ(dm->Settings().ReadStringList(QStringLiteral("grTransactions_sort")), QStringList{QStringLiteral("Aname")});
  EXPECT_EQ(dm->Settings().ReadStringList(QStringLiteral("grSchedule_sort")), (QStringList{QStringLiteral("Aname"), QStringLiteral("Dtnext")}));
  EXPECT_EQ(Transactions()->SortColumns(), (TSortColumns{{QStringLiteral("name"), false}}));
  EXPECT_EQ(window->RecurringPage()->grSchedule->SortColumns(), scheduleSort);
  // After the restart the May rows come back in ascending name order with ids breaking ties, so
  // the later Food row sits between t4 and t3.
  EXPECT_EQ(ShownTids(), (std::vector<int>{t2, t4, later, t3, t1, t5}));
  EXPECT_EQ(dm->quSchedule().SortFields(), (QList<jet::Dataset::SortField>{{QStringLiteral("name"), false}, {QStringLiteral("tnext"), true}}));
}

// Delete on the last row asks a Yes/No question. No keeps all five rows. Yes removes t5 from both
// the list and the table and moves to the row above, t4 at row 3. Deleting t2 from the middle with
// the toolbar button moves to the next row, t3.
TEST_F(ListsTest, DeletingTheLastRowAsksAndSelectsTheRowAbove) {
  TDataGrid* grid = Transactions();
  ScriptedMessageBoxes boxes;
  SelectRow(grid, 4);
  ASSERT_EQ(CurrentTid(), t5);
  boxes.Answer(mb::IdNo);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(ShownTids().size(), 5u);
  ASSERT_EQ(boxes.Texts(), QStringList{QStringLiteral("Delete selected transaction(s)?")});
  EXPECT_EQ(mb::Buttons(boxes.Flags().first()), mb::YesNo);

  boxes.Answer(mb::IdYes);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(ShownTids(), (std::vector<int>{t1, t2, t3, t4}));
  EXPECT_EQ(CurrentTid(), t4);
  EXPECT_EQ(grid->currentIndex().row(), 3);
  EXPECT_FALSE(Value(QStringLiteral("select count(*) from transactions where tid=%1").arg(t5)).toBool());

  // The toolbar button deletes too; a row in the middle gives way to the next one.
  SelectRow(grid, 1);
  boxes.Answer(mb::IdYes);
  QTest::mouseClick(window->TransactionsPage()->btTransactionDelete, Qt::LeftButton);
  EXPECT_EQ(ShownTids(), (std::vector<int>{t1, t3, t4}));
  EXPECT_EQ(CurrentTid(), t3);
}

TEST_F(ListsTest, GridFollowsTheListsCurrentRow) {
  TDataGrid* grid = Transactions();
  // The rows run t1 (2 May), t2, t3 (3 May), t4 (9 May), t5 (20 May), so 9 May selects row 3.
  window->SetCalendarDate(EncodeDate(2024, 5, 9));  // a day of the shown month: its first row
  EXPECT_EQ(grid->currentIndex().row(), 3);
  dm->PositionOnLastTransaction();  // nothing remembered and no row today: the last row
  EXPECT_EQ(grid->currentIndex().row(), 4);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(CurrentTid(), t4);
  // The arrow key moves the mark to row 3 alone.
  EXPECT_EQ(grid->MarkedRows(), QList<int>{3});
}

// In the summary, column 0 is the kind, 1 the name, 3 the count and 5 the outflow. In May, Food
// has t2 and t4: 12.50 + 120 = 132.50 in two rows. The year-to-date columns 6 to 8 take the
// palette's Button colour.
TEST_F(ListsTest, CategorySummaryShowsItsColumnsAndSearches) {
  window->ShowPage(kPageCategories);
  TDataGrid* summary = window->CategoriesPage()->grCategories;
  QAbstractItemModel* model = summary->model();
  ASSERT_EQ(model->rowCount(), 3);
  auto rowOf = [&](const QString& name) {
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 1).data().toString() == name) return row;
    return -1;
  };
  const int foodRow = rowOf(QStringLiteral("Food"));
  ASSERT_GE(foodRow, 0);
  EXPECT_EQ(model->index(foodRow, 0).data().toString(), QStringLiteral("Expense"));
  EXPECT_EQ(model->index(foodRow, 3).data().toString(), QStringLiteral("2"));  // Count
  EXPECT_EQ(model->index(foodRow, 5).data().toString(), QStringLiteral("132.50"));  // Out
  EXPECT_FALSE(model->index(foodRow, 5).data(Qt::BackgroundRole).isValid());
  for (int ytd : {6, 7, 8}) EXPECT_EQ(model->index(foodRow, ytd).data(Qt::BackgroundRole).value<QColor>(), summary->palette().color(QPalette::Button));

  QLineEdit* box = window->CategoriesPage()->edSearchCategories;
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("FOOD"));
  EXPECT_EQ(model->rowCount(), 1);
  // The search also matches unformatted amounts, so "132.5" finds Food even though it is shown as
  // 132.50.
  box->setText(QStringLiteral("132.5"));  // the month's outflow
  EXPECT_EQ(model->rowCount(), 1);
  box->setText(QStringLiteral("0"));  // every category has a zero inflow
  EXPECT_EQ(model->rowCount(), 3);
}

// In May, Food holds t2, t4, t6 and "seven", in date order. Marking rows 0, 1 and 3 deletes t2, t4
// and "seven" after a single question. That leaves t6 in the grid and june plus t6 in the table,
// since june is outside the shown month.
TEST_F(ListsTest, MarkedCategoryTransactionsGoAfterOneQuestion) {
  const int t6 = Add(food, 11, 1, "six");
  Add(food, 12, 2, "seven");
  window->ShowPage(kPageCategories);
  window->MarkStale(rpCategories, TRefresh::Now);
  dm->LocateCategory(food);
  TDataGrid* grTransCat = window->CategoriesPage()->grTransCat;
  ASSERT_EQ(grTransCat->model()->rowCount(), 4);  // t2, t4, t6, t7 by date
  auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grTransCat->viewport(), Qt::LeftButton, modifiers, grTransCat->visualRect(grTransCat->model()->index(row, 0)).center());
  };
  click(0, {});
  click(1, Qt::ControlModifier);
  click(3, Qt::ControlModifier);
  ASSERT_EQ(grTransCat->MarkedRows().size(), 3);
  ScriptedMessageBoxes boxes;
  boxes.Answer(mb::IdYes);
  QTest::keyClick(grTransCat, Qt::Key_Delete);
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Delete selected transaction(s)?")});
  auto foodTids = [&] {
    QList<int> tids;
    // Reads straight from the table, so the check does not depend on the grid's period.
    jet::Dataset rows(dm->dbConnection);
    rows.SetSQL(QStringLiteral("select tid from transactions where catid=%1 order by tid").arg(food));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) tids << rows.AsInteger(QStringLiteral("tid"));
    return tids;
  };
  EXPECT_EQ(foodTids(), (QList<int>{june, t6}));  // exactly the three marked ones went
  ASSERT_EQ(grTransCat->model()->rowCount(), 1);
  EXPECT_TRUE(grTransCat->MarkedRows().size() <= 1);

  // With one marked row the current row goes.
  click(0, {});
  boxes.Answer(mb::IdYes);
  QTest::mouseClick(window->CategoriesPage()->sbTransCatDelete, Qt::LeftButton);
  EXPECT_EQ(grTransCat->model()->rowCount(), 0);
  EXPECT_EQ(foodTids(), QList<int>{june});
}

// The fitted width is the text width of the longest category name plus the swatch and 4 pixels. A
// double-click 2 pixels right of a divider fits the column on the divider's left. A point 3 pixels
// inside a column's right edge fits that column, and the first column fits itself.
TEST_F(ListsTest, DoubleClickOnATitleFitsTheColumn) {
  TDataGrid* grid = Transactions();
  const int category = window->TransactionListModel()->ColumnOfField(QStringLiteral("name"));
  const int notes = category + 1;
  const QRect cell = grid->visualRect(grid->model()->index(0, category));
  const int widestName = grid->fontMetrics().horizontalAdvance(QStringLiteral("Groceries and household goods"));
  const int expected = widestName + SwatchSize(cell) + 4;
  ASSERT_NE(grid->columnWidth(category), expected);
  // Just right of the divider between "Category" and "Notes": the column on its left.
  QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, TitlePoint(grid, notes, 2));
  EXPECT_EQ(grid->columnWidth(category), expected);
  EXPECT_EQ(grid->ColumnToFit(TitlePoint(grid, category, grid->columnWidth(category) - 3)), category);  // just left of it
  EXPECT_EQ(grid->ColumnToFit(TitlePoint(grid, 0)), 0);  // the first column fits itself

  // A list without rows fits its title.
  window->ShowPage(kPageRecurring);
  TDataGrid* schedule = window->RecurringPage()->grSchedule;
  ASSERT_EQ(schedule->model()->rowCount(), 0);
  schedule->AutoFitColumn(2);
  EXPECT_GE(schedule->columnWidth(2), schedule->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Category")) + 4);
  EXPECT_LT(schedule->columnWidth(2), schedule->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Category")) + 20);
}

// With the box searching for "Food", a stored Food row keeps the search and shows 3 rows. A Rent
// row that the search would hide clears it back to the placeholder, showing 7 May rows. A June row
// moves the period to June. Each time the stored row becomes current.
TEST_F(ListsTest, StoredTransactionIsShownEvenOutsideTheSearchOrTheMonth) {
  QLineEdit* box = SearchBox();
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("Food"));
  Transactions()->setFocus();
  auto store = [&](int catid, const char* notes, TDateTime date) {
    TTransaction t;
    t.catid = catid;
    t.tdate = date;
    t.typeid_ = kKindExpense;
    t.outflow = 3;
    t.notes = QString::fromUtf8(notes);
    dm->InsertTransaction(&t);
    // Shows the row just stored, using the tid that InsertTransaction filled in.
    window->TransactionsPage()->ShowTransaction(t);
    return t.tid;
  };
  const int kept = store(food, "snack", EncodeDate(2024, 5, 11));
  EXPECT_EQ(box->text(), QStringLiteral("Food"));
  EXPECT_EQ(CurrentTid(), kept);
  EXPECT_EQ(ShownTids().size(), 3u);

  const int other = store(rent, "key copy", EncodeDate(2024, 5, 12));
  EXPECT_EQ(box->text(), QStringLiteral("Search..."));
  EXPECT_EQ(ShownTids().size(), 7u);
  EXPECT_EQ(CurrentTid(), other);

  const int june = store(rent, "next month", EncodeDate(2024, 6, 2));
  EXPECT_EQ(dm->PeriodStart, EncodeDate(2024, 6, 1));
  EXPECT_EQ(CurrentTid(), june);
}

TEST_F(ListsTest, CellsShowItalicsHighlightSwatchAndCheckMark) {
  TDataGrid* grid = Transactions();
  window->TransactionListModel()->SetHighlightedCategory(QStringLiteral("Food"));
  // Selecting row 0 leaves the Food row unselected, so its highlight is not covered by the
  // selection colour.
  SelectRow(grid, 0);  // the rent of 2 May; Food rows stay unselected
  const QImage image = grid->viewport()->grab().toImage();
  const int category = window->TransactionListModel()->ColumnOfField(QStringLiteral("name"));
  // A negative dx counts in from the cell's right edge; the point is taken at the cell's vertical
  // middle.
  auto pixelAt = [&](int row, int column, int dx) {
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    return image.pixelColor(dx < 0 ? r.right() + dx : r.left() + dx, r.center().y());
  };
  EXPECT_EQ(pixelAt(1, category, 1), QColor(255, 255, 0));  // Food, not selected: yellow
  EXPECT_NE(pixelAt(2, category, 1), QColor(255, 255, 0));  // Groceries
  // The swatch is drawn at the right edge of the name cell, so half a swatch in from that edge
  // lands inside it.
  EXPECT_EQ(pixelAt(2, category, -SwatchSize(grid->visualRect(grid->model()->index(2, category))) / 2),
            QColor(255, 255, 153));  // the Groceries swatch: $0499FFFF
  EXPECT_FALSE(grid->model()->index(1, 0).data(Qt::FontRole).value<QFont>().italic());
  EXPECT_TRUE(grid->model()->index(3, 0).data(Qt::FontRole).value<QFont>().italic());  // made from a recurring item
  EXPECT_EQ(grid->model()->index(1, 3).data().toString(), QStringLiteral(" "));
  EXPECT_EQ(grid->model()->index(1, 4).data().toString(), QStringLiteral("12.50"));
  // The date is shown in the short format: "5/3/24" for 3 May.
  EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("5/3/24"));

  // A held item's Hold cell carries a drawn check mark, no text.
  TSchedule held;
  held.tdate = EncodeDate(2024, 8, 1);
  held.typeid_ = kKindExpense;
  held.outflow = 5;
  held.stype = 4;
  held.hold = true;
  ASSERT_TRUE(dm->AddSchedule(&held));
  window->ShowPage(kPageRecurring);
  window->MarkStale(rpRecurring, TRefresh::Now);
  TDataGrid* schedule = window->RecurringPage()->grSchedule;
  ASSERT_EQ(schedule->model()->rowCount(), 1);
  const QModelIndex hold = schedule->model()->index(0, 0);
  EXPECT_TRUE(hold.data(TGridModel::CheckMarkRole).toBool());
  EXPECT_TRUE(hold.data().toString().isEmpty());
  // Clearing the selection keeps the selection colour off the cell, so the dark pixels counted
  // come from the drawn mark.
  schedule->clearSelection();
  const QImage scheduleImage = schedule->viewport()->grab().toImage();
  EXPECT_GT(DarkPixels(scheduleImage, schedule->visualRect(hold)), 8);
}

// The recurring list's signal colours (this month's amounts, a held item
// waiting) stay light in a dark theme: their text reads on them, selected or not.
TEST_F(ListsTest, RecurringSignalCellsReadInADarkTheme) {
  // Puts the application palette back when the test ends, including when an assertion returns
  // early.
  struct KeepPalette {
    QPalette before = QApplication::palette();
    ~KeepPalette() { QApplication::setPalette(before); }
  } keep;
  QPalette dark = keep.before;
  for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) dark.setColor(role, QColor(0x23, 0x23, 0x23));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, QColor(0xE6, 0xE6, 0xE6));
  QApplication::setPalette(dark);
  struct Item { int kind; int day; bool hold; };
  // Expense and income items due this month and a held expense, so this month's amounts and a held
  // item waiting are both coloured.
  for (const Item& item : {Item{kKindExpense, 20, false}, Item{kKindIncome, 25, false}, Item{kKindExpense, 1, true}}) {
    TSchedule schedule;
    schedule.tdate = EncodeDate(2024, 5, item.day);
    schedule.typeid_ = item.kind;
    (item.kind == kKindExpense ? schedule.outflow : schedule.inflow) = 5;
    schedule.stype = 4;
    schedule.hold = item.hold;
    ASSERT_TRUE(dm->AddSchedule(&schedule));
  }
  window->ShowPage(kPageRecurring);
  window->MarkStale(rpRecurring, TRefresh::Now);
  const QAbstractItemModel* model = window->RecurringPage()->grSchedule->model();
  ASSERT_EQ(model->rowCount(), 3);
  int coloured = 0;
  // For every cell, both unselected and selected, a cell that gives a background must give a text
  // colour that ReadableTextColor leaves unchanged against it. A count above 3 shows that the
  // check ran on several cells.
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column)
      for (const auto& [backgroundRole, textRole] : {std::pair{int(Qt::BackgroundRole), int(Qt::ForegroundRole)},
                                                    std::pair{int(TGridModel::SelectedBackgroundRole), int(TGridModel::SelectedForegroundRole)}}) {
        const QModelIndex cell = model->index(row, column);
        const QVariant background = cell.data(backgroundRole);
        if (!background.isValid()) continue;
        ++coloured;
        const QColor text = cell.data(textRole).value<QColor>();
        EXPECT_EQ(ReadableTextColor(background.value<QColor>(), text), text) << "row " << row << " column " << column;
      }
  EXPECT_GT(coloured, 3);
}

}  // namespace
