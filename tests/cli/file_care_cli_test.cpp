// tallyvane-cli on the whole budget file: backup, compact, restore, save-as,
// password, and the deletion of a range of transactions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

// Each test starts with a budget holding three 5.00 expenses. Two fall in January 2020, on the 1st
// and the 31st, and one on 1 February.
class FileCareCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget = scratch.Path(QStringLiteral("home.tvnf"));
    ASSERT_EQ(RunCli({QStringLiteral("new"), budget}).exitCode, 0);
    for (const char* date : {"2020-01-01", "2020-01-31", "2020-02-01"})
      ASSERT_EQ(RunCli({QStringLiteral("add"), budget, QStringLiteral("--date"), QString::fromUtf8(date), QStringLiteral("--kind"),
                        QStringLiteral("expense"), QStringLiteral("--amount"), QStringLiteral("5")}).exitCode, 0);
  }
  // The open result is not checked. The returned path is what the later commands read.
  QString WriteFile(const QString& name, const QByteArray& content) {
    QFile f(scratch.Path(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
  }
  // Count lists January 2020, so the untouched budget gives 2. It returns -1 when "list" fails,
  // for example on a budget that needs a password that was not supplied.
  int Count(const QString& file, const QStringList& extra = {}) {
    const CliResult r = RunCli(QStringList{QStringLiteral("list"), file, QStringLiteral("--month"), QStringLiteral("2020-01")} + extra);
    return r.exitCode == 0 ? int(r.Lines().size()) : -1;
  }
  ScratchFolder scratch;
  QString budget;
};

TEST_F(FileCareCliTest, BackupPrintsTheCopyAndKeepsTheHistory) {
  const QString folder = scratch.Path(QStringLiteral("copies"));
  QDir().mkdir(folder);
  QStringList made;
  // Three backups run with the same location, suffix and a history of 1.
  for (int i = 0; i < 3; ++i) {
    const CliResult r = RunCli({QStringLiteral("backup"), budget, QStringLiteral("--location"), folder, QStringLiteral("--suffix"),
                                QStringLiteral("-b"), QStringLiteral("--histories"), QStringLiteral("1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Standard output is the path of the copy just made.
    made << r.out.trimmed();
  }
  // The copy's name is the budget's base name, then the suffix, then an underscore: "home-b_...".
  EXPECT_TRUE(QFileInfo(made[0]).fileName().startsWith(QStringLiteral("home-b_"))) << made[0].toStdString();
  EXPECT_EQ(QFileInfo(made[0]).absolutePath(), folder);
  // After three runs the first copy is gone and only two files remain in the folder.
  EXPECT_FALSE(QFile::exists(made[0]));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
  // The newest copy opens as a budget and still lists both January transactions.
  EXPECT_EQ(Count(made[2]), 2);

  // The settings stay for the next run.
  const CliResult again = RunCli({QStringLiteral("backup"), budget});
  // This backup names no location, yet it lands in the same folder, so the earlier options were
  // kept.
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(QFileInfo(again.out.trimmed()).absolutePath(), folder);

  // A location that does not exist makes the backup fail with exit 1.
  const CliResult bad = RunCli({QStringLiteral("backup"), budget, QStringLiteral("--location"), scratch.Path(QStringLiteral("none/here"))});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("was not made"))) << bad.err.toStdString();
}

TEST_F(FileCareCliTest, PasswordCompactRestoreAndSaveAs) {
  // The key file holds "sesame\n". The empty file is used below to clear the password.
  const QString key = WriteFile(QStringLiteral("key.txt"), "sesame\n");
  const QString none = WriteFile(QStringLiteral("none.txt"), "");
  const QStringList withKey{QStringLiteral("--password-file"), key};

  ASSERT_EQ(RunCli({QStringLiteral("password"), budget, QStringLiteral("--new-password-file"), key}).exitCode, 0);
  // Once the budget has a password, "list" without the key fails, so Count gives -1.
  EXPECT_EQ(Count(budget), -1);
  EXPECT_EQ(Count(budget, withKey), 2);
  EXPECT_EQ(RunCli(QStringList{QStringLiteral("compact"), budget} + withKey).exitCode, 0);
  EXPECT_EQ(Count(budget, withKey), 2);

  const QString copy = scratch.Path(QStringLiteral("copy.tvnf"));
  // The copy made by save-as keeps the password: reading it needs the same key.
  ASSERT_EQ(RunCli(QStringList{QStringLiteral("save-as"), budget, copy} + withKey).exitCode, 0);
  EXPECT_EQ(Count(copy, withKey), 2);
  // Setting a new password from the empty file clears it, so Count works again without
  // --password-file.
  ASSERT_EQ(RunCli(QStringList{QStringLiteral("password"), budget, QStringLiteral("--new-password-file"), none} + withKey).exitCode, 0);
  EXPECT_EQ(Count(budget), 2);

  // Deleting 1 to 31 January prints 2 and leaves no January transactions in the budget.
  ASSERT_EQ(RunCli(QStringList{QStringLiteral("delete-range"), budget, QStringLiteral("--from"), QStringLiteral("2020-01-01"),
                               QStringLiteral("--to"), QStringLiteral("2020-01-31")}).out.trimmed(), QStringLiteral("2"));
  // The restore uses the password-protected copy. Afterwards the budget needs the key again and
  // has its two January transactions back.
  const CliResult restored = RunCli({QStringLiteral("restore"), budget, QStringLiteral("--from"), copy});
  ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
  EXPECT_EQ(Count(budget, withKey), 2);

  // Restoring from a missing file fails with exit 1 and leaves the budget as it was.
  const CliResult missing = RunCli({QStringLiteral("restore"), budget, QStringLiteral("--from"), scratch.Path(QStringLiteral("nope"))});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(Count(budget, withKey), 2);
  const CliResult wrong = RunCli({QStringLiteral("compact"), budget});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_TRUE(wrong.err.contains(QStringLiteral("needs a password"))) << wrong.err.toStdString();
}

// The range 2 January to 1 February takes the 31 January and 1 February entries, so both ends are
// inclusive. Only 1 January remains in January.
TEST_F(FileCareCliTest, DeleteRangePrintsTheCountAndChecksItsDates) {
  const CliResult r = RunCli({QStringLiteral("delete-range"), budget, QStringLiteral("--from"), QStringLiteral("2020-01-02"),
                              QStringLiteral("--to"), QStringLiteral("2020-02-01")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("2\n"));
  EXPECT_EQ(Count(budget), 1);
  // Month 13 is refused as a usage error (exit 2).
  EXPECT_EQ(RunCli({QStringLiteral("delete-range"), budget, QStringLiteral("--from"), QStringLiteral("2020-13-01"),
                    QStringLiteral("--to"), QStringLiteral("2020-12-01")}).exitCode, 2);
}

}  // namespace
