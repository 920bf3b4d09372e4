// Entering and editing transactions: the quick-add panel, the transaction
// editor, the category lists and menus, moving transactions to a category.
#include <QAbstractItemView>
#include <QAction>
#include <QDateEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/entry_fixture.h"
#include "ui/amount_edit.h"
#include "ui/data_grid.h"
#include "ui/category_combo.h"
#include "ui/form_category.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/quick_add_panel.h"
#include "ui/transaction.h"
#include "ui/transaction_list_model.h"

namespace {

// Builds on the fixture's Groceries and Rent (expense) and Salary (income) categories and adds a
// handle on the window's quick-add panel.
class EntryTest : public EntryFixture {
 protected:
  void SetUp() override {
    EntryFixture::SetUp();
    // Taken after the fixture's SetUp, because the window only exists once that has run.
    panel = window->QuickAdd();
  }
  // findText gives -1 for a name that is not in the list; the assertion reports which name was
  // missing.
  static void Choose(TCategoryCombo* list, const char* name) {
    const int index = list->findText(QLatin1String(name));
    ASSERT_GE(index, 0) << name;
    list->setCurrentIndex(index);
  }
  // Opens the list, moves its highlight with the key and presses Enter on it.
  static void ChooseInOpenList(TCategoryCombo* list, Qt::Key key) {
    // The popup is opened first so the key moves the highlight in its view. Return then commits
    // the highlighted row; with Key_End that is the last row.
    list->showPopup();
    QTest::keyClick(list->view(), key);
    QTest::keyClick(list->view(), Qt::Key_Return);
  }
  // Fills the fields directly, without key events, for tests that only need the values present.
  void TypeEntry(const char* notes, const char* amount) {
    panel->edNotes->setPlainText(QString::fromUtf8(notes));
    panel->edAmount->setText(QString::fromUtf8(amount));
  }
  TQuickAddPanel* panel = nullptr;
};

// The refund and expense kinds share the expense list (Unknown, Groceries, Rent, Add new...).
// Income has three entries, Unknown, Salary and Add new..., so switching to it shows Unknown. The
// steps expect Groceries to survive refund and back to expense, and expect Unknown after a detour
// through income.
TEST_F(EntryTest, PanelKindSwitchKeepsTheSharedExpenseList) {
  // One Groceries row is stored and refreshed into the list, so row 0 of the "name" column is its
  // cell for the highlight check.
  dm->RefreshTransactionList(AddTransaction(kKindExpense, groceries, 3, EncodeDate(2024, 5, 2)));
  TTransactionListModel* list = window->TransactionListModel();
  const QModelIndex groceriesCell = list->index(0, list->ColumnOfField(QStringLiteral("name")));
  Choose(panel->cbCategory, "Groceries");
  struct Step { QRadioButton* button; int kind; const char* shown; int entries; };
  const Step steps[] = {
      {panel->rbRefund, kKindRefund, "Groceries", 4},  // Unknown, Groceries, Rent, Add new...
      {panel->rbOutFlow, kKindExpense, "Groceries", 4},
      {panel->rbInFlow, kKindIncome, "Unknown", 3},
      {panel->rbRefund, kKindRefund, "Unknown", 4},
  };
  for (const Step& s : steps) {
    QTest::mouseClick(s.button, Qt::LeftButton);
    EXPECT_EQ(window->EntryKind(), s.kind);
    EXPECT_EQ(panel->cbCategory->currentText(), QString::fromUtf8(s.shown)) << s.kind;
    EXPECT_EQ(panel->cbCategory->count(), s.entries);
    // The transaction list highlights the category shown here.
    EXPECT_EQ(groceriesCell.data(Qt::BackgroundRole) == QColor(255, 255, 0), QLatin1String(s.shown) == QLatin1String("Groceries"));
  }
}

// No is answered first, then Yes, on the same panel with the same typed entry. The count is
// cumulative, so it reads 0 after No and 1 after Yes. Only a stored entry empties the notes.
TEST_F(EntryTest, ZeroAmountIsStoredOnlyWhenConfirmed) {
  for (const int answer : {int(mb::IdNo), int(mb::IdYes)}) {
    // A new box script on each pass, so Texts holds only the question from this pass.
    ScriptedMessageBoxes boxes;
    boxes.Answer(answer);
    TypeEntry("nothing paid", "0");
    QTest::mouseClick(panel->btAddTransaction, Qt::LeftButton);
    ASSERT_EQ(boxes.Texts(), QStringList{QStringLiteral("The transaction amount was not set. Continue?")});
    EXPECT_EQ(boxes.Captions().first(), QStringLiteral("New Transaction"));
    EXPECT_EQ(boxes.Flags().first(), mb::YesNo | mb::IconWarning | mb::DefButton2);  // No is the default
    EXPECT_EQ(Count(QStringLiteral("transactions")), answer == mb::IdYes ? 1 : 0);
    EXPECT_EQ(panel->edNotes->toPlainText().isEmpty(), answer == mb::IdYes);
  }
}

TEST_F(EntryTest, EnterInTheAmountStoresARefundAndStartsTheNextEntry) {
  // The typed digits and the Return key need an active window to reach the amount field.
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Choose(panel->cbCategory, "Groceries");
  QTest::mouseClick(panel->rbRefund, Qt::LeftButton);
  panel->edDate->setDate(QDate(2024, 5, 7));
  panel->edNotes->setPlainText(QStringLiteral("bottle return"));
  panel->edAmount->setFocus();
  QTest::keyClicks(panel->edAmount, QStringLiteral("25"));
  QTest::keyClick(panel->edAmount, Qt::Key_Return);

  ASSERT_EQ(Count(QStringLiteral("transactions")), 1);
  // The count check above leaves exactly one row, so max(tid) is that row.
  const int tid = Value(QStringLiteral("select max(tid) from transactions")).toInt();
  EXPECT_EQ(Stored(QStringLiteral("typeid"), tid).toInt(), kKindRefund);
  // A refund is stored as an inflow with a zero outflow, even though it uses an expense category.
  EXPECT_EQ(Stored(QStringLiteral("inflow"), tid).toDouble(), 25.0);
  EXPECT_EQ(Stored(QStringLiteral("outflow"), tid).toDouble(), 0.0);
  EXPECT_EQ(Stored(QStringLiteral("catid"), tid).toInt(), groceries);
  EXPECT_EQ(Stored(QStringLiteral("tdate"), tid).toDouble(), EncodeDate(2024, 5, 7));
  EXPECT_EQ(Stored(QStringLiteral("notes"), tid).toString(), QStringLiteral("bottle return"));
  // Amount and notes are emptied; kind, date and category stay for the next entry.
  EXPECT_EQ(panel->edAmount->Reading().value, 0.0);
  EXPECT_TRUE(panel->edNotes->toPlainText().isEmpty());
  EXPECT_TRUE(panel->rbRefund->isChecked());
  EXPECT_EQ(panel->edDate->date(), QDate(2024, 5, 7));
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Groceries"));
  // Focus goes back to the category list, ready for the next entry, as the keyboard test below
  // also relies on.
  EXPECT_EQ(QApplication::focusWidget(), panel->cbCategory);
  // The new row becomes the list's current record, not only a stored row.
  EXPECT_EQ(dm->tmTransactions.Current().tid, tid);  // shown and selected
}

// The German case reads the comma as a decimal mark; the US case reads it as grouping. Text that
// is not a number and a negative amount are each refused with one message, and the typed text is
// kept in the field.
TEST_F(EntryTest, AmountsAreReadInTheRegionAndRefusedTextsStoreNothing) {
  struct Case { QLocale locale; const char* text; double stored; bool refused; };
  const Case cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "1234,56", 1234.56, false},
      {QLocale(QLocale::English, QLocale::UnitedStates), "1,234.56", 1234.56, false},
      {QLocale(QLocale::English, QLocale::UnitedStates), "12 apples", 0, true},
      {QLocale(QLocale::English, QLocale::UnitedStates), "-5", 0, true},
  };
  for (const Case& c : cases) {
    // The default locale is set before typing so that parsing uses it. After the loop it is put
    // back to US English, not to the default from before the test.
    QLocale::setDefault(c.locale);
    ScriptedMessageBoxes boxes;
    // Taken on each pass, because accepted cases add rows that later cases must not count.
    const int before = Count(QStringLiteral("transactions"));
    TypeEntry("typed", c.text);
    // Calls the handler directly, so no focus or active window is needed.
    window->btAddTransactionClick();
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Count(QStringLiteral("transactions")), before + (c.refused ? 0 : 1));
    EXPECT_EQ(boxes.Texts().size(), c.refused ? 1 : 0);
    if (c.refused) EXPECT_EQ(panel->edAmount->text(), QString::fromUtf8(c.text));  // kept to be corrected
    else EXPECT_EQ(Value(QStringLiteral("select outflow from transactions order by tid desc")).toDouble(), c.stored);
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(EntryTest, AFailedStoreKeepsAmountAndNotes) {
  // With the table gone the insert fails. The handler is expected to throw jet::EngineError and
  // leave both inputs as typed so the entry can be tried again.
  dm->dbConnection.Execute(QStringLiteral("DROP TABLE transactions"));
  TypeEntry("kept", "12.5");
  EXPECT_THROW(window->btAddTransactionClick(), jet::EngineError);
  EXPECT_EQ(panel->edNotes->toPlainText(), QStringLiteral("kept"));
  EXPECT_EQ(panel->edAmount->Reading().value, 12.5);
}

// The callback drives the modal editor and then cancels it, so EditTransactionDialog returns false
// and record keeps catid 0. Each kind's list returns to the last category chosen in it: income
// shows Unknown until Salary is chosen, and refund shows the Groceries chosen under expense,
// because the two kinds share that list.
TEST_F(EntryTest, EditorBringsEachListBackToItsLastCategory) {
  TTransaction record;
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmTransaction*>(dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Transaction"));
    EXPECT_TRUE(editor->rbOutFlow->isChecked());
    EXPECT_EQ(editor->cbCategory->currentText(), QStringLiteral("Unknown"));
    // Groceries is chosen under the starting expense kind, before any switch.
    editor->cbCategory->setCurrentIndex(editor->cbCategory->findText(QStringLiteral("Groceries")));
    struct Step { QRadioButton* button; const char* shown; const char* choose; };
    const Step steps[] = {
        {editor->rbInFlow, "Unknown", "Salary"},
        {editor->rbOutFlow, "Groceries", nullptr},
        {editor->rbInFlow, "Salary", nullptr},
        {editor->rbRefund, "Groceries", nullptr},
        {editor->rbOutFlow, "Groceries", nullptr},
    };
    for (const Step& s : steps) {
      QTest::mouseClick(s.button, Qt::LeftButton);
      EXPECT_EQ(editor->cbCategory->currentText(), QString::fromUtf8(s.shown)) << s.button->text().toStdString();
      // Only the first step chooses a category; the later steps check what each switch brings
      // back.
      if (s.choose) editor->cbCategory->setCurrentIndex(editor->cbCategory->findText(QString::fromUtf8(s.choose)));
    }
    QTest::mouseClick(editor->btCancel, Qt::LeftButton);
  });
  EXPECT_FALSE(window->EditTransactionDialog(&record));
  EXPECT_EQ(record.catid, 0);
}

// The amount is stored with three decimals and shown rounded as 100.13. Saving without edits must
// keep 100.125, the bank reference and the category.
TEST_F(EntryTest, EditingKeepsTheBankReferenceAndMovesTheAmountWithTheKind) {
  const int tid = AddTransaction(kKindIncome, salary, 100.125, EncodeDate(2024, 5, 3), QStringLiteral("BANK-7"));
  dm->RefreshTransactionList(tid);
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmTransaction*>(dialog);
    EXPECT_TRUE(editor->rbInFlow->isChecked());
    EXPECT_EQ(editor->cbCategory->currentText(), QStringLiteral("Salary"));
    EXPECT_EQ(editor->edAmount->text(), QStringLiteral("100.13"));
    QTest::mouseClick(editor->btSave, Qt::LeftButton);
  });
  ASSERT_TRUE(window->TransactionsPage()->EditTransaction());
  EXPECT_EQ(Stored(QStringLiteral("reference"), tid).toString(), QStringLiteral("BANK-7"));
  EXPECT_EQ(Stored(QStringLiteral("inflow"), tid).toDouble(), 100.125);  // not the two decimals shown
  EXPECT_EQ(Stored(QStringLiteral("catid"), tid).toInt(), salary);

  // The second edit only switches to expense. The amount must move from inflow to outflow, with
  // inflow zeroed and the reference still kept.
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmTransaction*>(dialog);
    QTest::mouseClick(editor->rbOutFlow, Qt::LeftButton);
    QTest::mouseClick(editor->btSave, Qt::LeftButton);
  });
  ASSERT_TRUE(window->TransactionsPage()->EditTransaction());
  EXPECT_EQ(Stored(QStringLiteral("typeid"), tid).toInt(), kKindExpense);
  EXPECT_EQ(Stored(QStringLiteral("outflow"), tid).toDouble(), 100.125);
  EXPECT_EQ(Stored(QStringLiteral("inflow"), tid).toDouble(), 0.0);
  EXPECT_EQ(Stored(QStringLiteral("reference"), tid).toString(), QStringLiteral("BANK-7"));
}

// Rent is moved to another kind's number directly in the database, and the cache is rebuilt so the
// lists see the change. The editor's expense list no longer holds Rent, so nothing is selected.
// Saving must still keep the stored Rent id and write the new notes.
TEST_F(EntryTest, EditingKeepsACategoryThatItsKindsListNoLongerShows) {
  const int tid = AddTransaction(kKindExpense, rent, 700, EncodeDate(2024, 5, 3));
  dm->dbConnection.Execute(QStringLiteral("UPDATE categories SET typeid=2 WHERE catid=") + QString::number(rent));
  dm->RebuildCategoryCache();
  dm->RefreshTransactionList(tid);
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmTransaction*>(dialog);
    EXPECT_EQ(editor->cbCategory->currentIndex(), -1);
    editor->edNotes->setPlainText(QStringLiteral("may rent"));
    QTest::mouseClick(editor->btSave, Qt::LeftButton);
  });
  ASSERT_TRUE(window->TransactionsPage()->EditTransaction());
  EXPECT_EQ(Stored(QStringLiteral("catid"), tid).toInt(), rent);
  EXPECT_EQ(Stored(QStringLiteral("notes"), tid).toString(), QStringLiteral("may rent"));
}

// Opening the editor from the transactions page and saving a new entry also empties the notes half
// typed in the quick-add panel.
TEST_F(EntryTest, NewInTheEditorStoresAndEmptiesThePanel) {
  panel->edNotes->setPlainText(QStringLiteral("half typed"));
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmTransaction*>(dialog);
    editor->cbCategory->setCurrentIndex(editor->cbCategory->findText(QStringLiteral("Rent")));
    editor->edAmount->setText(QStringLiteral("700"));
    QTest::mouseClick(editor->btSave, Qt::LeftButton);
  });
  QTest::mouseClick(window->TransactionsPage()->sbAddNewTransaction, Qt::LeftButton);
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions where outflow=700")).toInt(), rent);
  EXPECT_TRUE(panel->edNotes->toPlainText().isEmpty());
}

// With Rent chosen and the refund kind set, "Add new..." opens the category dialog preset to
// expense. Cancelling puts the list back on Rent. Saving "Bottles" selects it, keeps the refund
// kind, and leaves the new category stored as an expense.
TEST_F(EntryTest, AddNewInTheListCancelledGoesBackAndSavedSelectsTheNewCategory) {
  Choose(panel->cbCategory, "Rent");
  QTest::mouseClick(panel->rbRefund, Qt::LeftButton);
  panel->cbCategory->setFocus();
  WhenDialogShows([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add a new category"));
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbOutFlow")->isChecked());  // a refund takes an expense category
    QTest::mouseClick(Child<QPushButton>(dialog, "btCancel"), Qt::LeftButton);
  });
  ChooseInOpenList(panel->cbCategory, Qt::Key_End);  // the last entry, "Add new..."
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Rent"));

  WhenDialogShows([](QWidget* dialog) {
    Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Bottles"));
    QTest::mouseClick(Child<QPushButton>(dialog, "btOk"), Qt::LeftButton);
  });
  ChooseInOpenList(panel->cbCategory, Qt::Key_End);
  EXPECT_TRUE(panel->rbRefund->isChecked());
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Bottles"));
  // Looks up the kind stored for the id behind the current entry.
  EXPECT_EQ(dm->CategoryType(ckAll, panel->cbCategory->CategoryIdAt(panel->cbCategory->currentIndex())), kKindExpense);
}

// Keys on the closed list step through the entries. Down, End and PageDown are expected to stop on
// Rent, the last real entry, and never select "Add new...".
TEST_F(EntryTest, StepsThroughTheClosedListNeverOpenTheNewCategoryDialog) {
  Choose(panel->cbCategory, "Rent");
  panel->cbCategory->setFocus();
  // A dialog opened by mistake is recorded and cancelled instead of waiting.
  bool dialogShown = false;
  QTimer watcher;
  watcher.setInterval(10);
  // A modal dialog runs its own event loop, so this timer still fires while the dialog is open.
  // Closing the dialog lets the key click return, and the flag records that it opened.
  QObject::connect(&watcher, &QTimer::timeout, [&dialogShown] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogShown = true;
      modal->close();
    }
  });
  watcher.start();
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown}) QTest::keyClick(panel->cbCategory, key);
  // Lets a queued timeout or deferred dialog run before the flag is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Rent"));  // the last real entry
  EXPECT_FALSE(panel->cbCategory->IsAddNewEntry(panel->cbCategory->currentIndex()));
  // Going up from there still works.
  QTest::keyClick(panel->cbCategory, Qt::Key_Up);
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Groceries"));
}

// The panel starts on the expense list. Making an income category from its "Add new..." entry is
// expected to switch the panel to income and select the new category.
TEST_F(EntryTest, AnIncomeCategoryMadeFromAnExpenseListSwitchesTheKind) {
  WhenDialogShows([](QWidget* dialog) {
    QTest::mouseClick(Child<QRadioButton>(dialog, "rbInFlow"), Qt::LeftButton);
    Child<QLineEdit>(dialog, "edName")->setText(QStringLiteral("Bonus"));
    QTest::mouseClick(Child<QPushButton>(dialog, "btOk"), Qt::LeftButton);
  });
  panel->cbCategory->setFocus();
  ChooseInOpenList(panel->cbCategory, Qt::Key_End);
  EXPECT_TRUE(panel->rbInFlow->isChecked());
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Bonus"));
}

TEST_F(EntryTest, ReloadingTheListKeepsItsCategoryWhenANewOneComesBeforeIt) {
  Choose(panel->cbCategory, "Rent");
  // Books sorts before Rent and shifts Rent one place down. The reload must find Rent again by its
  // category, not by its old index.
  AddCategory(QStringLiteral("Books"), kKindExpense);  // sorts before Rent
  window->ReloadCategoryCombo();
  EXPECT_EQ(panel->cbCategory->currentText(), QStringLiteral("Rent"));
}

// The current row is an income row, so the menu lists the income categories by name (Bonus,
// Salary), including the row's own category, then a separator and "Add New Category" tagged with
// the income kind. Only Bonus has a back colour, so only it gets an icon.
TEST_F(EntryTest, ChangeCategoryMenuListsTheRowsKindAndMovesTheCurrentRow) {
  TCategory bonus;
  bonus.name = QStringLiteral("Bonus");
  bonus.typeid_ = kKindIncome;
  bonus.backcolor = TColor(0x04CCFF99);
  dm->InsertCategory(&bonus);
  const int tid = AddTransaction(kKindIncome, salary, 10, EncodeDate(2024, 5, 2));
  dm->RefreshTransactionList(tid);
  QMenu* menu = window->TransactionsPage()->mnChangeCategory;
  // Emitting aboutToShow fills the menu without showing it.
  Q_EMIT menu->aboutToShow();
  QStringList captions;
  for (QAction* item : menu->actions()) captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(captions, QStringList({QStringLiteral("Bonus"), QStringLiteral("Salary"), QStringLiteral("-"), QStringLiteral("Add New Category")}));
  EXPECT_FALSE(menu->actions()[0]->icon().isNull());  // its own colour
  EXPECT_TRUE(menu->actions()[1]->icon().isNull());
  EXPECT_EQ(menu->actions()[3]->property("tag").toInt(), kKindIncome);
  // Triggering an entry moves the current row. Both the stored category and the list's current
  // record, name included, must follow.
  menu->actions()[0]->trigger();
  EXPECT_EQ(Stored(QStringLiteral("catid"), tid).toInt(), bonus.catid);
  EXPECT_EQ(dm->tmTransactions.Current().catid, bonus.catid);
  EXPECT_EQ(dm->tmTransactions.Current().name, QStringLiteral("Bonus"));
}

// Five Groceries rows on 1 to 5 May fill the category page's list in date order, so row i is
// tids[i]. The clicks mark rows 3, 2 and 0, with 0 as the current row. Moving them to Rent leaves
// tids[1] and tids[4], and the current record becomes tids[1], the row after the first marked one.
TEST_F(EntryTest, SetCategoryMovesTheMarkedRowsAndShowsTheFirstRowsNeighbour) {
  std::vector<int> tids;
  for (int day = 1; day <= 5; ++day) tids.push_back(AddTransaction(kKindExpense, groceries, day, EncodeDate(2024, 5, day)));
  window->ShowPage(kPageCategories);
  // Refreshes every page now, so the categories page has loaded before a category is located.
  window->MarkStale(rpAll, TRefresh::Now);
  dm->LocateCategory(groceries);
  TDataGrid* grTransCat = window->CategoriesPage()->grTransCat;
  ASSERT_EQ(grTransCat->model()->rowCount(), 5);
  auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grTransCat->viewport(), Qt::LeftButton, modifiers, grTransCat->visualRect(grTransCat->model()->index(row, 0)).center());
  };
  click(3, {});
  click(2, Qt::ControlModifier);
  click(0, Qt::ControlModifier);  // the current row
  Q_EMIT window->CategoriesPage()->pmSetCategory->aboutToShow();
  QAction* toRent = window->CategoriesPage()->pmSetCategory->actions().first();
  ASSERT_EQ(toRent->text(), QStringLiteral("Rent"));  // Groceries itself is left out
  toRent->trigger();
  for (size_t i = 0; i < tids.size(); ++i)
    EXPECT_EQ(Stored(QStringLiteral("catid"), tids[i]).toInt(), (i == 0 || i == 2 || i == 3) ? rent : groceries) << i;
  ASSERT_EQ(grTransCat->model()->rowCount(), 2);
  EXPECT_EQ(dm->quTransCat.AsInteger(QStringLiteral("tid")), tids[1]);  // the neighbour of the first row

  // The remaining rows are tids[1] and tids[4], so row 1 is tids[4]. With a single marked row only
  // it moves, and tids[1] stays current.
  click(1, {});  // one marked row: the current row alone
  window->CategoriesPage()->MoveToCategory(grTransCat, rent);
  EXPECT_EQ(Stored(QStringLiteral("catid"), tids[4]).toInt(), rent);
  EXPECT_EQ(Stored(QStringLiteral("catid"), tids[1]).toInt(), groceries);
  EXPECT_EQ(dm->quTransCat.AsInteger(QStringLiteral("tid")), tids[1]);
}

// For Groceries, the menu lists the other expense categories, so only Rent comes before the
// separator. For Salary there is no other income category, leaving just the separator and "Add New
// Category" tagged income.
TEST_F(EntryTest, CategoryTransactionsMenusListTheSummarysTypeWithoutItsCategory) {
  window->ShowPage(kPageCategories);
  window->MarkStale(rpAll, TRefresh::Now);
  dm->LocateCategory(groceries);
  QMenu* menu = window->CategoriesPage()->pmSetCategory;
  Q_EMIT menu->aboutToShow();
  QStringList captions;
  for (QAction* item : menu->actions()) captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  EXPECT_EQ(captions, QStringList({QStringLiteral("Rent"), QStringLiteral("-"), QStringLiteral("Add New Category")}));

  dm->LocateCategory(salary);
  Q_EMIT window->CategoriesPage()->mnTransCatChangeCategory->aboutToShow();
  EXPECT_EQ(window->CategoriesPage()->mnTransCatChangeCategory->actions().size(), 2);  // no other income category: "-" and "Add New Category"
  EXPECT_EQ(window->CategoriesPage()->mnTransCatChangeCategory->actions().last()->property("tag").toInt(), kKindIncome);
}

// Tab from the expense button visits date, category, notes, amount and the add button in that
// order. Focus may sit in a child of the date field, hence the ancestor check.
TEST_F(EntryTest, TheWholeEntryWorksFromTheKeyboard) {
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  panel->rbOutFlow->setFocus();
  const QList<QWidget*> order{panel->edDate, panel->cbCategory, panel->edNotes, panel->edAmount, panel->btAddTransaction};
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == expected || expected->isAncestorOf(focused)) << expected->objectName().toStdString();
  }
  // Category by typing, notes, amount, Enter; twice in a row.
  for (const auto& [letters, notes, amount] : {std::tuple{"r", "may", "700"}, std::tuple{"g", "market", "31.2"}}) {
    panel->cbCategory->setFocus();
    QTest::keyClicks(panel->cbCategory, QLatin1String(letters));
    // Return goes to the list's view to commit the entry reached by typing.
    QTest::keyClick(panel->cbCategory->view(), Qt::Key_Return);
    QTest::keyClick(panel->cbCategory, Qt::Key_Tab);
    QTest::keyClicks(panel->edNotes, QLatin1String(notes));
    QTest::keyClick(panel->edNotes, Qt::Key_Tab);
    QTest::keyClicks(panel->edAmount, QLatin1String(amount));
    QTest::keyClick(panel->edAmount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), panel->cbCategory);
  }
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions where notes='may'")).toInt(), rent);
  EXPECT_EQ(Value(QStringLiteral("select outflow from transactions where notes='market'")).toDouble(), 31.2);
  EXPECT_EQ(Value(QStringLiteral("select catid from transactions where notes='market'")).toInt(), groceries);
}

TEST_F(EntryTest, TheEditorsLabelsCarryAccelerators) {
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmTransaction*>(dialog);
    // The keys go to the focused control, which the dialog has once it is active.
    if (!QTest::qWaitForWindowActive(editor)) {
      ADD_FAILURE() << "the editor never became active";
      editor->reject();
      return;
    }
    struct Key { Qt::Key key; QWidget* target; };
    const Key keys[] = {{Qt::Key_N, editor->edNotes}, {Qt::Key_A, editor->edAmount}, {Qt::Key_C, editor->cbCategory},
                        {Qt::Key_D, editor->edDate}};
    for (const Key& k : keys) {
      QTest::keyClick(QApplication::focusWidget(), k.key, Qt::AltModifier);
      QWidget* focused = QApplication::focusWidget();
      EXPECT_TRUE(focused == k.target || k.target->isAncestorOf(focused)) << k.target->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    // The wait lets the accelerator's deferred click finish before the button is checked.
    QTest::qWait(200);  // a button's accelerator clicks it after its press animation
    EXPECT_TRUE(editor->rbInFlow->isChecked());
    editor->reject();
  });
  TTransaction record;
  window->EditTransactionDialog(&record);
}

}  // namespace
