/*
 * Keeps sums of transaction amounts in a temp table on one SQLite connection, updated by temp
 * triggers on main.transactions and trusted only while the connection's data version equals the
 * one read at the build. Amounts become integer ten-thousandths through a registered SQL function,
 * and TMoneySum adds them exactly, keeping a double total as well for amounts too large. TKeptSums
 * builds synchronously in MakeCurrent, or scans on another thread started by StartBackgroundBuild
 * and taken by TakeBackgroundBuild or MakeCurrent. A background result is used only if the
 * connection's handle, file, change count and data version are unchanged since the pass began.
 * Build works inside a savepoint that is rolled back on engine errors.
 */
#include "reports/kept_sums.h"

#include <sqlite3.h>

#include <QObject>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

#include "store/jet_engine.h"

namespace {

// 2^62: an amount's units and the sum of two of them stay inside 64 bits.
constexpr double kExactUnitsLimit = 4611686018427387904.0;
// The bound Bind checks before narrowing a sum to a 64-bit SQLite integer; the range is symmetric,
// so the int64 minimum itself is bound as a double.
constexpr __int128 kInt64Max = std::numeric_limits<qint64>::max();

void MoneyUnitsFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // NULL counts as 0 units, so it adds nothing to a sum.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_int64(ctx, 0);
    return;
  }
  const TMoneyUnits units = MoneyUnits(sqlite3_value_double(argv[0]));
  if (units.exact) sqlite3_result_int64(ctx, units.units);
  else sqlite3_result_double(ctx, units.approximate);
}


}  // namespace

TMoneyUnits MoneyUnits(double amount) {
  // Scales to ten-thousandths and rounds to the nearest: 12.34 * 10000 is 123399.99999999999 in
  // doubles, and llround gives 123400.
  const double scaled = amount * 10000.0;
  if (std::isfinite(scaled) && std::fabs(scaled) < kExactUnitsLimit) return {true, std::llround(scaled), 0};
  // Infinite values and values of 2^62 units or more stay inexact, carried as the scaled double;
  // NaN is carried as 0.
  return {false, 0, std::isnan(scaled) ? 0.0 : scaled};
}

void RegisterMoneyUnitsFunction(sqlite3* db) {
  // Registered on one connection only, for that connection's SQL such as trigger bodies and scans;
  // deterministic, with one argument.
  sqlite3_create_function(db, "tallyvane_units", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MoneyUnitsFunction, nullptr,
                          nullptr);
}

void TMoneySum::Add(const TMoneyUnits& amount) {
  // Once an inexact amount arrives, the sum stays inexact.
  if (amount.exact) units_ += amount.units;
  else exact_ = false;
  // The double total takes every amount, exact ones too, so it is complete when the sum turns
  // inexact.
  approximate_ += amount.exact ? double(amount.units) : amount.approximate;
}

void TMoneySum::Bind(sqlite3_stmt* statement, int index) const {
  // An exact sum that no longer fits 64 bits is bound as a double of its units.
  if (exact_ && units_ <= kInt64Max && units_ >= -kInt64Max) sqlite3_bind_int64(statement, index, qint64(units_));
  else sqlite3_bind_double(statement, index, exact_ ? double(units_) : approximate_);
}

qint64 KeptScalarInt(jet::Connection& connection, const QString& sql) {
  qint64 value = 0;
  // Keeps the last row's first column; a query with no rows gives 0.
  connection.ForEachRow(sql, {}, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); });
  return value;
}

// The statement is prepared once and reset after each step; bind gets the row index from 0 to
// count - 1, and a count of 0 only prepares and finalizes.
void InsertKeptRows(jet::Connection& connection, const QString& insertSql, std::size_t count,
                    const std::function<void(sqlite3_stmt*, std::size_t)>& bind) {
  sqlite3_stmt* insert = nullptr;
  const QByteArray sql = insertSql.toUtf8();
  if (sqlite3_prepare_v2(connection.Handle(), sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
    throw jet::EngineError(QString::fromUtf8(sqlite3_errmsg(connection.Handle())));
  for (std::size_t i = 0; i < count; ++i) {
    bind(insert, i);
    const int rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (rc != SQLITE_DONE) {
      // The message is read before finalizing, which releases the statement, and then raised as an
      // EngineError.
      const QString message = QString::fromUtf8(sqlite3_errmsg(connection.Handle()));
      sqlite3_finalize(insert);
      throw jet::EngineError(message);
    }
  }
  sqlite3_finalize(insert);
}

namespace {

// What a pass in another thread does: readies the file on a connection that
// may write, then reads it on one that may not. A pass that wrote has moved
// the file away from its start: it gives nothing, to be started again.
std::any BackgroundPass(const std::function<void(jet::Connection&)>& openWriter,
                        const std::function<void(jet::Connection&)>& openReader,
                        const std::function<bool(jet::Connection&)>& prepareFile,
                        const std::function<std::any(jet::Connection&)>& scan) {
  // prepareFile returns true when it wrote; the empty result then tells the taker to drop the
  // pass. The writer closes at the end of this block, before the reader opens.
  if (prepareFile) {
    jet::Connection writer;
    openWriter(writer);
    if (prepareFile(writer)) return {};
  }
  jet::Connection reader;
  openReader(reader);
  return scan(reader);
}

}  // namespace

// A pass running in another thread, and what the file was at its start.
struct TKeptSums::TBackgroundPass {
  std::thread thread;
  std::future<std::any> result;
  // Identity of the connection when the pass started; StillHolds compares it with the connection
  // at take time.
  sqlite3* handle = nullptr;
  QString fileName;
  int changes = 0;  // by this connection
  qint64 dataVersion = 0;  // moves with other connections' commits

  // Destroying a pass waits for its thread, so reset() and a dropped pass can block until the scan
  // ends.
  ~TBackgroundPass() {
    if (thread.joinable()) thread.join();
  }
  bool StillHolds(jet::Connection& connection) const {
    // Holds only when no write went through this connection (total changes) and no other
    // connection committed (data version) since the pass began.
    return connection.Connected() && connection.Handle() == handle && connection.FileName() == fileName &&
           sqlite3_total_changes(handle) == changes && connection.DataVersion() == dataVersion;
  }
};

// notifier_ belongs to the constructing thread, so the done calls queued to it run in that
// thread's event loop.
TKeptSums::TKeptSums(TKeptSumsShape shape) : shape_(std::move(shape)), notifier_(std::make_unique<QObject>()) {}

// The pass ends before the object its done call goes through.
TKeptSums::~TKeptSums() { background_.reset(); }

// The table's name, an underscore and the event.
QString TKeptSums::TriggerName(const char* event) const { return shape_.table + QLatin1Char('_') + QLatin1String(event); }

void TKeptSums::MakeCurrent(jet::Connection& connection) {
  // Takes any pass first, waiting for it if it is still running; a synchronous build follows only
  // if the sums are still not current.
  TakeBackgroundPass(connection);
  if (!Current(connection)) Build(connection, nullptr);
}

bool TKeptSums::Current(jet::Connection& connection) {
  // -1 means never built or a failed build.
  if (dataVersion_ < 0) return false;
  const qint64 objects = KeptScalarInt(
      connection, QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name IN ('%1','%2','%3','%4')")
                      .arg(shape_.table, TriggerName("insert"), TriggerName("update"), TriggerName("delete")));
  // All four temp objects must exist on this connection, since temp objects belong to the
  // connection that made them, and no commit may have come since the build.
  return objects == 4 && connection.DataVersion() == dataVersion_;
}

void TKeptSums::StartBackgroundBuild(jet::Connection& connection, std::function<void()> done) {
  // Starts nothing inside a transaction on this connection.
  if (!connection.Connected() || !sqlite3_get_autocommit(connection.Handle())) return;
  // A pass the file has moved away from is thrown away, waiting for its thread.
  if (background_ && !background_->StillHolds(connection)) background_.reset();
  if (background_ || Current(connection)) return;
  auto pass = std::make_unique<TBackgroundPass>();
  pass->handle = connection.Handle();
  pass->fileName = connection.FileName();
  pass->changes = sqlite3_total_changes(pass->handle);
  pass->dataVersion = connection.DataVersion();
  std::promise<std::any> promise;
  pass->result = promise.get_future();
  // The result is set before done is posted: done finds the pass finished.
  pass->thread = std::thread([promise = std::move(promise), openWriter = connection.WriterOpener(),
                              openReader = connection.ReaderOpener(), prepareFile = shape_.prepareFile, scan = shape_.scan,
                              notifier = notifier_.get(), done = std::move(done)]() mutable {
    try {
      promise.set_value(BackgroundPass(openWriter, openReader, prepareFile, scan));
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
    // The done call is queued to the notifier's thread instead of being run on the worker.
    if (done) QMetaObject::invokeMethod(notifier, std::move(done), Qt::QueuedConnection);
  });
  background_ = std::move(pass);
}

TKeptSums::TBackgroundResult TKeptSums::TakeBackgroundBuild(jet::Connection& connection) {
  // Does not block: a pass still running is left in place.
  if (background_ && background_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return TBackgroundResult::Running;
  return TakeBackgroundPass(connection);
}

// Drops the pass and its result, waiting for the thread.
void TKeptSums::EndBackgroundPass() { background_.reset(); }

void TKeptSums::WaitForBackgroundPass() {
  // Blocks until the pass finishes but keeps it for a later take.
  if (background_) background_->result.wait();
}

// A failed pass (a file locked for long, say) or one the file moved away
// from is dropped: the sums are then made at the question, as without it.
TKeptSums::TBackgroundResult TKeptSums::TakeBackgroundPass(jet::Connection& connection) {
  if (!background_) return TBackgroundResult::None;
  // Moving the pass out drops it on every return; its destructor joins the thread.
  const std::unique_ptr<TBackgroundPass> pass = std::move(background_);
  std::any result;
  try {
    // get rethrows what the scan threw; only engine errors become Failed, and any other exception
    // reaches the caller.
    result = pass->result.get();
  } catch (const jet::EngineError&) {
    return TBackgroundResult::Failed;
  }
  if (!result.has_value() || !pass->StillHolds(connection)) return TBackgroundResult::Dropped;
  // Sums made current meanwhile are kept, and the pass's result is discarded.
  if (Current(connection)) return TBackgroundResult::None;
  Build(connection, &result);
  return TBackgroundResult::Taken;
}

void TKeptSums::Build(jet::Connection& connection, const std::any* prepared) {
  // Marked stale first, so a failure part-way leaves the sums not current.
  dataVersion_ = -1;
  // Without a prepared result the file is readied on this connection; a background pass has
  // already done it.
  if (!prepared && shape_.prepareFile) shape_.prepareFile(connection);
  const QString savepoint = QStringLiteral("tallyvane_kept_sums");
  // Dropping, creating and filling happen all or nothing.
  connection.Execute(QStringLiteral("SAVEPOINT ") + savepoint);
  try {
    for (const char* event : {"insert", "update", "delete"})
      connection.Execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + TriggerName(event));
    connection.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + shape_.table);
    // Read before the pass: a commit by another connection in between makes
    // the sums look stale at the next question, never current when they are not.
    const qint64 version = connection.DataVersion();
    connection.Execute(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(shape_.table, shape_.columns));
    if (!shape_.indexColumns.isEmpty())
      connection.Execute(QStringLiteral("CREATE INDEX temp.%1_key ON %1 (%2)").arg(shape_.table, shape_.indexColumns));
    // store fills the table from the background result, or from a scan run now.
    shape_.store(connection, prepared ? *prepared : shape_.scan(connection));
    auto trigger = [&](const char* event, const QString& on, const QString& body) {
      connection.Execute(
          QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.transactions BEGIN %3END").arg(TriggerName(event), on, body));
    };
    trigger("insert", QStringLiteral("INSERT"), shape_.addNew);
    trigger("update", QStringLiteral("UPDATE OF ") + shape_.updateOf, shape_.takeOld + shape_.addNew);
    trigger("delete", QStringLiteral("DELETE"), shape_.takeOld);
    connection.Execute(QStringLiteral("RELEASE ") + savepoint);
    // The version is recorded only after the release succeeds.
    dataVersion_ = version;
  } catch (const jet::EngineError&) {
    try {
      // Rolling back to the savepoint and releasing it removes whatever part of the build was made
      // before the error.
      connection.Execute(QStringLiteral("ROLLBACK TO ") + savepoint);
      connection.Execute(QStringLiteral("RELEASE ") + savepoint);
    } catch (const jet::EngineError&) {
      // the first error is the one to report
    }
    throw;
  }
}
