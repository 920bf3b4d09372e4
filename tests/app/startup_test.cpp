// Start-up: errors while the budget opens or the main window is built are
// reported and the program carries on with the budget closed; budget files
// named on the command line or handed over by a later start are opened.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "app/startup.h"
#include "store/data_module.h"
#include "support/gui/application_errors.h"
#include "tests/support/test_support.h"
#include "ui/main.h"

namespace {

void RunSql(const QString& fileName, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(fileName).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The "DB" setting is written before the data module is made from the same settings file.
    file = MakeBudgetFile(scratch.Path(QStringLiteral("home.tvnf")));
    TSettingsFile(TestSettingsFileName()).WriteString(QStringLiteral("DB"), file);
    dm = std::make_unique<Tdm>(TestSettingsFileName());
    // Reports are collected into the list instead of being shown.
    errors.ShowErrorReport = [this](const QString& message) { reported << message; };
  }
  void TearDown() override {
    // The window was built over the data module, so it goes first.
    window.reset();
    if (dm) dm->DataModuleDestroy();
    dm.reset();
    // The settings file is removed so the next test starts from a fresh one.
    QFile::remove(TestSettingsFileName());
  }

  ScratchFolder scratch;
  QString file;
  std::unique_ptr<Tdm> dm;
  TApplicationErrors errors{[] { return TWebSite{}; }};
  QStringList reported;
  std::unique_ptr<TfmMain> window;
};

TEST_F(StartupTest, ABudgetThatCannotBeReconciledIsReportedAndLeftClosed) {
  // The table becomes a one-column view, a structure the open is expected to refuse.
  RunSql(file, "drop table categories; create view categories as select 1 as catid;");
  // The start still succeeds: there is one report and the connection is closed, yet CurrentFile
  // keeps naming the file.
  ASSERT_TRUE(CreateDataModule(*dm, errors));
  ASSERT_EQ(reported.size(), 1);
  EXPECT_FALSE(reported.first().isEmpty());
  EXPECT_FALSE(dm->IsConnected());
  ASSERT_NE(dm->CurrentFile, nullptr);
  EXPECT_EQ(dm->CurrentFile->FileName, file);

  window = CreateMainWindow(*dm, errors);
  ASSERT_NE(window, nullptr);
  // Building the window adds no second error to the one already counted.
  EXPECT_EQ(errors.Count(), 1);
}

TEST_F(StartupTest, AnErrorWhileTheWindowIsBuiltLeavesTheWindowWithoutABudget) {
  ASSERT_TRUE(CreateDataModule(*dm, errors));
  // Another program holds the budget locked while the window loads it.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
  // The exclusive transaction holds the lock until the rollback, which runs only after the window
  // is built.
  ASSERT_EQ(sqlite3_exec(other, "begin exclusive; delete from transactions where 0;", nullptr, nullptr, nullptr), SQLITE_OK);
  window = CreateMainWindow(*dm, errors);
  sqlite3_exec(other, "rollback;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported.first().contains(QStringLiteral("locked"))) << reported.first().toStdString();
  EXPECT_FALSE(dm->IsConnected());
}

TEST_F(StartupTest, EndingTheSessionAtTheAdviceEndsTheStart) {
  RunSql(file, "drop table categories; create view categories as select 1 as catid;");
  ScriptedMessageBoxes boxes;
  // Two earlier errors come first, so the refused budget is not the first error of the session.
  errors.HandleApplicationError(QStringLiteral("earlier"));
  errors.HandleApplicationError(QStringLiteral("earlier"));
  // The scripted Yes answers the box that follows the refused open.
  boxes.Answer(mb::IdYes);
  // Replaced so that answering Yes does not end the test process itself.
  errors.CloseProgram = [] {};
  // With the close requested, CreateDataModule returns false and the start ends.
  EXPECT_FALSE(CreateDataModule(*dm, errors));
  EXPECT_TRUE(errors.CloseRequested());
}

TEST_F(StartupTest, AFileNamedAtStartIsOpenedAndRegistered) {
  const QString other = MakeBudgetFile(scratch.Path(QStringLiteral("other.tvnf")));
  // The third argument opens that file instead of the default. Only it is listed, and the "DB"
  // setting keeps the default.
  ASSERT_TRUE(CreateDataModule(*dm, errors, other));
  EXPECT_TRUE(dm->IsConnected());
  EXPECT_EQ(dm->CurrentFile->FileName, other);
  EXPECT_EQ(dm->BudgetFiles.Count(), 1);
  EXPECT_EQ(TSettingsFile(TestSettingsFileName()).ReadString(QStringLiteral("DB")), file);  // the default stays
  EXPECT_TRUE(reported.isEmpty());
}

TEST_F(StartupTest, AFileHandedOverByALaterStartBecomesCurrent) {
  ASSERT_TRUE(CreateDataModule(*dm, errors));
  window = CreateMainWindow(*dm, errors);
  ASSERT_NE(window, nullptr);
  const QString other = MakeBudgetFile(scratch.Path(QStringLiteral("other.tvnf")));
  OpenBudgetFileFromDesktop(*dm, *window, other);
  EXPECT_TRUE(dm->IsConnected());
  EXPECT_EQ(dm->CurrentFile->FileName, other);
  // The default and the handed-over file make two entries.
  EXPECT_EQ(dm->BudgetFiles.Count(), 2);
  // A missing file changes neither the current file nor the list.
  OpenBudgetFileFromDesktop(*dm, *window, scratch.Path(QStringLiteral("missing.tvnf")));
  EXPECT_EQ(dm->CurrentFile->FileName, other);
  EXPECT_EQ(dm->BudgetFiles.Count(), 2);
}

// The open only says why; the start and the window that opened the file show it.
TEST_F(StartupTest, AFileThatIsNoBudgetIsReportedAtStartAndWhenHandedOver) {
  const QString letter = scratch.Path(QStringLiteral("letter.tvnf"));
  QFile f(letter);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Plain text with the budget extension.
  f.write("Dear bank, ...\n");
  f.close();
  ScriptedMessageBoxes boxes;
  ASSERT_TRUE(CreateDataModule(*dm, errors, letter));
  EXPECT_FALSE(dm->IsConnected());
  ASSERT_EQ(boxes.Texts().size(), 1);
  // At start the file is named in a single message box.
  EXPECT_TRUE(boxes.Texts().first().contains(letter)) << boxes.Texts().first().toStdString();

  window = CreateMainWindow(*dm, errors);
  ASSERT_NE(window, nullptr);
  OpenBudgetFileFromDesktop(*dm, *window, letter);
  EXPECT_FALSE(dm->IsConnected());
  ASSERT_EQ(boxes.Texts().size(), 2);  // once, though the switch opens the file twice
  EXPECT_EQ(boxes.Texts()[1], boxes.Texts()[0]);
  EXPECT_EQ(boxes.Captions()[1], QStringLiteral("Tallyvane"));
}

TEST(StartupArgumentsTest, BudgetFilesAreTakenAsAbsoluteNames) {
  // The program name and the option that starts with '-' are skipped. Relative names are made
  // absolute against the current folder, and absolute ones stay as they are.
  const QStringList files = BudgetFilesFromArguments({QStringLiteral("tallyvane"), QStringLiteral("-style=fusion"),
                                                      QStringLiteral("a.tvnf"), QStringLiteral("/x/b.tvnf")});
  EXPECT_EQ(files, QStringList({QDir::current().absoluteFilePath(QStringLiteral("a.tvnf")), QStringLiteral("/x/b.tvnf")}));
}

}  // namespace
