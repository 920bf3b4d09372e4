// Operations on the whole budget file at 1,000,000 transactions, plain and
// encrypted: backup (with its integrity check), compaction and password
// changes, beside `cp` of the same file and the plain library's sqlcipher_export.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "store/data_module.h"

namespace {

// Wall-clock seconds of work, from the timer's nanoseconds.
double Seconds(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e9;
}

// A failed step ends the process, so a figure is never printed for an operation that did not
// succeed.
void Require(bool ok, const char* what) {
  if (!ok) qFatal("%s failed", what);
}

// QFile::copy does not overwrite an existing file, so the target is removed first.
void Copy(const QString& from, const QString& to) {
  QFile::remove(to);
  Require(QFile::copy(from, to), "copy");
}

// The external cp is timed without a sync. The copy is deleted afterwards so that the scratch file
// never stays behind.
double SystemCp(const QString& from, const QString& to) {
  QFile::remove(to);
  const double s = Seconds([&] { Require(QProcess::execute(QStringLiteral("cp"), {from, to}) == 0, "cp"); });
  QFile::remove(to);
  return s;
}

// The library alone: ATTACH with a key and sqlcipher_export into a new file.
double LibraryExport(const QString& from, const QString& password, const QString& to) {
  QFile::remove(to);
  const double s = Seconds([&] {
    sqlite3* db = nullptr;
    // Opens the source and, when a password is given, keys it the same way as the generated files.
    sqlite3_open_v2(QFile::encodeName(from).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!password.isEmpty()) {
      const QByteArray key = password.toUtf8();
      sqlite3_key(db, key.constData(), int(key.size()));
      sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* attach = nullptr;
    // The target path and the key are bound as parameters, so they need no quoting inside the SQL.
    sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS target KEY ?2", -1, &attach, nullptr);
    const QByteArray path = QFile::encodeName(to), key = password.toUtf8();
    sqlite3_bind_text(attach, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(attach, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(attach) != SQLITE_DONE) qFatal("attach: %s", sqlite3_errmsg(db));
    sqlite3_finalize(attach);
    // An encrypted target gets the same 4096-byte page size as its source.
    if (!password.isEmpty()) sqlite3_exec(db, "PRAGMA target.cipher_page_size = 4096", nullptr, nullptr, nullptr);
    // sqlcipher_export copies the schema and data of main into the attached target; a failure is
    // fatal.
    Require(sqlite3_exec(db, "SELECT sqlcipher_export('target')", nullptr, nullptr, nullptr) == SQLITE_OK, "export");
    sqlite3_exec(db, "DETACH DATABASE target", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  // Only the time matters, so the exported file is deleted.
  QFile::remove(to);
  return s;
}

// Opens a budget through the data module in its constructor and ends the process if the open
// fails. Each use below sits in its own block, so the module is destroyed before the next step
// reopens the file.
struct OpenBudget {
  OpenBudget(const QString& file, const QString& password, const QString& settings) : dm(settings) {
    dm.CreateWithoutBudget();
    Require(dm.OpenBudgetFile(file, password), "open");
  }
  Tdm dm;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString data = BenchDataFolder();
  // The work folder sits inside the data folder, so copies share the source's disk. QTemporaryDir
  // removes the folder when main returns.
  QTemporaryDir work(data + QStringLiteral("/file-care-XXXXXX"));
  const QString settings = work.filePath(QStringLiteral("bench.ini"));
  const QString budget = work.filePath(QStringLiteral("budget.tvnf"));
  const QString scratch = work.filePath(QStringLiteral("scratch.tvnf"));
  // Two passes over the same steps: first a plain budget, then an encrypted one.
  for (const QString& password : {QString(), QStringLiteral("bench-password")}) {
    // Only the password differs from the defaults: 1,000,000 transactions in 60 categories.
    const QString source = EnsureBudget({.password = password}, data);
    const QString kind = password.isEmpty() ? QStringLiteral("plain") : QStringLiteral("encrypted");
    // Decimal megabytes: 1,000,000 bytes count as 1 MB.
    const double mb = QFileInfo(source).size() / 1e6;
    PrintRow(QStringLiteral("%1 1,000,000-transaction budget: file size").arg(kind), mb, QStringLiteral("MB"));
    PrintRow(QStringLiteral("%1: cp of the file (no sync)").arg(kind), SystemCp(source, scratch), QStringLiteral("s"));
    PrintRow(QStringLiteral("%1: sqlcipher_export by the library alone").arg(kind), LibraryExport(source, password, scratch),
             QStringLiteral("s"));
    PrintRow(QStringLiteral("%1: integrity check alone (read-only open)").arg(kind),
             Seconds([&] { Require(jet::Connection::IntegrityProblem(source, password).isEmpty(), "check"); }), QStringLiteral("s"));

    // All the operations below work on a copy, so the cached generated file is never changed.
    Copy(source, budget);
    {
      OpenBudget open(budget, password, settings);
      // Backups go into the work folder.
      TBackupSettings backup{work.path(), QStringLiteral("_backup"), 0, true};
      open.dm.SaveBackupSettings(backup);
      TFileCareResult result;
      PrintRow(QStringLiteral("%1: backup (durable copy + integrity check + placing)").arg(kind),
               Seconds([&] { result = open.dm.BackupBudgetFile(true); }), QStringLiteral("s"));
      Require(result.ok, "backup");
      // The backup is deleted right after timing, so the next steps do not see it.
      QFile::remove(result.fileName);
    }
    {
      // A fresh open for compaction, after the backup's module is gone.
      OpenBudget open(budget, password, settings);
      PrintRow(QStringLiteral("%1: compaction (export + check + replace)").arg(kind),
               Seconds([&] { Require(open.dm.CompactBudgetFile().ok, "compaction"); }), QStringLiteral("s"));
    }
    // A plain file can only get a password. An encrypted file has its password changed and then
    // removed.
    if (password.isEmpty()) {
      OpenBudget open(budget, password, settings);
      PrintRow(QStringLiteral("plain: set a password (export into an encrypted file + check + replace)"),
               Seconds([&] { Require(open.dm.SetDatabasePassword(QStringLiteral("new")).ok, "set password"); }), QStringLiteral("s"));
    } else {
      {
        OpenBudget open(budget, password, settings);
        PrintRow(QStringLiteral("encrypted: change the password (copy + rekey + check + replace)"),
                 Seconds([&] { Require(open.dm.SetDatabasePassword(QStringLiteral("new")).ok, "change password"); }), QStringLiteral("s"));
      }
      // The previous block changed the password to "new", so the file must be reopened with it.
      OpenBudget open(budget, QStringLiteral("new"), settings);
      PrintRow(QStringLiteral("encrypted: remove the password (export into a plain file + check + replace)"),
               Seconds([&] { Require(open.dm.SetDatabasePassword(QString()).ok, "remove password"); }), QStringLiteral("s"));
    }
    // The working copy goes, and the next pass copies the next source into the same path.
    QFile::remove(budget);
  }
  return 0;
}
