// Sums a connection keeps beside the transactions table.
//
// Some answers need a pass over every transaction (the running total, a
// year's sums per category): at a million transactions that is a read of the
// whole file at every question. So the connection keeps their partial sums in
// a table of its temporary database, filled by one pass at the first question
// and from then on kept right by temporary triggers on the transactions table.
//
// Why triggers: every write that reaches the file through this connection
// keeps the sums right, whichever code path makes it (the stores, the import,
// bulk deletion, a plain Execute), and a rolled-back write rolls the sums back
// with it. What the triggers cannot see is checked at every question:
// - another connection (another process) committed to the file: PRAGMA data_version moved;
// - the table was rebuilt (ALTER COLUMN drops its triggers): the triggers are gone;
// - the connection was closed and opened again: the temporary table is gone.
// In each case the sums are built anew. Nothing is stored in the budget file.
//
// The one pass may also run in another thread, on a read-only connection of
// its own (StartBackgroundBuild): at a million transactions it takes from a
// fifth of a second to a second, which the window would otherwise wait for.
// Its result is taken only when nothing was written to the file from its
// start to its taking (no change by this connection, PRAGMA data_version
// unmoved), so it is the file as this connection sees it; else it is dropped
// and the next question makes the sums itself.
//
// Amounts are kept as whole ten-thousandths (money is exact to four decimals),
// so the sums stay exact however many changes they take. An amount too large
// for that (see MoneyUnits) turns its sum into a floating-point value: the
// engine never fails on it, and the reader checks the type of a sum to ask the
// transactions table instead.
#pragma once

#include <QString>
#include <QtGlobal>
#include <any>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class QObject;

namespace jet {
class Connection;
}

// What one kind of kept sums is made of. The trigger statements see the
// transactions row as "new" and "old".
struct TKeptSumsShape {
  QString table;  // its name in the temporary database
  QString columns;  // the column definitions of CREATE TABLE
  QString indexColumns;  // the columns of an index on it, or empty
  QString updateOf;  // the columns of transactions whose update changes the sums
  QString addNew;  // statements that count the new row in
  QString takeOld;  // statements that take the old row out
  // Readies the file for the pass (the helper indexes it reads through) on a
  // connection that may write; true when it wrote. Before every pass, in the
  // pass's thread where it runs there.
  std::function<bool(jet::Connection&)> prepareFile;
  // The one pass over the transactions. It may run on another connection in
  // another thread; its result is empty when the file changed while it read.
  std::function<std::any(jet::Connection&)> scan;
  // Fills the fresh, empty table from a pass's result, on the asking connection.
  std::function<void(jet::Connection&, const std::any&)> store;
};

class TKeptSums {
 public:
  explicit TKeptSums(TKeptSumsShape shape);
  ~TKeptSums();
  TKeptSums(const TKeptSums&) = delete;
  TKeptSums& operator=(const TKeptSums&) = delete;

  // Builds the table anew when it may be wrong, from a background pass when
  // one runs (waiting for it) and still holds; afterwards it answers for the
  // file as this connection sees it.
  void MakeCurrent(jet::Connection& connection);
  // Whether the table answers without a rebuild.
  bool Current(jet::Connection& connection);
  const QString& Table() const { return shape_.table; }

  // Starts the one pass in another thread unless the table is current, a
  // pass runs, or the connection is inside a transaction (the pass could not
  // see its writes). When the pass ends, done is called on this object's
  // thread through its event loop (never after this object is gone).
  void StartBackgroundBuild(jet::Connection& connection, std::function<void()> done = {});
  enum class TBackgroundResult { Running, Taken, Dropped, Failed, None };
  // Builds the table from a finished background pass when it still holds
  // (Taken); Dropped when the file changed meanwhile, Failed when the pass
  // could not read it; Running, without waiting, while it reads.
  TBackgroundResult TakeBackgroundBuild(jet::Connection& connection);
  bool BackgroundBuildRunning() const { return background_ != nullptr; }
  // Waits for a running background pass without taking it.
  void WaitForBackgroundPass();
  // Waits for a running background pass and forgets it: before the file is
  // closed, copied or replaced, which no pass may read or write meanwhile.
  void EndBackgroundPass();

 private:
  struct TBackgroundPass;
  void Build(jet::Connection& connection, const std::any* prepared);
  TBackgroundResult TakeBackgroundPass(jet::Connection& connection);
  QString TriggerName(const char* event) const;

  TKeptSumsShape shape_;
  qint64 dataVersion_ = -1;
  std::unique_ptr<TBackgroundPass> background_;
  std::unique_ptr<QObject> notifier_;  // the thread the done callbacks run on
};

// An amount in whole ten-thousandths, as the kept sums add it: exact for any
// amount below 2^62 ten-thousandths (about 4.6e14), else a floating-point
// value that marks the sum inexact. A null amount adds nothing.
struct TMoneyUnits {
  bool exact = true;
  qint64 units = 0;
  double approximate = 0;  // when not exact
};
TMoneyUnits MoneyUnits(double amount);

// The function "tallyvane_units(x)" the triggers use: MoneyUnits as an SQL value.
void RegisterMoneyUnitsFunction(sqlite3* db);

// An accumulator of amounts in whole ten-thousandths that never overflows:
// the result is an exact integer when it fits in 64 bits, else a double.
class TMoneySum {
 public:
  void Add(const TMoneyUnits& amount);
  // Binds the sum: an integer when exact, else a floating-point value.
  void Bind(sqlite3_stmt* statement, int index) const;

 private:
  __int128 units_ = 0;
  double approximate_ = 0;
  bool exact_ = true;
};

qint64 KeptScalarInt(jet::Connection& connection, const QString& sql);

// Inserts rows into a table by one prepared statement; bind fills row i's values.
void InsertKeptRows(jet::Connection& connection, const QString& insertSql, std::size_t count,
                    const std::function<void(sqlite3_stmt*, std::size_t)>& bind);
