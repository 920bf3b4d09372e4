// Category management: the category editor's names, colours and "Save && Add
// more"; deleting categories with and without a replacement.
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "store/category_colors.h"
#include "tests/ui/entry_fixture.h"
#include "ui/category_combo.h"
#include "ui/data_grid.h"
#include "ui/pages/categories_page.h"
#include "ui/color_palette.h"
#include "ui/form_category.h"
#include "ui/form_delete_category.h"
#include "ui/quick_add_panel.h"

namespace {

// Builds on EntryFixture, whose window and whose groceries and rent categories these tests use.
class CategoriesTest : public EntryFixture {
 protected:
  // Runs the editor on the category, types the name and saves; a refused
  // name leaves the editor open, which is then closed.
  int SaveWithName(TCategory* category, bool isNew, const QString& name, bool* stayedOpen) {
    // The answer is queued before EditCategoryDialog enters its modal loop. After OK, the editor's
    // visibility tells whether the name was refused. A refused editor is cancelled so that the
    // dialog call can return.
    WhenDialogShows([name, stayedOpen](QWidget* dialog) {
      auto* editor = qobject_cast<TfmCategory*>(dialog);
      editor->edName->setText(name);
      QTest::mouseClick(editor->btOk, Qt::LeftButton);
      *stayedOpen = editor->isVisible();
      if (*stayedOpen) QTest::mouseClick(editor->btCancel, Qt::LeftButton);
    });
    // The result is IdOk when the name was saved, and IdCancel when it was refused and then
    // cancelled.
    return EditCategoryDialog(*dm, category, isNew, window.get());
  }
  // Reads the raw stored text, so the tests can check the exact form a colour is saved in, such as
  // "$04CCFF99".
  QString StoredBackColor(int catid) {
    return Value(QStringLiteral("select backcolor from categories where catid=%1").arg(catid)).toString();
  }
};

// "food" exists as an expense category, and the fixture supplies Rent as income. Names are
// compared case-insensitively after trailing blanks are cut: "Food " becomes "Food" and clashes
// with "food". Rent clashes although the edited category is type 2. Only blanks count as empty. An
// unchanged starting name passes, but "GROCERIES" clashes with the fixture's Groceries.
TEST_F(CategoriesTest, NamesAreCheckedAcrossBothTypesWithTheStartingNameKept) {
  AddCategory(QStringLiteral("food"), kKindExpense);
  struct Case { const char* start; int type; const char* typed; const char* message; const char* accepted; };
  const Case cases[] = {
      {"", 1, "Food ", "Category \"Food\" already exists. Please use existing category or enter new one.", nullptr},
      {"", 2, "Rent", "Category \"Rent\" already exists. Please use existing category or enter new one.", nullptr},
      {"", 1, "   ", "Category name should not be empty.", nullptr},
      {"", 1, "  Garden  ", nullptr, "  Garden"},  // leading blanks kept, trailing removed
      {"Groceries", 1, "GROCERIES", "Category \"GROCERIES\" already exists. Please use existing category or enter new one.", nullptr},
      {"Groceries", 1, "Grocery", nullptr, "Grocery"},
      {"Groceries", 1, "Groceries", nullptr, "Groceries"},
  };
  for (const Case& c : cases) {
    ScriptedMessageBoxes boxes;
    TCategory category;
    category.name = QString::fromUtf8(c.start);
    category.typeid_ = c.type;
    category.backcolor = clWindow;
    category.color = clWindowText;
    bool stayedOpen = false;
    // The category counts as new only when it starts with no name.
    const int result = SaveWithName(&category, *c.start == '\0', QString::fromUtf8(c.typed), &stayedOpen);
    SCOPED_TRACE(c.typed);
    // A refused name keeps the editor open and shows exactly one box, with the program's caption.
    // The dialog returns IdCancel and the category is left as it was.
    if (c.message) {
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(boxes.Captions(), QStringList{QStringLiteral("Tallyvane")});
      EXPECT_EQ(result, mb::IdCancel);
      EXPECT_EQ(category.name, QString::fromUtf8(c.start));  // untouched
    } else {
      EXPECT_FALSE(stayedOpen);
      EXPECT_TRUE(boxes.Texts().isEmpty());
      EXPECT_EQ(result, mb::IdOk);
      EXPECT_EQ(category.name, QString::fromUtf8(c.accepted));
    }
  }
}

// The background 0x00123456 has no palette mark. It therefore checks the own-colour box and is
// shown in the colour shape, while the palette keeps its last square selected. The group "  Garden
// " is saved as "Garden", trimmed at both ends. Choosing income and unchecking the box stores
// clWindow as the background.
TEST_F(CategoriesTest, EditorShowsTheCategoryAndWritesBackTypeGroupAndColour) {
  TCategory category;
  category.name = QStringLiteral("Old");
  category.typeid_ = 0;  // stored without a type: listed, and so edited, as an expense category
  category.groupname = QStringLiteral("Home");
  category.backcolor = TColor(0x00123456);  // a colour from the colour dialog, no palette value
  category.color = clWindowText;
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmCategory*>(dialog);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit category"));
    EXPECT_FALSE(editor->btSaveAndAddAnother->isVisible());
    EXPECT_TRUE(editor->rbOutFlow->isChecked());
    EXPECT_TRUE(editor->ckColor->isChecked());
    EXPECT_EQ(editor->shColor->Fill, TColor(0x00123456));
    EXPECT_EQ(editor->Palette->SelectedIndex(), 26);  // the last square, white
    EXPECT_EQ(editor->edGroupName->currentText(), QStringLiteral("Home"));
    editor->edGroupName->setEditText(QStringLiteral("  Garden "));
    QTest::mouseClick(editor->rbInFlow, Qt::LeftButton);
    editor->ckColor->setChecked(false);  // no own colour
    QTest::mouseClick(editor->btOk, Qt::LeftButton);
  });
  ASSERT_EQ(EditCategoryDialog(*dm, &category, false, window.get()), mb::IdOk);
  EXPECT_EQ(category.typeid_, kKindIncome);
  EXPECT_EQ(category.groupname, QStringLiteral("Garden"));
  EXPECT_EQ(category.backcolor, clWindow);
  EXPECT_EQ(category.color, clWindowText);
}

// With no groups stored yet, the group box holds only the hint item, and its edit text stays
// empty. No palette square is selected.
TEST_F(CategoriesTest, NoGroupsYetOffersTheTypingHint) {
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmCategory*>(dialog);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add a new category"));
    ASSERT_EQ(editor->edGroupName->count(), 1);
    EXPECT_EQ(editor->edGroupName->itemText(0), QStringLiteral("Just type new group name"));
    EXPECT_TRUE(editor->edGroupName->currentText().isEmpty());
    EXPECT_FALSE(editor->ckColor->isChecked());
    EXPECT_EQ(editor->Palette->SelectedIndex(), -1);
    editor->reject();
  });
  TCategory category;
  category.typeid_ = kKindExpense;
  category.backcolor = clWindow;
  EXPECT_EQ(EditCategoryDialog(*dm, &category, true, window.get()), mb::IdCancel);
}

// Palette entries carry 0x04 in the top byte. The square at column 6 of row 1 is index 15 (9 per
// row: 1×9+6). Saved from the palette, that square keeps its mark as "$04CCFF99". The same RGB
// picked in the colour dialog is saved as "$00CCFF99".
TEST_F(CategoriesTest, PaletteColoursCarryTheirMarkAndDialogColoursDoNot) {
  const auto& palette = PaletteColors();
  EXPECT_EQ(palette.front(), TColor(0x04999999));
  EXPECT_EQ(palette.back(), TColor(0x04FFFFFF));
  EXPECT_EQ(palette[15], TColor(0x04CCFF99));  // red 153, green 255, blue 204

  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmCategory*>(dialog);
    editor->edName->setText(QStringLiteral("Garden"));
    // Each square starts at a 5-pixel margin plus kPitch times its column or row. Clicking the
    // centre avoids the gaps between squares.
    const QRect square(5 + 6 * TColorPalette::kPitch, 5 + TColorPalette::kPitch, TColorPalette::kSquare, TColorPalette::kSquare);
    QTest::mouseClick(editor->Palette, Qt::LeftButton, {}, square.center());
    EXPECT_TRUE(editor->ckColor->isChecked());
    QTest::mouseClick(editor->btOk, Qt::LeftButton);
  });
  const int fromPalette = window->AddNewCategory(kKindExpense);
  EXPECT_EQ(StoredBackColor(fromPalette), QStringLiteral("$04CCFF99"));

  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmCategory*>(dialog);
    editor->edName->setText(QStringLiteral("Pond"));
    // Queued before the click on the colour shape opens the colour dialog. Because the editor
    // stays modal under it, the ready check skips the editor and waits for the new dialog.
    WhenDialogShowsOver(editor, [](QWidget* colors) {
      auto* chooser = qobject_cast<QColorDialog*>(colors);
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->currentColor(), QColor(255, 255, 255));  // the box was off: the last square first
      chooser->setCurrentColor(QColor(153, 255, 204));
      chooser->accept();
    });
    QTest::mouseClick(editor->shColor, Qt::LeftButton);
    QTest::mouseClick(editor->btOk, Qt::LeftButton);
  });
  const int fromDialog = window->AddNewCategory(kKindExpense);
  EXPECT_EQ(StoredBackColor(fromDialog), QStringLiteral("$00CCFF99"));
}

// The list is built from the categories' own backgrounds. clWindow is skipped, and so is the
// second 0x04CCFF99. The remaining colours take the letters A to P in order: the palette colour,
// the blue-byte colour, and then the first 14 of the 20 made in the loop. The last is 0x100000+13
// = 0x10000D.
TEST_F(CategoriesTest, CustomColoursAreTheCategoriesOwnAtMostSixteenWithoutRepeats) {
  TUniStringList<TCategory> categories;
  auto add = [&categories](TColor backcolor) {
    auto* category = new TCategory();
    category->backcolor = backcolor;
    categories.AddObject(QString(), category);
  };
  add(TColor(0x04CCFF99));
  add(clWindow);
  add(TColor(0x000000FF));
  add(TColor(0x04CCFF99));
  for (int i = 0; i < 20; ++i) add(TColor(0x00100000 + i));
  const QStringList entries = CustomColorEntries(categories);
  ASSERT_EQ(entries.size(), 16);
  EXPECT_EQ(entries[0], QStringLiteral("ColorA=4CCFF99"));
  EXPECT_EQ(entries[1], QStringLiteral("ColorB=0000FF"));
  EXPECT_EQ(entries[2], QStringLiteral("ColorC=100000"));
  EXPECT_EQ(entries.last(), QStringLiteral("ColorP=10000D"));

  // The editor fills QColorDialog's custom slots from the stored categories. TColor 0x000000FF
  // lands in slot 0 as red 255, with its low byte taken as red.
  TCategory red;
  red.name = QStringLiteral("Red");
  red.typeid_ = kKindExpense;
  red.backcolor = TColor(0x000000FF);
  dm->InsertCategory(&red);
  TfmCategory editor(*dm, window.get());
  editor.FillCustomColors();
  EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
  EXPECT_EQ(QColorDialog::customColor(1), QColor(Qt::white));
}

// Each handler queues the next dialog's answer before clicking "Save && Add more", because the
// click opens the next editor in a new blocking exec(). The first editor switches to income and
// saves Bonus. The second starts as expense again and saves Tea. The third is cancelled.
TEST_F(CategoriesTest, SaveAndAddMoreStoresEachAndStartsAgainWithTheType) {
  auto saveAndMore = [](const char* name, bool switchType) {
    return [name, switchType](QWidget* dialog) {
      auto* editor = qobject_cast<TfmCategory*>(dialog);
      EXPECT_TRUE(editor->rbOutFlow->isChecked());
      EXPECT_TRUE(editor->edName->text().isEmpty());
      if (switchType) QTest::mouseClick(editor->rbInFlow, Qt::LeftButton);
      editor->edName->setText(QString::fromUtf8(name));
      QTest::mouseClick(editor->btSaveAndAddAnother, Qt::LeftButton);
    };
  };
  WhenDialogShows([&](QWidget* first) {
    WhenDialogShows([&](QWidget* second) {
      WhenDialogShows([](QWidget* third) { QTest::mouseClick(Child<QPushButton>(third, "btCancel"), Qt::LeftButton); });
      saveAndMore("Tea", false)(second);
    });
    saveAndMore("Bonus", true)(first);
  });
  // AddNewCategory returns the id saved last, which is Tea's. Bonus is looked up by name and must
  // be stored as income.
  const int last = window->AddNewCategory(kKindExpense);
  EXPECT_EQ(dm->CategoryName(ckAll, last), QStringLiteral("Tea"));
  EXPECT_EQ(dm->CategoryType(ckAll, last), kKindExpense);
  EXPECT_EQ(dm->CategoryType(kKindIncome, dm->AllCategories.Objects(dm->AllCategories.IndexOf(QStringLiteral("Bonus")))->catid), kKindIncome);
  // Type 0 gives -1.
  EXPECT_EQ(window->AddNewCategory(0), -1);
}

TEST_F(CategoriesTest, DeletingAnUnusedCategoryAsksByName) {
  const int travel = AddCategory(QStringLiteral("Travel"), kKindExpense);
  // The same unused category is offered for deletion twice. No keeps it; Yes then removes it. Both
  // times the question is a single Yes/No box with a question icon.
  for (const int answer : {int(mb::IdNo), int(mb::IdYes)}) {
    ScriptedMessageBoxes boxes;
    boxes.Answer(answer);
    window->DeleteCategory(travel);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Delete \"Travel\" category?")});
    EXPECT_EQ(boxes.Flags().first(), mb::YesNo | mb::IconQuestion);
    EXPECT_EQ(dm->FindCategory(ckAll, travel) != nullptr, answer == mb::IdNo);
  }
}

// Travel is used only by a schedule row due in 2030. The groceries transaction is used later, when
// Groceries itself is deleted.
TEST_F(CategoriesTest, ACategoryInUseMovesToTheChosenReplacementFirst) {
  const int travel = AddCategory(QStringLiteral("Travel"), kKindExpense);
  // A recurring item not yet due, so that no approval comes first.
  dm->dbConnection.Execute(QStringLiteral("INSERT INTO schedule (tnext, typeid, inflow, outflow, catid, notes) VALUES (%1, 1, 0, 9, %2, 'trip')")
                               .arg(EncodeDate(2030, 1, 1))
                               .arg(travel));
  const int tid = AddTransaction(kKindExpense, groceries, 3, EncodeDate(2024, 5, 3));

  // The chooser opens on Unknown and lists every category plus "Add new...". Picking the category
  // being deleted disables OK; going back to Unknown at index 0 enables it again.
  WhenDialogShows([](QWidget* dialog) {
    auto* chooser = qobject_cast<TfmReplaceDeletingCategory*>(dialog);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Delete Category"));
    EXPECT_EQ(chooser->laCategoryToBeDeleted->text(), QStringLiteral("Travel"));
    EXPECT_TRUE(chooser->laCategoryToBeDeleted->font().bold());
    EXPECT_EQ(chooser->cbCategory->currentText(), QStringLiteral("Unknown"));
    EXPECT_EQ(chooser->cbCategory->count(), 5);  // Unknown, Groceries, Rent, Travel, Add new...
    chooser->cbCategory->setCurrentIndex(chooser->cbCategory->findText(QStringLiteral("Travel")));
    EXPECT_FALSE(chooser->btOk->isEnabled());  // not itself
    chooser->cbCategory->setCurrentIndex(0);
    EXPECT_TRUE(chooser->btOk->isEnabled());
    EXPECT_EQ(chooser->btOk->text(), QStringLiteral("Replace && Delete"));
    QTest::mouseClick(chooser->btOk, Qt::LeftButton);
  });
  window->DeleteCategory(travel);  // used by one recurring item only
  EXPECT_EQ(dm->FindCategory(ckAll, travel), nullptr);
  // Replacing with Unknown writes catid 0 into the schedule row before Travel is removed.
  EXPECT_EQ(Value(QStringLiteral("select catid from schedule")).toInt(), 0);

  // Deleting Groceries with Rent chosen moves the transaction to Rent first.
  WhenDialogShows([](QWidget* dialog) {
    auto* chooser = qobject_cast<TfmReplaceDeletingCategory*>(dialog);
    chooser->cbCategory->setCurrentIndex(chooser->cbCategory->findText(QStringLiteral("Rent")));
    QTest::mouseClick(chooser->btOk, Qt::LeftButton);
  });
  window->DeleteCategory(groceries);
  EXPECT_EQ(Stored(QStringLiteral("catid"), tid).toInt(), rent);
  EXPECT_EQ(dm->FindCategory(ckAll, groceries), nullptr);

  // Cancelling the chooser leaves Rent in place, and the transaction stays on it.
  WhenDialogShows([](QWidget* dialog) { QTest::mouseClick(Child<QPushButton>(dialog, "btCancel"), Qt::LeftButton); });
  window->DeleteCategory(rent);
  EXPECT_NE(dm->FindCategory(ckAll, rent), nullptr);
  EXPECT_EQ(Stored(QStringLiteral("catid"), tid).toInt(), rent);
}

// The page is filled at once, so that locating Travel puts the cursor on its row. After the
// delete, the cursor stands on Zoo, the row that followed Travel.
TEST_F(CategoriesTest, DeletingOnTheCategoriesPageSelectsTheNextRow) {
  const int travel = AddCategory(QStringLiteral("Travel"), kKindExpense);
  const int zoo = AddCategory(QStringLiteral("Zoo"), kKindExpense);
  window->ShowPage(kPageCategories);
  window->MarkStale(rpAll, TRefresh::Now);
  dm->LocateCategory(travel);
  ScriptedMessageBoxes boxes;
  window->CategoriesPage()->btCategoryDeleteClick();
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Delete \"Travel\" category?")});
  EXPECT_EQ(dm->FindCategory(ckAll, travel), nullptr);
  EXPECT_EQ(dm->quCategories.AsInteger(QStringLiteral("catid")), zoo);
}

// Each double-click opens one dialog, so an answer is queued before each one. Row 0 holds the
// transactions without a category. Its total columns open transaction lists with different start
// dates, and its name column opens an empty category editor. The name column of Rent edits Rent.
TEST_F(CategoriesTest, DoubleClicksOnTheSummaryEditOrAddFromTheNameColumn) {
  AddTransaction(kKindExpense, 0, 5, EncodeDate(2024, 5, 4));  // a transaction without a category
  window->ShowPage(kPageCategories);
  window->MarkStale(rpAll, TRefresh::Now);
  QStringList captions;
  auto recordDialogs = [&captions] {
    WhenDialogShows([&captions](QWidget* dialog) {
      captions << dialog->windowTitle();
      static_cast<QDialog*>(dialog)->reject();
    });
  };
  TDataGrid* grCategories = window->CategoriesPage()->grCategories;
  TGridModel* model = grCategories->GridModel();
  auto doubleClick = [&](int catid, const char* field) {
    dm->LocateCategory(catid);
    const QModelIndex cell = model->index(model->CursorRow(), model->ColumnOfField(QLatin1String(field)));
    // The signal is emitted directly on the cell at the cursor row, so no on-screen cell position
    // has to be computed.
    Q_EMIT grCategories->doubleClicked(cell);
  };
  recordDialogs();
  doubleClick(0, "YTDNet");  // the year's transactions
  recordDialogs();
  doubleClick(0, "inflow");  // the month's
  recordDialogs();
  doubleClick(0, "name");  // the row of transactions without a category
  ASSERT_EQ(captions.size(), 3);
  EXPECT_TRUE(captions[0].startsWith(QStringLiteral("Undefined Category  from 1/1/")));
  EXPECT_TRUE(captions[1].startsWith(QStringLiteral("Undefined Category  from 5/1/")));
  EXPECT_EQ(captions[2], QStringLiteral("Add a new category"));

  recordDialogs();
  doubleClick(rent, "name");
  EXPECT_EQ(captions.last(), QStringLiteral("Edit category"));
}

// Catid 0 has no stored category, so a message is shown instead of the editor. The text ends its
// first line with "\n\r", in that order.
TEST_F(CategoriesTest, EditingACategoryThatDoesNotExistSaysSo) {
  ScriptedMessageBoxes boxes;
  window->EditCategory(0);
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("This category does not exist.\n\rTry to set existing category for transactions below")});
}

// The menu item edits the category chosen in the quick-add panel. After the rename, the panel's
// list is reloaded and still shows that category, under its new name.
TEST_F(CategoriesTest, EditingFromTheQuickAddMenuReloadsItsList) {
  window->QuickAdd()->cbCategory->setCurrentIndex(window->QuickAdd()->cbCategory->findText(QStringLiteral("Rent")));
  WhenDialogShows([](QWidget* dialog) {
    auto* editor = qobject_cast<TfmCategory*>(dialog);
    EXPECT_EQ(editor->edName->text(), QStringLiteral("Rent"));
    editor->edName->setText(QStringLiteral("Apartment"));
    QTest::mouseClick(editor->btOk, Qt::LeftButton);
  });
  window->mnEditCategoryClick();
  EXPECT_EQ(dm->CategoryName(ckAll, rent), QStringLiteral("Apartment"));
  EXPECT_EQ(window->QuickAdd()->cbCategory->currentText(), QStringLiteral("Apartment"));
}

}  // namespace
