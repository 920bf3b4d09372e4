/*
 * Generates benchmark budget files once and reuses them by name. EnsureBudget derives a file name
 * from the spec and returns it at once if that file exists. Otherwise it creates a database under
 * a ".partial" name and opens it once through the data module so that the tables exist. Fill then
 * writes the categories and transactions straight through the sqlite3 API inside one transaction,
 * and the file is renamed only at the end. A fixed random seed gives the same spec the same rows
 * on every run.
 */
#include "bench/budget_generator.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>

#include "store/data_module.h"
#include "base/utils.h"

namespace {
// Any failing statement ends the process through qFatal, printing the SQL and the library's
// message.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    qFatal("%s: %s", sql, error ? error : "?");
  }
}

// Fills the budget's tables through the raw library: generation is not what is measured.
void Fill(const QString& fileName, const GeneratedBudget& spec) {
  sqlite3* db = nullptr;
  // The flags have no SQLITE_OPEN_CREATE, so the file must already exist; EnsureBudget creates it
  // before calling Fill.
  sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // The key and the 4096-byte cipher page size are applied before any other statement; the
  // benchmarks' raw readers use the same page size.
  if (!spec.password.isEmpty()) {
    const QByteArray key = spec.password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    Exec(db, "PRAGMA cipher_page_size = 4096");
  }
  // A single BEGIN/COMMIT around every insert, so a million rows are committed once rather than
  // row by row.
  Exec(db, "BEGIN");
  sqlite3_stmt* category = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO categories (name, typeid, backcolor, groupname) VALUES (?, ?, 'clWindow', ?)", -1, &category, nullptr);
  for (int i = 1; i <= spec.categories; ++i) {
    // The number is zero-padded to two digits: i = 7 gives "Category 07". Groups cycle through
    // "Group 0" to "Group 6".
    const QByteArray name = QStringLiteral("Category %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    const QByteArray group = QStringLiteral("Group %1").arg(i % 7).toUtf8();
    sqlite3_bind_text(category, 1, name.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(category, 2, i % 6 == 0 ? 2 : 1);
    sqlite3_bind_text(category, 3, group.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(category);
    sqlite3_reset(category);
  }
  sqlite3_finalize(category);

  // Fixed seed: the same spec always draws the same sequence, so regenerating a file yields the
  // same contents.
  std::mt19937 random(20240101);
  // With years = 20, dates start at the first day of 2006. days is the count of days up to the
  // first of 2026, so every non-busy row falls before 2026.
  const double first = EncodeDate(2026 - spec.years, 1, 1);
  const double days = EncodeDate(2026, 1, 1) - first;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes, reference) VALUES (?, ?, ?, ?, ?, 0, ?, ?)", -1, &insert, nullptr);
  for (int i = 0; i < spec.transactions; ++i) {
    // catid runs from 1 to spec.categories. A multiple of 6 makes the row income, with the amount
    // in inflow and type 2.
    const int catid = 1 + int(random() % unsigned(spec.categories));
    const bool income = catid % 6 == 0;
    // Amounts run from 0.00 to 999.99 in steps of one cent.
    const double amount = double(random() % 100000) / 100.0;
    const QByteArray notes = QStringLiteral("Payment %1 at shop %2").arg(i).arg(random() % 500).toUtf8();
    const double busyFirst = EncodeDate(kBusyMonthYear, kBusyMonth, 1);
    // The first busyMonthTransactions rows land in the busy month: the offset is taken modulo that
    // month's day count, for example 31 days gives offsets 0 to 30. The remaining rows spread over
    // [first, first + days).
    const double date = i < spec.busyMonthTransactions ? busyFirst + double(random() % unsigned(AddMonths(1, busyFirst) - busyFirst))
                                                       : first + double(random() % unsigned(days));
    sqlite3_bind_double(insert, 1, date);
    sqlite3_bind_double(insert, 2, income ? amount : 0.0);
    sqlite3_bind_double(insert, 3, income ? 0.0 : amount);
    sqlite3_bind_int(insert, 4, catid);
    sqlite3_bind_int(insert, 5, income ? 2 : 1);
    sqlite3_bind_text(insert, 6, notes.constData(), -1, SQLITE_TRANSIENT);
    // Every third row (i = 0, 3, 6, …) gets "REF<i>" as its reference; the others get an empty
    // text.
    if (i % 3 == 0) {
      const QByteArray reference = QStringLiteral("REF%1").arg(i).toUtf8();
      sqlite3_bind_text(insert, 7, reference.constData(), -1, SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(insert, 7, "", -1, SQLITE_STATIC);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}
}  // namespace

QString EnsureBudget(const GeneratedBudget& spec, const QString& dataFolder) {
  QDir().mkpath(dataFolder);
  // The name encodes the spec. The defaults give "budget-1000000-60.tvnf"; 10,000 busy rows plus a
  // password give "budget-1000000-60-busy10000-encrypted.tvnf".
  const QString fileName = QStringLiteral("%1/budget-%2-%3%4%5.tvnf")
                               .arg(dataFolder)
                               .arg(spec.transactions)
                               .arg(spec.categories)
                               .arg(spec.busyMonthTransactions > 0 ? QStringLiteral("-busy%1").arg(spec.busyMonthTransactions) : QString())
                               .arg(spec.password.isEmpty() ? QString() : QStringLiteral("-encrypted"));
  // A file with that name counts as already generated and is returned unchanged.
  if (QFileInfo::exists(fileName)) return fileName;
  const QString partial = fileName + QStringLiteral(".partial");
  // Any leftover from an interrupted earlier generation is removed first.
  QFile::remove(partial);
  jet::Connection::CreateDatabase(partial, spec.password);
  {
    // The block ends the data module's lifetime before Fill opens the file directly.
    Tdm dm(QDir::tempPath() + QStringLiteral("/tallyvane-bench.ini"));
    dm.CreateWithoutBudget();
    dm.OpenBudgetFile(partial, spec.password);  // gives the file its tables
  }
  Fill(partial, spec);
  // The final name appears only after filling, so an existing cached name never refers to a
  // half-written file.
  QFile::rename(partial, fileName);
  return fileName;
}
