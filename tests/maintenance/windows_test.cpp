// The budget file commands as the user meets them: menu items, the three
// dialogs, the questions and the messages.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "support/gui/form_backup_setup.h"
#include "support/gui/form_bulk_delete.h"
#include "support/gui/form_protect_database.h"
#include "tests/maintenance/file_care_fixture.h"
#include "ui/file_box.h"
#include "ui/main.h"

namespace {

// Looks up a descendant of the given type by object name through findChild, which searches
// recursively. When nothing matches, the test records a non-fatal failure carrying the name, so a
// renamed widget shows up by its name in the output.
template <typename T>
T* Child(QObject* parent, const char* name) {
  T* child = parent->findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Presses the left mouse button on the named push button inside the dialog, as a user would.
void Click(QObject* dialog, const char* button) { QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton); }

// Saves a picture of the dialog when TALLYVANE_SCREENSHOTS names a folder.
void Picture(QWidget* dialog, const char* name) {
  const QString folder = qEnvironmentVariable("TALLYVANE_SCREENSHOTS");
  // An unset or empty variable skips the grab, so ordinary runs write no files; otherwise the
  // picture goes to folder/name.png.
  if (!folder.isEmpty()) dialog->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Each test gets a main window built over the fixture's data module, with today pinned and every
// message box scripted and recorded.
class FileCareWindowTest : public FileCareFixture {
 protected:
  void SetUp() override {
    FileCareFixture::SetUp();
    // The window is built only after the fixture's SetUp, because it is made from *dm.
    window = std::make_unique<TfmMain>(*dm);
  }
  void TearDown() override {
    // The window is destroyed before the fixture tears down the data module it was built from.
    window.reset();
    FileCareFixture::TearDown();
  }
  QAction* Item(const char* name) { return Child<QAction>(window.get(), name); }
  // File1Click runs first, as opening the File menu would. FileItemsNeedAnOpenBudget shows that
  // this call is what refreshes the items' enabled state before the action fires.
  void Choose(const char* name) {
    window->File1Click();
    Item(name)->trigger();
  }
  int Transactions() { return Value(QStringLiteral("SELECT count(*) FROM transactions")).toInt(); }

  // The tests expect dates that follow from this day: the empty-budget deletion dialog opens at 10
  // May 2024 and runs to 31 Dec 2024.
  FixedToday today{QDate(2024, 5, 10)};
  ScriptedMessageBoxes boxes;
  std::unique_ptr<TfmMain> window;
};

// After CloseBudget, the five items that work on the open file turn off. Backup settings and bulk
// deletion stay enabled.
TEST_F(FileCareWindowTest, FileItemsNeedAnOpenBudget) {
  const char* items[] = {"Backup1", "Compact1", "SaveAs1", "SetPassword1", "Restore1"};
  window->File1Click();
  for (const char* name : items) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  dm->CloseBudget();
  window->File1Click();
  for (const char* name : items) EXPECT_FALSE(Item(name)->isEnabled()) << name;
  EXPECT_TRUE(Item("mnBackupSettings")->isEnabled());
  EXPECT_TRUE(Item("DeleteAllTransactions1")->isEnabled());
}

// With no backup set up yet, the first backup opens the settings dialog. It starts with the
// budget's folder, the suffix "_backup" and 0 history copies (at most 20). Saving 2 stores
// Backup\Histories = 2 and leaves exactly one "_backup_" file in the scratch folder.
TEST_F(FileCareWindowTest, TheFirstBackupAsksForTheSettings) {
  WhenDialogShows([this](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Backup Settings"));
    EXPECT_EQ(Child<TFileBox>(dialog, "edBackupLocation")->Text(), QFileInfo(file).absolutePath());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edBackupSuffix")->text(), QStringLiteral("_backup"));
    auto* copies = Child<QSpinBox>(dialog, "edHistoryCopies");
    EXPECT_EQ(copies->value(), 0);
    EXPECT_EQ(copies->maximum(), 20);
    copies->setValue(2);
    Picture(dialog, "backup_settings");
    Click(dialog, "btSave");
  });
  Choose("Backup1");
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("The backup for your database is complete.")});
  EXPECT_TRUE(dm->IsConnected());
  EXPECT_EQ(dm->Settings().ReadInteger(QStringLiteral("Backup\\Histories")), 2);
  EXPECT_EQ(FilesIn(scratch.Root()).filter(QStringLiteral("_backup_")).size(), 1);

  // Configured now: the next backup asks nothing; a failure says so.
  dm->SaveBackupSettings({scratch.Path(QStringLiteral("missing")), QStringLiteral("_b"), 2, true});
  // Backups now go to the scratch path "missing", so the second message reports that the backup
  // was not made, and the budget still stays connected.
  Choose("Backup1");
  ASSERT_EQ(boxes.Texts().size(), 2);
  EXPECT_TRUE(boxes.Texts()[1].contains(QStringLiteral("was not made"))) << boxes.Texts()[1].toStdString();
  EXPECT_TRUE(dm->IsConnected());
}

// Cancelling the settings dialog shows no message and writes no backup file.
TEST_F(FileCareWindowTest, CancelledSettingsMakeNoBackup) {
  WhenDialogShows([](QWidget* dialog) { Click(dialog, "btCancel"); });
  Choose("Backup1");
  EXPECT_TRUE(boxes.Texts().isEmpty());
  EXPECT_TRUE(FilesIn(scratch.Root()).filter(QStringLiteral("_backup_")).isEmpty());
}

// "sesame" against "sesam" keeps the dialog open with the match message. Typing one more "e" makes
// both boxes agree, and the file then reopens with 300 transactions only when given the new
// password.
TEST_F(FileCareWindowTest, PasswordsMustMatchAndTheFileOpensWithTheNewOne) {
  WhenDialogShows([this](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Password"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "edPassword")->echoMode(), QLineEdit::Password);
    QTest::keyClicks(Child<QLineEdit>(dialog, "edPassword"), QStringLiteral("sesame"));
    QTest::keyClicks(Child<QLineEdit>(dialog, "edConfirm"), QStringLiteral("sesam"));
    Picture(dialog, "set_password");
    Click(dialog, "btSet");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Passwords in both text boxes should match.")});
    QTest::keyClicks(Child<QLineEdit>(dialog, "edConfirm"), QStringLiteral("e"));
    Click(dialog, "btSet");
  });
  Choose("SetPassword1");
  EXPECT_EQ(boxes.Texts().last(), QStringLiteral("New password has been set for current database."));
  EXPECT_TRUE(dm->IsConnected());
  EXPECT_EQ(dm->DbPassword, QStringLiteral("sesame"));
  EXPECT_EQ(TransactionCount(file, QStringLiteral("sesame")), 300);

  // Both boxes empty remove the password.
  WhenDialogShows([](QWidget* dialog) { Click(dialog, "btSet"); });
  Choose("SetPassword1");
  // Both boxes empty: the stored password becomes empty and the file opens without one.
  EXPECT_EQ(dm->DbPassword, QString());
  EXPECT_EQ(TransactionCount(file), 300);
}

TEST_F(FileCareWindowTest, CompactRestoreAndSaveAsSayWhatHappened) {
  Choose("Compact1");
  EXPECT_EQ(boxes.Texts().last(), QStringLiteral("The database is compacted."));

  const QString copy = scratch.Path(QStringLiteral("copy.tvnf"));
  // The budget is closed before the copy and reopened after, so copy.tvnf holds the 300
  // transactions. The two added next exist only in the open file, and restoring from the copy
  // brings the count back to 300.
  dm->CloseBudget();
  ASSERT_TRUE(QFile::copy(file, copy));
  window->ReloadBudget();
  AddTransactions(QDate(2023, 1, 1), 2);
  // The file dialog answers are used in order: the first Restore gets gone.tvnf and reports no
  // restore, the second gets the copy, and Save As gets saved.tvnf.
  QStringList answers{scratch.Path(QStringLiteral("gone.tvnf")), copy, scratch.Path(QStringLiteral("saved.tvnf"))};
  // Every request must ask for the tvnf suffix. The earlier handler is kept and put back at the
  // end of the test.
  const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("tvnf"));
    return answers.takeFirst();
  });
  Choose("Restore1");
  EXPECT_EQ(boxes.Texts().last(), QStringLiteral("The database was not restored."));
  Choose("Restore1");
  EXPECT_EQ(boxes.Texts().last(),
            QStringLiteral("The database was restored from selected source. Previous database is moved to the Recycle Bin."));
  EXPECT_EQ(Transactions(), 300);
  Choose("SaveAs1");
  EXPECT_EQ(boxes.Texts().last(), QStringLiteral("The database was saved to the new location."));
  EXPECT_EQ(dm->CurrentFile->FileName, scratch.Path(QStringLiteral("saved.tvnf")));
  EXPECT_TRUE(dm->IsConnected());
  SetFileDialogHandler(previous);
}

TEST_F(FileCareWindowTest, BulkDeletionCountsAsksAndOffersABackup) {
  // The half day added to the value is dropped: the From date shows 1 Jan 2020.
  TfmBulkDelete dialog(DateToValue(QDate(2020, 1, 1)) + 0.5);
  EXPECT_EQ(dialog.dtFrom->date(), QDate(2020, 1, 1));
  EXPECT_EQ(dialog.dtTo->date(), QDate(2021, 12, 31));  // three years before 2024
  Picture(&dialog, "bulk_delete");

  // An end date of 31 Jan 2020 covers 31 transactions, so confirming takes the count from 300 to
  // 269.
  WhenDialogShows([](QWidget* d) {
    Child<QDateEdit>(d, "dtTo")->setDate(QDate(2020, 1, 31));
    Click(d, "btDelete");
  });
  // Scripted answers are used in the order the questions come: first the delete confirmation, then
  // the backup offer.
  boxes.Answer(mb::IdYes);  // delete 31
  boxes.Answer(mb::IdNo);   // no backup
  Choose("DeleteAllTransactions1");
  ASSERT_EQ(boxes.Texts().size(), 2);
  EXPECT_EQ(boxes.Texts()[0], QStringLiteral("Delete 31 transactions between 1/1/20 and 1/31/20?"));
  EXPECT_EQ(boxes.Captions()[0], QStringLiteral("Warning"));
  EXPECT_EQ(boxes.Flags()[0], mb::YesNo | mb::IconWarning);
  EXPECT_EQ(boxes.Texts()[1], QStringLiteral("Do the backup before deleting transactions?"));
  EXPECT_EQ(boxes.Flags()[1], mb::YesNo | mb::IconInformation);
  EXPECT_EQ(Transactions(), 269);

  // Through 29 Feb 2020 adds February's 29 days, which takes the count from 269 to 240. Accepting
  // the backup makes one "_backup_" copy before the delete, and that copy still holds 269.
  WhenDialogShows([](QWidget* d) {
    Child<QDateEdit>(d, "dtTo")->setDate(QDate(2020, 2, 29));
    Click(d, "btDelete");
  });
  boxes.Answer(mb::IdYes);
  boxes.Answer(mb::IdYes);  // with a backup first
  Choose("DeleteAllTransactions1");
  EXPECT_EQ(Transactions(), 240);
  EXPECT_TRUE(dm->IsConnected());
  const QStringList copies = FilesIn(scratch.Root()).filter(QStringLiteral("_backup_"));
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(TransactionCount(scratch.Path(copies.first())), 269);
}

// With every transaction gone, the dialog opens from today to the end of the year. Deleting then
// shows a single "Message" box with Ok and the information icon, and nothing is asked.
TEST_F(FileCareWindowTest, AnEmptyBudgetFindsNothingToDelete) {
  dm->DeleteTransactionsInRange(DateToValue(QDate(2000, 1, 1)), DateToValue(QDate(2030, 1, 1)));
  WhenDialogShows([](QWidget* d) {
    EXPECT_EQ(Child<QDateEdit>(d, "dtFrom")->date(), QDate(2024, 5, 10));
    EXPECT_EQ(Child<QDateEdit>(d, "dtTo")->date(), QDate(2024, 12, 31));
    Click(d, "btDelete");
  });
  Choose("DeleteAllTransactions1");
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("No transactions found between 5/10/24 and 12/31/24.")});
  EXPECT_EQ(boxes.Captions(), QStringList{QStringLiteral("Message")});
  EXPECT_EQ(boxes.Flags().first(), mb::Ok | mb::IconInformation);
}

}  // namespace
