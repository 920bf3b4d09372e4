// Backup copies: names, history and pruning, the check of each copy, and
// copies that cannot be made.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "tests/maintenance/file_care_fixture.h"

namespace {

// The side name swaps the first character of the extension for '~' (".tvnf" gives ".~vnf"), or
// adds ".~" when there is none; a dot in the folder name does not count as an extension. The hold
// name is the side name plus '_'.
TEST(BackupNames, SideHoldAndCopyNames) {
  struct Case { const char* file; const char* side; } sides[] = {
      {"/d/Home.tvnf", "/d/Home.~vnf"},
      {"/d/Home.mdb", "/d/Home.~db"},
      {"/d/Home", "/d/Home.~"},
      {"/d.old/Home", "/d.old/Home.~"},
  };
  for (const auto& c : sides) {
    EXPECT_EQ(SideFileName(QString::fromUtf8(c.file)), QString::fromUtf8(c.side)) << c.file;
    EXPECT_EQ(HoldFileName(QString::fromUtf8(c.file)), QString::fromUtf8(c.side) + QLatin1Char('_')) << c.file;
  }

  ScratchFolder scratch;
  const QDateTime when(QDate(2008, 12, 31), QTime(23, 59, 59));
  const QString budget = QStringLiteral("/data/Home.mdb");  // any extension gives a ".tvnf" copy
  QStringList names;
  for (int i = 0; i < 3; ++i) {
    // The copy name is the budget's base name, the suffix, the time as yyyymmdd_hhmmss and
    // ".tvnf"; a name already taken gets _1, then _2.
    names << FreeBackupCopyName(scratch.Root(), budget, QStringLiteral("_backup"), when);
    // The file is created so that the next call finds the name taken and numbers its copy.
    QFile(names.last()).open(QIODevice::WriteOnly);
  }
  EXPECT_EQ(names, (QStringList{scratch.Path(QStringLiteral("Home_backup_20081231_235959.tvnf")),
                                scratch.Path(QStringLiteral("Home_backup_20081231_235959_1.tvnf")),
                                scratch.Path(QStringLiteral("Home_backup_20081231_235959_2.tvnf"))}));
}

class BackupTest : public FileCareFixture {
 protected:
  // The history is kept in the settings under a key named after the budget.
  QStringList History() { return dm->Settings().ReadStringList(QStringLiteral("Backup\\HistoryList\\budget")); }
  QStringList Copies() { return FilesIn(scratch.Root()).filter(QStringLiteral("budget_backup_")); }
};

TEST_F(BackupTest, WithoutSettingsTheCopyGoesBesideTheBudgetAndOnlyTheNewestIsKept) {
  // With nothing stored, Configured stays false, the suffix is "_backup" and no older copies are
  // kept.
  dm->LoadBackupSettings();
  EXPECT_FALSE(dm->BackupSettings.Configured);
  EXPECT_EQ(dm->BackupSettings.Suffix, QStringLiteral("_backup"));
  EXPECT_EQ(dm->BackupSettings.Histories, 0);

  const TFileCareResult first = dm->BackupBudgetFile(true);
  ASSERT_TRUE(first) << first.error.toStdString();
  EXPECT_EQ(QFileInfo(first.fileName).absolutePath(), QFileInfo(file).absolutePath());
  // A backup closes the budget; it is the caller's job to open it again.
  EXPECT_FALSE(dm->IsConnected());  // the caller opens the budget again
  // The copy holds all 300 transactions the fixture added.
  EXPECT_EQ(TransactionCount(first.fileName), 300);
  const TFileCareResult second = dm->BackupBudgetFile(true);
  ASSERT_TRUE(second);
  // With a history of 0 the first copy is deleted once the second exists, and the history names
  // only the newest.
  EXPECT_EQ(Copies(), QStringList{QFileInfo(second.fileName).fileName()});
  EXPECT_EQ(History(), QStringList{second.fileName});
}

TEST_F(BackupTest, AutomaticBackupOnlyAfterAChange) {
  dm->dataChanged = false;
  // With false a copy is made only while dataChanged is set; the budget also stays open.
  EXPECT_FALSE(dm->BackupBudgetFile(false));
  EXPECT_TRUE(Copies().isEmpty());
  EXPECT_TRUE(dm->IsConnected());

  AddTransactions(QDate(2021, 1, 1), 1);
  EXPECT_TRUE(dm->dataChanged);
  ASSERT_TRUE(dm->BackupBudgetFile(false));
  // A successful copy clears the change mark.
  EXPECT_FALSE(dm->dataChanged);
  EXPECT_EQ(Copies().size(), 1);
}

TEST_F(BackupTest, TheProgramsEndBacksUpAChangedFileTheCommandLinesEndDoesNot) {
  AddTransactions(QDate(2021, 1, 1), 1);
  {
    // A second data module on the same file marks a change but is destroyed without
    // DataModuleDestroy, so it must make no copy.
    Tdm other(TestSettingsFileName());
    other.CreateWithoutBudget();
    ASSERT_TRUE(other.OpenBudgetFile(file));
    other.dataChanged = true;
  }  // destroyed without DataModuleDestroy
  EXPECT_TRUE(Copies().isEmpty());
  // Only DataModuleDestroy makes the copy at the end.
  dm->DataModuleDestroy();
  EXPECT_EQ(Copies().size(), 1);
}

TEST_F(BackupTest, HistoryOfThreeKeepsFourCopiesAndPrunesTheOldest) {
  // A history of 3 keeps the newest copy and three older ones: after five copies the first is
  // deleted and four remain.
  dm->SaveBackupSettings({scratch.Root(), QStringLiteral("_backup"), 3, true});
  QStringList made;
  for (int i = 0; i < 5; ++i) {
    const TFileCareResult r = dm->BackupBudgetFile(true);
    ASSERT_TRUE(r) << r.error.toStdString();
    made << r.fileName;
  }
  EXPECT_FALSE(QFile::exists(made.first()));
  // The history lists the copies kept from oldest to newest.
  EXPECT_EQ(History(), made.mid(1));
  EXPECT_EQ(Copies().size(), 4);

  // The settings were written for the next run.
  Tdm next(TestSettingsFileName());
  next.CreateWithoutBudget();
  next.LoadBackupSettings();
  EXPECT_TRUE(next.BackupSettings.Configured);
  EXPECT_EQ(next.BackupSettings.Histories, 3);
}

TEST_F(BackupTest, AHistoryCountThatIsNoNumberKeepsOneOlderCopy) {
  // A history count that is not a number reads as 1.
  dm->Settings().WriteString(QStringLiteral("Backup\\Histories"), QStringLiteral("many"));
  dm->LoadBackupSettings();
  EXPECT_EQ(dm->BackupSettings.Histories, 1);
}

// A copy that cannot be made or fails its check leaves no file, is not counted
// in the history, costs no older copy, and the change stays marked.
TEST_F(BackupTest, AFailedCopyIsReportedAndLeavesNothing) {
  // With a history of 0 every success would delete the copy before it, so the kept copy must
  // survive each failure.
  dm->SaveBackupSettings({scratch.Root(), QStringLiteral("_backup"), 0, true});
  const TFileCareResult kept = dm->BackupBudgetFile(true);
  ASSERT_TRUE(kept);
  const QByteArray budget = FileDigest(file);

  for (TFileStep step : {TFileStep::WriteCopy, TFileStep::CheckCopy, TFileStep::PlaceNew}) {
    FailingStep failing(step);
    dm->dataChanged = true;
    const TFileCareResult r = dm->BackupBudgetFile(true);
    EXPECT_FALSE(r) << int(step);
    EXPECT_TRUE(r.error.contains(QStringLiteral("was not made"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("is unchanged"))) << r.error.toStdString();
    EXPECT_TRUE(dm->dataChanged);
    EXPECT_EQ(Copies(), QStringList{QFileInfo(kept.fileName).fileName()}) << int(step);
    EXPECT_EQ(History(), QStringList{kept.fileName});
    // Beside the budget only the kept copy remains: no half-written or side file.
    EXPECT_EQ(LeftOvers(), Copies());
    EXPECT_EQ(FileDigest(file), budget);
  }
}

// Runs the work in a child process that obeys file permissions even when the
// tests run as root (no CAP_DAC_OVERRIDE); returns the child's exit code.
int RunObeyingPermissions(const std::function<int()>& work) {
  // Only the child drops the capabilities, so the test process keeps its own.
  const pid_t child = fork();
  if (child == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    syscall(SYS_capget, &header, data);
    // Clearing these two effective capabilities makes a root process obey file permissions, so the
    // read-only folder really refuses writes.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header, data);
    // _exit leaves the child without running the test framework's shutdown or the destructors it
    // shares with the parent.
    _exit(work());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(BackupTest, AReadOnlyOrMissingFolderGivesNoCopy) {
  const QString readOnly = scratch.Path(QStringLiteral("locked"));
  QDir().mkdir(readOnly);
  // The owner may read and enter the folder but not write in it.
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
  for (const QString& folder : {readOnly, scratch.Path(QStringLiteral("no/such/folder"))}) {
    dm->SaveBackupSettings({folder, QStringLiteral("_backup"), 0, true});
    // The child returns 1 only when the failure reads "Cannot write" and the change is still
    // marked; its memory is separate, so the parent sees only this code.
    const int code = RunObeyingPermissions([this] {
      const TFileCareResult r = dm->BackupBudgetFile(true);
      return r ? 0 : r.error.contains(QStringLiteral("Cannot write")) && dm->dataChanged ? 1 : 2;
    });
    EXPECT_EQ(code, 1) << folder.toStdString();
    // The history is read from the settings file because the child's changes reach the parent only
    // there.
    EXPECT_TRUE(TSettingsFile(TestSettingsFileName()).ReadStringList(QStringLiteral("Backup\\HistoryList\\budget")).isEmpty());
  }
  EXPECT_TRUE(FilesIn(readOnly).isEmpty());
  // Write permission is given back so the scratch folder can be removed.
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BackupTest, AFullDiskLeavesNoHalfCopy) {
  // 1 means the copy failed under the file size limit and the message calls the budget unchanged.
  EXPECT_EQ(RunOnFullDisk([](Tdm& d) { return d.BackupBudgetFile(true); }), 1);
  EXPECT_TRUE(Copies().isEmpty());
  EXPECT_TRUE(LeftOvers().isEmpty()) << LeftOvers().join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(TransactionCount(file), 300);
}

TEST(IntegrityCheck, ADamagedOrLockedFileIsNamedAsSuch) {
  ScratchFolder scratch;
  const QString plain = MakeBudgetFile(scratch.Path(QStringLiteral("plain.tvnf")));
  const QString locked = MakeBudgetFile(scratch.Path(QStringLiteral("locked.tvnf")), QStringLiteral("sesame"));
  // An empty string means no problem: a plain file, or a locked file with its own password.
  EXPECT_EQ(jet::Connection::IntegrityProblem(plain, {}), QString());
  EXPECT_EQ(jet::Connection::IntegrityProblem(locked, QStringLiteral("sesame")), QString());
  // A wrong or missing password counts as a problem too.
  EXPECT_FALSE(jet::Connection::IntegrityProblem(locked, QStringLiteral("wrong")).isEmpty());
  EXPECT_FALSE(jet::Connection::IntegrityProblem(locked, {}).isEmpty());

  // The second page (the first table's root) overwritten: the check finds it.
  QFile damaged(plain);
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  // Offset 4096 is where the second page begins.
  damaged.seek(4096);
  // A full page of one repeated byte overwrites that page.
  damaged.write(QByteArray(4096, '\x5a'));
  damaged.close();
  EXPECT_FALSE(jet::Connection::IntegrityProblem(plain, {}).isEmpty());
}

}  // namespace
