// A budget with transactions, and ways to look at budget files from outside.
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/safe_files.h"
#include "tests/support/budget_fixture.h"

// Makes one step of the file operations fail while it lives.
class FailingStep {
 public:
  explicit FailingStep(TFileStep step) { previous_ = SetFileStepFault([step](TFileStep s) { return s == step; }); }
  ~FailingStep() { SetFileStepFault(previous_); }

 private:
  TFileStepFault previous_;
};

inline QByteArray FileDigest(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The number of transactions of a closed budget file, -1 when it cannot be opened.
inline int TransactionCount(const QString& fileName, const QString& password = {}) {
  try {
    jet::Connection connection;
    connection.OpenFile(fileName, password);
    int count = -1;
    connection.ForEachRow(QStringLiteral("SELECT count(*) FROM transactions"), {},
                          [&](sqlite3_stmt* s) { count = int(jet::Connection::ColumnValue(s, 0).toInt()); });
    return count;
  } catch (const jet::EngineError&) {
    return -1;
  }
}

// What the plain SQLite shell (no encryption) answers for a query on the file.
struct ShellAnswer {
  int exitCode;
  QString output;
};
inline ShellAnswer PlainSqliteShell(const QString& fileName, const QString& sql) {
  QProcess shell;
  shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), fileName, sql});
  shell.waitForFinished(60000);
  return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed()};
}

// Files in a folder, sorted.
inline QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

class FileCareFixture : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    AddTransactions(QDate(2020, 1, 1), 300);
  }
  // count transactions, one a day from the first date.
  void AddTransactions(const QDate& first, int count) {
    jet::TransactionGuard guard(dm->dbConnection);
    for (int i = 0; i < count; ++i) {
      TTransaction t;
      t.tdate = DateToValue(first.addDays(i));
      t.typeid_ = 1;
      t.outflow = 10 + i;
      t.notes = QStringLiteral("groceries and a note long enough to fill pages %1").arg(i);
      dm->InsertTransaction(&t);
    }
    guard.Commit();
  }
  // The budget closed, its bytes as they are.
  QByteArray ClosedDigest() {
    dm->CloseBudget();
    return FileDigest(file);
  }
  // Runs the operation in a child process that may not write files larger
  // than half the budget (a full disk); returns its exit code: 0 success,
  // 1 failure that names the unchanged budget file.
  int RunOnFullDisk(const std::function<TFileCareResult(Tdm&)>& operation, const QString& password = {}) {
    dm->CloseBudget();
    const qint64 limit = QFileInfo(file).size() / 2;
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit small{rlim_t(limit), rlim_t(limit)};
      setrlimit(RLIMIT_FSIZE, &small);
      Tdm inChild(TestSettingsFileName());
      inChild.CreateWithoutBudget();
      if (!inChild.OpenBudgetFile(file, password)) _exit(3);
      const TFileCareResult r = operation(inChild);
      _exit(r ? 0 : r.error.contains(QStringLiteral("is unchanged")) ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Files beside the budget other than itself: the operations leave none behind.
  QStringList LeftOvers() {
    QStringList files = FilesIn(scratch.Root());
    files.removeAll(QFileInfo(file).fileName());
    return files;
  }
};
