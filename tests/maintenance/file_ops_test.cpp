// Compaction, restore, save-as and the password: the budget file's name
// always holds the old or the new complete file, whichever step fails.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <csignal>
#include <functional>

#include "tests/maintenance/file_care_fixture.h"

namespace {

// One password shared by the compaction, full-disk and password tests.
const QString kSesame = QStringLiteral("open sesame");

class FileOpsTest : public FileCareFixture {
 protected:
  // Restore sends the previous file to the desktop trash; its files land in this folder.
  QString TrashFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
  }
};

TEST_F(FileOpsTest, CompactionShrinksTheFileAndKeepsEveryRow) {
  // Deleting from February on leaves 31 rows and free pages for compaction to drop.
  dm->dbConnection.Execute(QStringLiteral("DELETE FROM transactions WHERE tdate>=#2020-02-01#"));
  const qint64 before = QFileInfo(file).size();
  const TFileCareResult r = dm->CompactBudgetFile();
  ASSERT_TRUE(r) << r.error.toStdString();
  EXPECT_LT(QFileInfo(file).size(), before);
  EXPECT_EQ(TransactionCount(file), 31);
  // No side or hold file is left beside the budget.
  EXPECT_TRUE(LeftOvers().isEmpty()) << LeftOvers().join(QLatin1Char(' ')).toStdString();
}

TEST_F(FileOpsTest, CompactionThatFailsAtAnyStepLeavesTheBudgetAsItWas) {
  for (TFileStep step : {TFileStep::WriteSide, TFileStep::CheckCopy, TFileStep::PlaceNew}) {
    // The budget is opened, closed for its digest, then opened again, since ClosedDigest closes
    // it.
    ASSERT_TRUE(dm->OpenBudgetFile(file));
    const QByteArray before = ClosedDigest();
    ASSERT_TRUE(dm->OpenBudgetFile(file));
    FailingStep failing(step);
    const TFileCareResult r = dm->CompactBudgetFile();
    EXPECT_FALSE(r) << int(step);
    EXPECT_TRUE(r.error.contains(QStringLiteral("is unchanged"))) << r.error.toStdString();
    EXPECT_EQ(FileDigest(file), before) << int(step);
    // Every failed step must clear away its side and hold files.
    EXPECT_TRUE(LeftOvers().isEmpty()) << int(step) << LeftOvers().join(QLatin1Char(' ')).toStdString();
  }
  // Leftovers of an earlier interrupted run are cleared away first.
  QFile(SideFileName(file)).open(QIODevice::WriteOnly);
  QFile(HoldFileName(file)).open(QIODevice::WriteOnly);
  // A side file and a hold file from an earlier run are already there; compaction must still
  // succeed and remove both.
  ASSERT_TRUE(dm->OpenBudgetFile(file));
  EXPECT_TRUE(dm->CompactBudgetFile());
  EXPECT_TRUE(LeftOvers().isEmpty());
}

TEST_F(FileOpsTest, OperationsOnAFullDiskLeaveTheBudgetComplete) {
  struct Case { const char* name; std::function<TFileCareResult(Tdm&)> run; } cases[] = {
      {"compaction", [](Tdm& d) { return d.CompactBudgetFile(); }},
      {"password", [](Tdm& d) { return d.SetDatabasePassword(kSesame); }},
  };
  // The digest is taken once, so each case must leave exactly the bytes from before.
  const QByteArray before = ClosedDigest();
  for (const auto& c : cases) {
    EXPECT_EQ(RunOnFullDisk(c.run), 1) << c.name;
    EXPECT_EQ(FileDigest(file), before) << c.name;
    EXPECT_TRUE(LeftOvers().isEmpty()) << c.name << LeftOvers().join(QLatin1Char(' ')).toStdString();
  }
  // After both failures the budget still opens with no password and all its rows.
  EXPECT_EQ(TransactionCount(file), 300);
}

TEST_F(FileOpsTest, RestorePutsTheCopyInPlaceAndThePreviousFileInTheTrash) {
  // The trash is made inside this folder, which may not exist yet in a fresh test home.
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));  // the desktop's trash lives there
  const QString copy = scratch.Path(QStringLiteral("copy.tvnf"));
  ASSERT_TRUE(QFile::copy(file, copy));
  // Five more transactions make the file on the budget's name differ from the copy.
  AddTransactions(QDate(2022, 1, 1), 5);
  const QByteArray previous = ClosedDigest();

  const TFileCareResult r = dm->RestoreBudgetFile(copy, file);
  ASSERT_TRUE(r) << r.error.toStdString();
  // With the previous file in the trash, nothing is reported as kept beside the budget.
  EXPECT_TRUE(r.keptFile.isEmpty());
  EXPECT_EQ(TransactionCount(file), 300);
  // The restore copies the source rather than moving it, so copy.tvnf stays.
  EXPECT_EQ(LeftOvers(), QStringList{QStringLiteral("copy.tvnf")});
  QList<QByteArray> trashed;
  // Trashed files are matched by digest, not by name.
  for (const QString& name : FilesIn(TrashFolder())) trashed << FileDigest(TrashFolder() + QLatin1Char('/') + name);
  EXPECT_TRUE(trashed.contains(previous));

  // Onto a name where no file is, the copy is just placed there.
  const QString fresh = scratch.Path(QStringLiteral("fresh.tvnf"));
  ASSERT_TRUE(dm->RestoreBudgetFile(copy, fresh));
  EXPECT_EQ(TransactionCount(fresh), 300);
}

TEST_F(FileOpsTest, RestoreThatFailsAtAnyStepLeavesThePreviousFile) {
  const QString copy = scratch.Path(QStringLiteral("copy.tvnf"));
  ASSERT_TRUE(QFile::copy(file, copy));
  AddTransactions(QDate(2022, 1, 1), 5);
  const QByteArray previous = ClosedDigest();
  // Each step fails on its own; the budget must keep its previous bytes and only the source copy
  // may remain beside it.
  for (TFileStep step : {TFileStep::WriteCopy, TFileStep::KeepPrevious, TFileStep::PlaceNew}) {
    FailingStep failing(step);
    const TFileCareResult r = dm->RestoreBudgetFile(copy, file);
    EXPECT_FALSE(r) << int(step);
    EXPECT_TRUE(r.error.contains(QStringLiteral("is unchanged"))) << r.error.toStdString();
    EXPECT_EQ(FileDigest(file), previous) << int(step);
    EXPECT_EQ(LeftOvers(), QStringList{QStringLiteral("copy.tvnf")}) << int(step);
  }
  // Without a trash the restore stands and the previous file stays under the side name.
  FailingStep noTrash(TFileStep::Trash);
  // With the trash step failing, the restore still succeeds and the previous file stays under the
  // side name, reported as keptFile.
  const TFileCareResult r = dm->RestoreBudgetFile(copy, file);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.keptFile, SideFileName(file));
  EXPECT_EQ(FileDigest(r.keptFile), previous);
  EXPECT_EQ(TransactionCount(file), 300);
}

TEST_F(FileOpsTest, SaveAsCopiesAndMovesOnToTheNewFile) {
  const QString other = scratch.Path(QStringLiteral("elsewhere.tvnf"));
  // A file already at the target must be replaced on success and left alone on failure.
  QFile existing(other);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("an older file that is replaced");
  existing.close();

  {
    // A failed copy keeps the old target bytes and leaves the budget on its old name.
    FailingStep failing(TFileStep::WriteCopy);
    const TFileCareResult r = dm->SaveBudgetFileAs(other);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(QStringLiteral("The budget stays in"))) << r.error.toStdString();
    EXPECT_EQ(dm->CurrentFile->FileName, file);
    EXPECT_EQ(FileDigest(other), QCryptographicHash::hash("an older file that is replaced", QCryptographicHash::Sha256));
  }
  const TFileCareResult r = dm->SaveBudgetFileAs(other);
  ASSERT_TRUE(r) << r.error.toStdString();
  // After success the data module works on the new file, and the old file keeps its rows.
  EXPECT_EQ(dm->CurrentFile->FileName, other);
  EXPECT_EQ(TransactionCount(other), 300);
  EXPECT_EQ(TransactionCount(file), 300);  // the old file stays where it was
}

class PasswordTest : public FileOpsTest {
 protected:
  // The helper checks that the change leaves no change mark, then reopens the file with the new
  // password.
  void SetPassword(const QString& password) {
    const TFileCareResult r = dm->SetDatabasePassword(password);
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_EQ(dm->DbPassword, password);
    EXPECT_FALSE(dm->dataChanged);
    ASSERT_TRUE(dm->OpenBudgetFile(file, password));
  }
};

TEST_F(PasswordTest, SetChangeAndRemoveThePassword) {
  // A plain shell answer of 300 shows the sqlite3 tool is there and reads unencrypted files.
  const ShellAnswer plain = PlainSqliteShell(file, QStringLiteral("select count(*) from transactions"));
  ASSERT_EQ(plain.output, QStringLiteral("300")) << "the sqlite3 shell reads plain files";

  SetPassword(kSesame);
  EXPECT_EQ(TransactionCount(file), -1);
  EXPECT_EQ(TransactionCount(file, kSesame), 300);
  // Once a password is set, neither an open without it nor the plain shell reads the rows.
  EXPECT_NE(PlainSqliteShell(file, QStringLiteral("select count(*) from transactions")).output, QStringLiteral("300"));
  // Its backups are as closed as the file.
  const TFileCareResult backup = dm->BackupBudgetFile(true);
  ASSERT_TRUE(backup) << backup.error.toStdString();
  const ShellAnswer copy = PlainSqliteShell(backup.fileName, QStringLiteral("select count(*) from transactions"));
  EXPECT_NE(copy.exitCode, 0);
  // The backup of a locked budget is locked too: the shell reports it as not a database.
  EXPECT_TRUE(copy.output.contains(QStringLiteral("not a database"))) << copy.output.toStdString();
  EXPECT_EQ(TransactionCount(backup.fileName, kSesame), 300);
  // The copy and its history are removed so that the final leftover check covers only the password
  // changes.
  QFile::remove(backup.fileName);
  dm->Settings().EraseSection(QStringLiteral("Backup\\HistoryList\\budget"));

  ASSERT_TRUE(dm->OpenBudgetFile(file, kSesame));
  // A password full of quotes and statement text must be taken as a value: afterwards only it
  // opens the file.
  SetPassword(QStringLiteral("k'; DROP TABLE transactions; --\"]"));
  EXPECT_EQ(TransactionCount(file, kSesame), -1);
  EXPECT_EQ(TransactionCount(file, QStringLiteral("k'; DROP TABLE transactions; --\"]")), 300);

  // An empty password removes the encryption; the plain shell reads the file and finds it whole.
  SetPassword(QString());
  EXPECT_EQ(PlainSqliteShell(file, QStringLiteral("select count(*) from transactions")).output, QStringLiteral("300"));
  EXPECT_EQ(PlainSqliteShell(file, QStringLiteral("pragma integrity_check")).output, QStringLiteral("ok"));
  EXPECT_TRUE(LeftOvers().isEmpty()) << LeftOvers().join(QLatin1Char(' ')).toStdString();
}

// Whichever step of the change fails, the file opens with its old password,
// whole; the change stays marked and the password in memory is the old one.
TEST_F(PasswordTest, AnInterruptedChangeKeepsTheOldFile) {
  SetPassword(kSesame);
  const QByteArray before = ClosedDigest();
  // The failed change is tried both to another password and to none.
  for (const QString& next : {QStringLiteral("other"), QString()}) {
    for (TFileStep step : {TFileStep::WriteSide, TFileStep::CheckCopy, TFileStep::PlaceNew}) {
      ASSERT_TRUE(dm->OpenBudgetFile(file, kSesame));
      // The mark is cleared first, so setting it again must come from the failure itself.
      dm->dataChanged = false;
      FailingStep failing(step);
      const TFileCareResult r = dm->SetDatabasePassword(next);
      EXPECT_FALSE(r);
      EXPECT_TRUE(r.error.contains(QStringLiteral("is unchanged"))) << r.error.toStdString();
      EXPECT_TRUE(dm->dataChanged);
      EXPECT_EQ(dm->DbPassword, kSesame);
      EXPECT_EQ(FileDigest(file), before) << int(step);
      EXPECT_TRUE(LeftOvers().isEmpty()) << int(step) << LeftOvers().join(QLatin1Char(' ')).toStdString();
    }
  }
  // On a full disk the change also fails and the file stays as it was, opening with the old
  // password.
  EXPECT_EQ(RunOnFullDisk([](Tdm& d) { return d.SetDatabasePassword(QStringLiteral("other")); }, kSesame), 1);
  EXPECT_EQ(FileDigest(file), before);
  EXPECT_EQ(TransactionCount(file, kSesame), 300);
}

TEST_F(PasswordTest, NothingHappensWithoutAnOpenBudget) {
  dm->CloseBudget();
  // With no budget open the call fails and the file stays plain.
  EXPECT_FALSE(dm->SetDatabasePassword(kSesame));
  EXPECT_EQ(PlainSqliteShell(file, QStringLiteral("select count(*) from transactions")).output, QStringLiteral("300"));
}

}  // namespace
