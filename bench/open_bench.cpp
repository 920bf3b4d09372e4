// Opening a large budget: the data module's open (connection, reconciliation,
// category cache) beside the plain library's open of the same file.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "store/data_module.h"

namespace {

// The timed span covers open, key and one query. The query is what makes the library read the
// file; the close falls outside it.
double PlainOpen(const QString& file, const QString& password) {
  QElapsedTimer timer;
  timer.start();
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (!password.isEmpty()) {
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
  }
  sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  const double ms = timer.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  return ms;
}

// Only OpenBudgetFile is timed. The category cache must be filled, otherwise the run is fatal.
double DataModuleOpen(const QString& file, const QString& password, int* statements) {
  Tdm dm(QDir::tempPath() + QStringLiteral("/tallyvane-bench.ini"));
  dm.CreateWithoutBudget();
  QElapsedTimer timer;
  timer.start();
  dm.OpenBudgetFile(file, password);
  const double ms = timer.nsecsElapsed() / 1e6;
  if (!dm.IsConnected() || dm.AllCategories.Count() == 0) qFatal("the budget did not open");
  *statements = 0;
  // From here on, each statement the connection runs adds one to the count.
  dm.dbConnection.SetStatementObserver([statements](const QString&) { ++*statements; });
  dm.UpdateSchema();  // a second reconciliation, counted: a matching file needs none
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString data = BenchDataFolder();
  for (const QString& password : {QString(), QStringLiteral("bench-password")}) {
    const QString file = EnsureBudget({.password = password}, data);
    std::vector<double> plain, ours;
    int statements = -1;
    // Seven runs alternate the raw open and the data module open, and the median of each is
    // printed.
    for (int run = 0; run < 7; ++run) {
      plain.push_back(PlainOpen(file, password));
      ours.push_back(DataModuleOpen(file, password, &statements));
    }
    const char* kind = password.isEmpty() ? "unencrypted" : "encrypted";
    PrintRow(QStringLiteral("open 1,000,000-transaction budget (%1): plain sqlite3 open").arg(QLatin1String(kind)), Median(plain), QStringLiteral("ms"));
    PrintRow(QStringLiteral("open 1,000,000-transaction budget (%1): data module open + reconcile + category cache").arg(QLatin1String(kind)), Median(ours), QStringLiteral("ms"));
    std::printf("    statements executed by reconciling the open file: %d\n", statements);
  }
  return 0;
}
