// Everyday comfort in the main window: Undo and Redo in the Edit menu, earlier
// notes proposed in the quick-add panel, and the starter set of categories.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QCompleter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "tests/ui/entry_fixture.h"
#include "ui/amount_edit.h"
#include "ui/category_combo.h"
#include "ui/data_grid.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/notes_completer.h"
#include "ui/quick_add_panel.h"

namespace {

class ComfortTest : public EntryFixture {
 protected:
  // Each transaction is dated May of 2024 on the given day and spends the day number as its
  // outflow. The returned value is what InsertTransaction returns.
  int Add(int catid, int day, const char* notes) {
    TTransaction t;
    t.tdate = EncodeDate(2024, 5, day);
    t.typeid_ = kKindExpense;
    t.catid = catid;
    t.outflow = day;
    t.notes = QString::fromUtf8(notes);
    return dm->InsertTransaction(&t);
  }
  // Finds a menu action among the window's children by its object name.
  QAction* Item(const char* name) { return Child<QAction>(window.get(), name); }
};

// Four transactions are added directly through the data module. The Undo item's text shows that
// each insert was recorded as an "Add Transaction" step.
TEST_F(ComfortTest, UndoInTheEditMenuNamesTheStepAndTheListsFollow) {
  for (int day = 1; day <= 4; ++day) Add(groceries, day, "bread");
  window->MarkStale(rpAll, TRefresh::NowForced);
  TDataGrid* grid = window->TransactionsPage()->grTransactions;
  ASSERT_EQ(grid->model()->rowCount(), 4);
  // Select combined with Rows marks whole rows, so rows 0, 1 and 3 are marked, leaving one row
  // after the delete.
  for (int row : {0, 1, 3}) grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(grid->MarkedRows().size(), 3);
  ScriptedMessageBoxes boxes;
  boxes.Answer(mb::IdYes);
  ASSERT_TRUE(window->DeleteTransactions(grid));
  ASSERT_EQ(grid->model()->rowCount(), 1);

  QAction* undo = Item("mnUndo");
  QAction* redo = Item("mnRedo");
  EXPECT_EQ(undo->text(), QStringLiteral("Undo Delete 3 Transactions"));
  EXPECT_FALSE(redo->isEnabled());
  // The window must be active and the grid focused for Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z to reach
  // the shortcuts.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(grid->model()->rowCount(), 4);
  EXPECT_EQ(redo->text(), QStringLiteral("Redo Delete 3 Transactions"));
  EXPECT_EQ(undo->text(), QStringLiteral("Undo Add Transaction"));  // the step before it
  QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(grid->model()->rowCount(), 1);
  // After Ctrl+Y the redo list is empty, so Ctrl+Shift+Z changes nothing.
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
  EXPECT_EQ(grid->model()->rowCount(), 1);
}

// "land" matches only "Landlord May", regardless of case. Choosing that note puts the note's
// category, Rent, in the panel only while the panel shows Unknown. A category already chosen,
// Groceries, is kept. In both cases the typed amount stays as it was.
TEST_F(ComfortTest, AChosenNoteProposesItsCategoryOnlyWhileTheCategoryIsUnknown) {
  Add(rent, 2, "Landlord May");
  Add(groceries, 3, "Market hall");
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TQuickAddPanel* panel = window->QuickAdd();
  auto* completer = panel->edNotes->findChild<TNotesCompleter*>();
  ASSERT_NE(completer, nullptr);
  struct Case {
    const char* startCategory;
    const char* expected;
  };
  for (const Case& c : {Case{"Unknown", "Rent"}, Case{"Groceries", "Groceries"}}) {
    SCOPED_TRACE(c.startCategory);
    panel->cbCategory->setCurrentIndex(panel->cbCategory->findText(QLatin1String(c.startCategory)));
    panel->edAmount->setText(QStringLiteral("12.5"));
    panel->edNotes->clear();
    panel->edNotes->setFocus();
    QTest::keyClicks(panel->edNotes, QStringLiteral("land"));
    ASSERT_EQ(completer->Completer()->completionModel()->rowCount(), 1);
    EXPECT_TRUE(completer->Completer()->popup()->isVisible());
    // The completer's activated signal is emitted directly, as if the popup entry had been chosen.
    Q_EMIT completer->Completer()->activated(QStringLiteral("Landlord May"));
    EXPECT_EQ(panel->edNotes->toPlainText(), QStringLiteral("Landlord May"));
    EXPECT_EQ(panel->cbCategory->currentText(), QLatin1String(c.expected));
    EXPECT_EQ(panel->edAmount->text(), QStringLiteral("12.5"));
  }
}

// Opens a second file, newly created in the scratch folder, on the fixture's data module. The main
// window's first activation on that file asks about the starter set.
class StarterSetTest : public BudgetFixture {
 protected:
  // A budget file this run created, and the main window's first activation on it.
  void OpenNewBudget(int answer) {
    const QString created = scratch.Path(QStringLiteral("new.tvnf"));
    ASSERT_TRUE(dm->CreateBudgetFile(created));
    ASSERT_TRUE(dm->OpenBudgetFile(created));
    // The answer is queued before FormActivate, which shows the question.
    boxes.Answer(answer);
    window = std::make_unique<TfmMain>(*dm);
    window->show();
    window->FormActivate();
  }
  // The window is released before the base TearDown releases the data module the window was built
  // on.
  void TearDown() override {
    window.reset();
    BudgetFixture::TearDown();
  }
  int Categories() { return Value(QStringLiteral("select count(*) from categories")).toInt(); }
  ScriptedMessageBoxes boxes;
  std::unique_ptr<TfmMain> window;
};

// After No, the file stays without categories, and the Categories page offers the starter set.
// Clicking that offer adds 19 categories without asking again and hides the offer.
TEST_F(StarterSetTest, NoLeavesTheNewBudgetEmptyAndThePageKeepsTheOffer) {
  OpenNewBudget(mb::IdNo);
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_TRUE(boxes.Texts().first().contains(QStringLiteral("starter set")));
  EXPECT_EQ(Categories(), 0);
  window->ShowPage(kPageCategories);
  window->MarkStale(rpAll, TRefresh::NowForced);
  QToolButton* command = window->CategoriesPage()->sbStarterCategories;
  QApplication::processEvents();  // the toolbar lays its buttons out
  EXPECT_TRUE(command->isVisible());
  QTest::mouseClick(command, Qt::LeftButton);
  EXPECT_EQ(Categories(), 19);
  QApplication::processEvents();  // the toolbar lays its buttons out
  EXPECT_FALSE(command->isVisible());
  EXPECT_EQ(boxes.Texts().size(), 1);  // asked once

  // The whole set is one step; taken back, the lists and the page's offer follow.
  QAction* undo = Child<QAction>(window.get(), "mnUndo");
  EXPECT_EQ(undo->text(), QStringLiteral("Undo Add Starter Categories"));
  // The quick-add list is counted before the undo, so the test can show that it shrinks once the
  // set is taken back.
  const int listed = window->QuickAdd()->cbCategory->count();
  undo->trigger();
  EXPECT_EQ(Categories(), 0);
  EXPECT_LT(window->QuickAdd()->cbCategory->count(), listed);
  QApplication::processEvents();  // the toolbar lays its buttons out
  EXPECT_TRUE(command->isVisible());
}

// Yes adds 15 expense categories (typeid 1) and 4 income categories (typeid 2), 19 in all. Each
// one has a group, and each has its own background colour.
TEST_F(StarterSetTest, YesAddsExpenseAndIncomeCategoriesWithGroupsAndDistinctColours) {
  OpenNewBudget(mb::IdYes);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from categories where typeid=1")).toInt(), 15);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from categories where typeid=2")).toInt(), 4);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from categories where groupname is null or groupname=''")).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from (select distinct backcolor from categories)")).toInt(), 19);
  EXPECT_GT(window->QuickAdd()->cbCategory->count(), 15);  // the quick-add list follows
}

}  // namespace
