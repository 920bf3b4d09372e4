// The welcome dialog and the budget file manager, driven as a user would.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "store/gui/form_budget_file_manager.h"
#include "store/gui/form_welcome.h"
#include "tests/support/budget_fixture.h"
#include "ui/file_box.h"

namespace {

// The first box is answered No and the second Yes, so only the second call invokes the report
// callback, with the message it was given. Both calls show a Yes/No warning.
TEST(OfferToReportCreateFailure, SaysWhyAndReportsOnYes) {
  ScriptedMessageBoxes boxes;
  QStringList reported;
  const auto report = [&](const QString& message) { reported << message; };
  boxes.Answer(mb::IdNo);
  OfferToReportCreateFailure(QStringLiteral("Disk full"), report);
  boxes.Answer(mb::IdYes);
  OfferToReportCreateFailure(QStringLiteral("Disk full"), report);
  ASSERT_EQ(boxes.Texts().size(), 2);
  EXPECT_EQ(boxes.Texts().first(),
            QStringLiteral("Tallyvane has tried to create a budget file and received this message:\nDisk full\nWould you like to report it?"));
  EXPECT_EQ(boxes.Captions().first(), QStringLiteral("Tallyvane"));
  EXPECT_EQ(boxes.Flags().first(), mb::YesNo | mb::IconWarning);
  EXPECT_EQ(reported, QStringList{QStringLiteral("Disk full")});
}

// Each test gets a data module built on its own settings file and started without a budget.
// TearDown releases the module before deleting that file.
class BudgetFileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dm = std::make_unique<Tdm>(TestSettingsFileName());
    dm->CreateWithoutBudget();
  }
  void TearDown() override {
    dm.reset();
    QFile::remove(TestSettingsFileName());
  }
  void Register(const QString& alias, const QString& file) {
    // Entries are keyed by alias, which is what the welcome dialog compares when it refuses an
    // alias that is already taken.
    dm->BudgetFiles.AddObject(alias, new TBudgetFile{file, alias});
  }
  template <typename T>
  static T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  ScratchFolder scratch;
  std::unique_ptr<Tdm> dm;
};

TEST_F(BudgetFileDialogsTest, FirstRunProceedCreatesTheProposedFile) {
  // Routing the hook to the real welcome dialog makes ChooseStartupBudgetFile show it, so the
  // callback below can inspect and click it.
  dm->Dialogs.ShowBudgetFileDialog = [this](TBudgetFile* entry, QString* backup, int use) {
    return ShowBudgetFileDialog(*dm, entry, backup, use);
  };
  // The callback runs once the dialog is on screen. It checks the first-run state (the create
  // option chosen, the backup field hidden) and then presses Proceed.
  WhenDialogShows([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Welcome to Tallyvane!"));
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbCreate")->isChecked());
    EXPECT_FALSE(Child<QWidget>(dialog, "edBackup")->isVisible());
    QTest::mouseClick(Child<QPushButton>(dialog, "btProceed"), Qt::LeftButton);
  });
  TBudgetFile* chosen = dm->ChooseStartupBudgetFile();
  ASSERT_NE(chosen, nullptr);
  // The proposed file takes the default name in the documents folder. It becomes the first
  // registered entry and the default, and it exists on disk. The test deletes it because it lies
  // outside the scratch folder.
  EXPECT_EQ(chosen->FileName, DocumentsFolderPath() + QStringLiteral("tallyvane.tvnf"));
  EXPECT_EQ(chosen->Alias, QStringLiteral("My Finances"));
  EXPECT_EQ(dm->BudgetFiles.IndexOfObject(chosen), 0);
  EXPECT_EQ(dm->ReadDefaultFileName(), chosen->FileName);
  EXPECT_TRUE(QFile::exists(chosen->FileName));
  QFile::remove(chosen->FileName);
}

TEST_F(BudgetFileDialogsTest, ProceedRefusesWithTheMessagesInOrder) {
  const QString existing = MakeBudgetFile(scratch.Path(QStringLiteral("exists.tvnf")));
  Register(QStringLiteral("Taken"), scratch.Path(QStringLiteral("taken.tvnf")));
  TBudgetFile entry;
  TfmWelcome dialog(*dm, &entry, buAdd);
  auto* alias = Child<QLineEdit>(&dialog, "edAlias");
  auto* file = Child<TFileBox>(&dialog, "edDatabase");
  ScriptedMessageBoxes boxes;
  // The alias and file name are trimmed before comparing, as " Taken " and the trailing spaces
  // after taken.tvnf show. The alias check comes first: the first case also names an existing file
  // but gets the alias message.
  struct Case { const char* alias; QString file; const char* option; const char* message; } cases[] = {
      {" Taken ", existing, "rbCreate", "This alias is already used for another budget file."},
      {"New", scratch.Path(QStringLiteral("taken.tvnf")) + QStringLiteral("  "), "rbCreate", "This file name is already used for another budget file."},
      {"New", existing, "rbCreate", "This file name already exists."},
      {"New", scratch.Path(QStringLiteral("missing.tvnf")), "rbUse", "This file name does not exist."},
  };
  for (const auto& c : cases) {
    alias->setText(QString::fromUtf8(c.alias));
    file->SetText(c.file);
    Child<QRadioButton>(&dialog, c.option)->setChecked(true);
    dialog.btProceedClick();
    EXPECT_EQ(boxes.Texts().last(), QString::fromUtf8(c.message));
    // After each refusal the result stays Rejected, so the dialog remains open for another try.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(boxes.Captions().last(), QStringLiteral("Tallyvane"));
  // The alias "New" is left from the last case, so using an existing, unregistered file passes
  // every check.
  Child<QRadioButton>(&dialog, "rbUse")->setChecked(true);
  file->SetText(existing);
  dialog.btProceedClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BudgetFileDialogsTest, AddProposesTheNextFreeFileName) {
  // A suffix is taken when a file of that stem exists with either extension: tallyvane.tvnf blocks
  // the plain name and tallyvane2.mdb blocks 2, which leaves tallyvane3.tvnf.
  for (const char* name : {"tallyvane.tvnf", "tallyvane2.mdb"}) {
    QFile f(DocumentsFolderPath() + QLatin1String(name));
    f.open(QIODevice::WriteOnly);
  }
  TBudgetFile entry;
  TfmWelcome dialog(*dm, &entry, buAdd);
  EXPECT_EQ(dialog.FileName(), DocumentsFolderPath() + QStringLiteral("tallyvane3.tvnf"));
  // Add mode changes the title and turns Exit into Cancel, unlike the first-run dialog.
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add New Tallyvane File"));
  EXPECT_EQ(Child<QPushButton>(&dialog, "btExit")->text(), QStringLiteral("Cancel"));
  QFile::remove(DocumentsFolderPath() + QStringLiteral("tallyvane.tvnf"));
  QFile::remove(DocumentsFolderPath() + QStringLiteral("tallyvane2.mdb"));
}

// Edit mode opens on "use existing". The duplicate-alias check skips the entry being edited, so
// its own alias is accepted while another entry's alias is refused.
TEST_F(BudgetFileDialogsTest, EditKeepsItsOwnAliasAndRefusesAnother) {
  const QString a = MakeBudgetFile(scratch.Path(QStringLiteral("a.tvnf")));
  Register(QStringLiteral("A"), a);
  Register(QStringLiteral("B"), scratch.Path(QStringLiteral("b.tvnf")));
  TfmWelcome dialog(*dm, dm->BudgetFiles.Objects(0), buEdit);
  ScriptedMessageBoxes boxes;
  EXPECT_TRUE(Child<QRadioButton>(&dialog, "rbUse")->isChecked());
  Child<QLineEdit>(&dialog, "edAlias")->setText(QStringLiteral("B"));
  dialog.btProceedClick();
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("This alias is already used for another budget file.")});
  Child<QLineEdit>(&dialog, "edAlias")->setText(QStringLiteral("A"));
  dialog.btProceedClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BudgetFileDialogsTest, ManagerRemovesTheDefaultAndKeepsTheOpenBudgetUsable) {
  const QString a = MakeBudgetFile(scratch.Path(QStringLiteral("a.tvnf")));
  const QString b = MakeBudgetFile(scratch.Path(QStringLiteral("b.tvnf")));
  Register(QStringLiteral("A"), a);
  Register(QStringLiteral("B"), b);
  dm->SaveRegistry();
  ASSERT_TRUE(dm->SwitchBudgetFile(dm->BudgetFiles.Objects(0)));
  // A is registered, saved, opened and made the default, so FillList selects it and the default
  // mark is checked.
  dm->SetDefaultFile(dm->BudgetFiles.Objects(0));

  TfmBudgetFileManager manager(*dm);
  manager.FillList(dm->CurrentFile);
  auto* mark = Child<QCheckBox>(&manager, "cbMarkDefault");
  EXPECT_TRUE(mark->isChecked());
  ScriptedMessageBoxes boxes;
  // Deleting the selected default entry asks whether to delete the file as well. Answering No
  // keeps A on disk, unregisters it and clears the default file name.
  boxes.Answer(mb::IdNo);  // keep the file on disk
  manager.btDeleteClick();
  EXPECT_EQ(boxes.Texts().first(), QStringLiteral("Would you like also delete the budget file"));
  EXPECT_TRUE(QFile::exists(a));
  EXPECT_EQ(dm->ReadDefaultFileName(), QString());
  EXPECT_EQ(dm->BudgetFiles.Count(), 1);
  EXPECT_EQ(Child<QTreeWidget>(&manager, "ListView1")->topLevelItemCount(), 1);
  // The open budget keeps its name and alias.
  ASSERT_NE(dm->CurrentFile, nullptr);
  EXPECT_EQ(dm->CurrentFile->Alias, QStringLiteral("A"));
  EXPECT_TRUE(dm->IsConnected());

  boxes.Answer(mb::IdYes);  // remove B and its file: the open connection closes
  manager.btDeleteClick();
  EXPECT_FALSE(QFile::exists(b));
  EXPECT_FALSE(dm->IsConnected());
  // After the second deletion the saved count is 0 and the default mark is disabled, since no
  // entries remain.
  EXPECT_EQ(TSettingsFile(TestSettingsFileName()).ReadInteger(QStringLiteral("DBFiles\\Count")), 0);
  EXPECT_FALSE(mark->isEnabled());
}

// The first entry points at a file that no longer exists. The add hook asks for creation of a name
// with spaces and non-ASCII letters, which becomes the selected, non-default entry.
TEST_F(BudgetFileDialogsTest, ManagerAddsOnlyFilesThatExistAndOpensTheChoice) {
  Register(QStringLiteral("A"), scratch.Path(QStringLiteral("gone.tvnf")));  // deleted while registered
  TfmBudgetFileManager manager(*dm);
  manager.FillList(nullptr);
  const QString added = scratch.Path(QStringLiteral("new budget ünï.tvnf"));
  dm->Dialogs.ShowBudgetFileDialog = [&](TBudgetFile* entry, QString*, int use) {
    EXPECT_EQ(use, buAdd);
    entry->FileName = added;
    entry->Alias = QStringLiteral("New");
    return int(baCreate);
  };
  manager.btAddClick();
  ASSERT_EQ(dm->BudgetFiles.Count(), 2);
  EXPECT_EQ(manager.SelectedEntry()->FileName, added);
  EXPECT_FALSE(dm->IsDefaultFile(manager.SelectedEntry()));

  // When the dialog returns baNone, nothing is registered, so the count stays at 2.
  dm->Dialogs.ShowBudgetFileDialog = [](TBudgetFile*, QString*, int) { return int(baNone); };
  manager.btAddClick();
  EXPECT_EQ(dm->BudgetFiles.Count(), 2);

  // The modal manager returns the row chosen when Open is pressed, here the second row, which is
  // the newly added entry.
  WhenDialogShows([](QWidget* dialog) {
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    list->setCurrentItem(list->topLevelItem(1));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOpenSelected")), Qt::LeftButton);
  });
  TBudgetFile* chosen = ShowBudgetFileManager(*dm, nullptr);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Alias, QStringLiteral("New"));
}

}  // namespace
