// The data module's start-up, open sequence, switching and teardown.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/data_module.h"
#include "tests/support/test_support.h"

namespace {

// Each test builds its own Tdm on the test settings file. TearDown deletes that file so no
// registry or default carries over to the next test.
class DataModuleTest : public ::testing::Test {
 protected:
  void TearDown() override { QFile::remove(TestSettingsFileName()); }
  ScratchFolder scratch;
};

// A first run on an account without a documents folder: the welcome
// dialog's new budget goes into the proposed folder, which is made.
TEST_F(DataModuleTest, FirstRunWithoutADocumentsFolderMakesIt) {
  const QString documents = DocumentsFolderPath();
  // The documents folder is removed first. The hook fills in the proposed name and alias and
  // returns 1, which startup treats as "create".
  ASSERT_TRUE(QDir(documents).removeRecursively());
  Tdm dm(TestSettingsFileName());
  dm.Dialogs.ShowBudgetFileDialog = [&dm](TBudgetFile* entry, QString*, int) {
    entry->FileName = dm.DefaultBudgetFileName(true);
    entry->Alias = dm.DefaultAlias();
    return 1;  // create
  };
  dm.DataModuleCreate();
  EXPECT_TRUE(dm.IsConnected());
  ASSERT_TRUE(dm.CurrentFile);
  EXPECT_EQ(dm.CurrentFile->FileName, documents + QStringLiteral("tallyvane.tvnf"));

  // A folder that cannot be made, and an empty name, fail with the creation message.
  QFile blocker(scratch.Path(QStringLiteral("a file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ScriptedMessageBoxes boxes;
  // A path under a regular file has a folder that cannot be made, and an empty name cannot be
  // created. Both return a failed result whose error text says why, and no box is shown.
  const TFileCareResult blocked = dm.CreateBudgetFile(blocker.fileName() + QStringLiteral("/budgets/b.tvnf"));
  const TFileCareResult unnamed = dm.CreateBudgetFile(QString());
  EXPECT_FALSE(blocked);
  EXPECT_FALSE(unnamed);
  EXPECT_TRUE(blocked.error.contains(QStringLiteral("Cannot create the folder \"") + blocker.fileName() + QStringLiteral("/budgets\"")))
      << blocked.error.toStdString();
  EXPECT_TRUE(unnamed.error.contains(QStringLiteral("without a file name"))) << unnamed.error.toStdString();
  EXPECT_TRUE(boxes.Texts().isEmpty());  // the window that asked for the file tells
  EXPECT_FALSE(QFileInfo::exists(blocker.fileName() + QStringLiteral("/budgets")));
  // The created budget lives in the real documents folder, so it is removed after the module is
  // destroyed.
  dm.DataModuleDestroy();
  QFile::remove(documents + QStringLiteral("tallyvane.tvnf"));
}

TEST_F(DataModuleTest, UnregisteredDefaultFileIsRegisteredSilentlyAndOpened) {
  const QString file = MakeBudgetFile(scratch.Path(QStringLiteral("home budget.tvnf")));
  {
    TSettingsFile settings(TestSettingsFileName());
    // The default points at a file that is not registered, while the only entry already uses "My
    // Finances". Startup registers the default under the next free alias, opens it, and saves a
    // count of 2 with the new entry at index 1.
    settings.WriteString(QStringLiteral("DB"), file);
    settings.WriteInteger(QStringLiteral("DBFiles\\Count"), 1);
    settings.WriteString(QStringLiteral("BudgetFile\\0\\FileName"), scratch.Path(QStringLiteral("other.tvnf")));
    settings.WriteString(QStringLiteral("BudgetFile\\0\\Alias"), QStringLiteral("My Finances"));
  }
  Tdm dm(TestSettingsFileName());
  dm.DataModuleCreate();
  ASSERT_TRUE(dm.IsConnected());
  EXPECT_FALSE(dm.TerminateRequested());
  EXPECT_EQ(dm.CurrentFile->FileName, file);
  EXPECT_EQ(dm.CurrentFile->Alias, QStringLiteral("My Finances 2"));
  TSettingsFile settings(TestSettingsFileName());
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("DBFiles\\Count")), 2);
  EXPECT_EQ(settings.ReadString(QStringLiteral("BudgetFile\\1\\Alias")), QStringLiteral("My Finances 2"));
}

TEST_F(DataModuleTest, NoChoiceAtStartEndsTheProgram) {
  {  // first run, the welcome dialog left with "Exit"
    Tdm dm(TestSettingsFileName());
    int uses = 0;
    // Returning 0 from the first-run dialog, which was called with use 1, makes startup request
    // termination without connecting.
    dm.Dialogs.ShowBudgetFileDialog = [&](TBudgetFile*, QString*, int use) { uses = use; return 0; };
    dm.DataModuleCreate();
    EXPECT_EQ(uses, 1);
    EXPECT_TRUE(dm.TerminateRequested());
    EXPECT_FALSE(dm.IsConnected());
  }
  {  // the default file is gone and two files are registered: the manager, closed without a choice
    TSettingsFile settings(TestSettingsFileName());
    settings.WriteString(QStringLiteral("DB"), scratch.Path(QStringLiteral("gone.tvnf")));
    settings.WriteInteger(QStringLiteral("DBFiles\\Count"), 2);
    settings.WriteString(QStringLiteral("BudgetFile\\0\\FileName"), scratch.Path(QStringLiteral("a.tvnf")));
    settings.WriteString(QStringLiteral("BudgetFile\\1\\FileName"), scratch.Path(QStringLiteral("b.tvnf")));
    Tdm dm(TestSettingsFileName());
    bool managerShown = false;
    // When the default file is gone and two files are registered, startup shows the manager;
    // returning nullptr ends the program. Entries saved without an alias get "File" plus their
    // index, so index 1 becomes "File1".
    dm.Dialogs.ShowBudgetFileManager = [&](TBudgetFile*) { managerShown = true; return nullptr; };
    dm.DataModuleCreate();
    EXPECT_TRUE(managerShown);
    EXPECT_TRUE(dm.TerminateRequested());
    EXPECT_EQ(dm.BudgetFiles.Count(), 2);
    EXPECT_EQ(dm.BudgetFiles.Objects(1)->Alias, QStringLiteral("File1"));
  }
}

TEST_F(DataModuleTest, FirstRunCreatesRegistersAndDefaultsTheNewFile) {
  Tdm dm(TestSettingsFileName());
  dm.Dialogs.ShowBudgetFileDialog = [&](TBudgetFile* entry, QString*, int use) {
    EXPECT_EQ(use, 1);
    entry->FileName = dm.DefaultBudgetFileName(true);
    entry->Alias = dm.DefaultAlias();
    return 1;
  };
  dm.DataModuleCreate();
  ASSERT_TRUE(dm.IsConnected());
  EXPECT_EQ(dm.CurrentFile->FileName, DocumentsFolderPath() + QStringLiteral("tallyvane.tvnf"));
  EXPECT_EQ(dm.CurrentFile->Alias, QStringLiteral("My Finances"));
  EXPECT_TRUE(dm.IsDefaultFile(dm.CurrentFile));
  // A newly created budget file holds four tables and becomes the default.
  EXPECT_EQ(dm.dbConnection.TableNames().size(), 4);
  dm.DataModuleDestroy();
  QFile::remove(DocumentsFolderPath() + QStringLiteral("tallyvane.tvnf"));
}

TEST_F(DataModuleTest, PasswordPromptRepeatsUntilAcceptedOrCancelled) {
  const QString file = MakeBudgetFile(scratch.Path(QStringLiteral("locked.tvnf")), QStringLiteral("right"));
  ScriptedMessageBoxes boxes;
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  QStringList typed{QStringLiteral("wrong"), QStringLiteral("also wrong"), QStringLiteral("right")};
  int prompts = 0;
  // The prompt repeats until the typed password opens the file: three prompts here, with the
  // accepted one kept in DbPassword. QList::value past the end would give an empty string.
  dm.Dialogs.AskDatabasePassword = [&](QString* password) {
    *password = typed.value(prompts++);
    return true;
  };
  EXPECT_TRUE(dm.OpenBudgetFile(file));
  EXPECT_EQ(prompts, 3);
  EXPECT_EQ(dm.DbPassword, QStringLiteral("right"));

  prompts = 0;
  dm.Dialogs.AskDatabasePassword = [&](QString*) { ++prompts; return false; };
  EXPECT_FALSE(dm.OpenBudgetFile(file));
  EXPECT_EQ(prompts, 1);
  // A cancelled prompt fails the open after one try, marks a password error and shows no box.
  EXPECT_TRUE(dm.IsPasswordError());
  EXPECT_TRUE(boxes.Texts().isEmpty());
  // The cache still holds its two fixed entries.
  EXPECT_EQ(dm.ExpenseCategories.Count(), 2);
}

// The open says why; the window that opened shows it (startup_test).
TEST_F(DataModuleTest, ForeignFileIsReportedAndLeftClosed) {
  const QString file = scratch.Path(QStringLiteral("letter.tvnf"));
  QFile f(file);
  f.open(QIODevice::WriteOnly);
  f.write("Dear bank, ...\n");
  f.close();
  ScriptedMessageBoxes boxes;
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  // An unreadable file fails with an error naming its path. A missing file fails with an empty
  // error, and neither case shows a box.
  EXPECT_FALSE(dm.OpenBudgetFile(file));
  EXPECT_TRUE(dm.OpenError().contains(file)) << dm.OpenError().toStdString();
  EXPECT_FALSE(dm.OpenBudgetFile(scratch.Path(QStringLiteral("missing.tvnf"))));
  EXPECT_TRUE(dm.OpenError().isEmpty());  // a missing file has nothing to tell
  EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(DataModuleTest, SwitchingRemembersEachFilesTransaction) {
  const QString a = MakeBudgetFile(scratch.Path(QStringLiteral("a.tvnf")));
  const QString b = MakeBudgetFile(scratch.Path(QStringLiteral("b.tvnf")));
  // Today is pinned to 15 May, so rows dated the 15th count as "today" when nothing is remembered
  // for a file.
  FixedToday today(QDate(2024, 5, 15));
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  dm.BudgetFiles.AddObject(QStringLiteral("Home\\Work"), new TBudgetFile{a, QStringLiteral("Home\\Work")});
  dm.BudgetFiles.AddObject(QStringLiteral("B"), new TBudgetFile{b, QStringLiteral("B")});
  ASSERT_TRUE(dm.SwitchBudgetFile(dm.BudgetFiles.Objects(0)));
  auto rows = [](std::initializer_list<std::pair<int, int>> tidDay) {
    std::vector<TTransactionRow> list;
    // Each row sets only tid and date, enough for locating and positioning.
    for (auto [tid, day] : tidDay) list.push_back(TTransactionRow{.tid = tid, .tdate = EncodeDate(2024, 5, day)});
    return list;
  };
  dm.tmTransactions.Open(rows({{1, 1}, {2, 15}, {3, 15}, {4, 20}}));
  // Switching away stores the current row's tid under the alias followed by "_LastTransaction".
  dm.tmTransactions.LocateTid(3);
  ASSERT_TRUE(dm.SwitchBudgetFile(dm.BudgetFiles.Objects(1)));
  // An alias with a backslash keeps its key in the section before it.
  EXPECT_EQ(dm.Settings().ReadInteger(QStringLiteral("Home\\Work_LastTransaction")), 3);

  dm.tmTransactions.Open(rows({{1, 1}, {2, 15}, {3, 15}, {4, 20}}));
  dm.PositionOnLastTransaction();  // nothing remembered for B: the first row dated today
  // B has nothing remembered, so the first row dated today is chosen: tid 2 comes before tid 3.
  EXPECT_EQ(dm.tmTransactions.Current().tid, 2);
  dm.tmTransactions.Open(rows({{1, 1}, {4, 20}}));
  dm.PositionOnLastTransaction();  // nor a row of today: the last row
  EXPECT_EQ(dm.tmTransactions.Current().tid, 4);

  ASSERT_TRUE(dm.SwitchBudgetFile(dm.BudgetFiles.Objects(0)));
  dm.tmTransactions.Open(rows({{1, 1}, {2, 15}, {3, 15}, {4, 20}}));
  dm.PositionOnLastTransaction();
  // Back on the first file, the remembered tid 3 wins over today's first row.
  EXPECT_EQ(dm.tmTransactions.Current().tid, 3);
}

TEST_F(DataModuleTest, RegistryEntriesWithoutFileNameAreSkipped) {
  {
    TSettingsFile settings(TestSettingsFileName());
    settings.WriteInteger(QStringLiteral("DBFiles\\Count"), 3);
    // Index 1 has no file name and is skipped. Index 2 keeps its place in the list and is named
    // from its settings index as "File2". Saving compacts the entries to indices 0 and 1.
    settings.WriteString(QStringLiteral("BudgetFile\\0\\FileName"), QStringLiteral("/a.tvnf"));
    settings.WriteString(QStringLiteral("BudgetFile\\0\\Alias"), QStringLiteral("A"));
    settings.WriteString(QStringLiteral("BudgetFile\\2\\FileName"), QStringLiteral("/c.tvnf"));
  }
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  dm.LoadRegistry();
  ASSERT_EQ(dm.BudgetFiles.Count(), 2);
  EXPECT_EQ(dm.BudgetFiles.Objects(1)->Alias, QStringLiteral("File2"));
  dm.SaveRegistry();
  TSettingsFile settings(TestSettingsFileName());
  EXPECT_EQ(settings.ReadInteger(QStringLiteral("DBFiles\\Count")), 2);
  EXPECT_EQ(settings.ReadString(QStringLiteral("BudgetFile\\1\\FileName")), QStringLiteral("/c.tvnf"));

  // A count far beyond the entries present reads those entries, at once.
  dm.Settings().EraseSection(QStringLiteral("BudgetFile\\2"));  // left behind by the save
  // Only the sections the save wrote remain, so the inflated count must not add entries for absent
  // indices.
  dm.Settings().WriteInteger(QStringLiteral("DBFiles\\Count"), 2147483647);
  dm.LoadRegistry();
  EXPECT_EQ(dm.BudgetFiles.Count(), 2);
}

TEST_F(DataModuleTest, DefaultAliasIsAlwaysFree) {
  Tdm dm(TestSettingsFileName());
  dm.CreateWithoutBudget();
  // The helper replaces the whole list each time, so each case sees only its own aliases.
  auto withAliases = [&](QStringList aliases) {
    dm.BudgetFiles.Clear();
    for (const QString& a : aliases) dm.BudgetFiles.AddObject(a, new TBudgetFile{QStringLiteral("/x/") + a, a});
    return dm.DefaultAlias();
  };
  EXPECT_EQ(withAliases({}), QStringLiteral("My Finances"));
  // The plain alias is used while it is free, even if a numbered one exists. Otherwise the lowest
  // free suffix from 2 up is taken, whatever the order of registration.
  EXPECT_EQ(withAliases({QStringLiteral("My Finances"), QStringLiteral("My Finances 2")}), QStringLiteral("My Finances 3"));
  EXPECT_EQ(withAliases({QStringLiteral("My Finances 2")}), QStringLiteral("My Finances"));
  EXPECT_EQ(withAliases({QStringLiteral("My Finances 2"), QStringLiteral("My Finances")}), QStringLiteral("My Finances 3"));
}

}  // namespace
