// The budget file engine: SQLite with page encryption (SQLCipher), speaking
// the SQL dialect the rest of the program writes: date literals between "#"
// signs, iif, year, month, the aggregate last, COUNTER columns, ALTER COLUMN
// and "DROP INDEX i ON t". See jet_sql.h for the translation itself.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "store/bound_views.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

// The number the engine reports for a wrong or missing password.
constexpr qint32 kPasswordErrorNumber = qint32(0x80040E4D);
// Any other failure.
constexpr qint32 kGeneralErrorNumber = qint32(0x80004005);

class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const QString& message, qint32 number = kGeneralErrorNumber)
      : std::runtime_error(message.toStdString()), message_(message), number_(number) {}
  const QString& Message() const { return message_; }
  qint32 Number() const { return number_; }

 private:
  QString message_;
  qint32 number_;
};

// An amount as the engine reads it back: rounded to four decimals, never -0.
double RoundMoney(double value);

// Adds the dialect's functions (iif, year, month and the aggregate last) to a
// database handle, so that it runs the statements as the engine translates them.
void RegisterDialectFunctions(sqlite3* db);

enum class ColumnKind { Counter, Integer, SmallInt, Byte, Float, Currency, Text, Memo, DateTime, Bit, Other };

struct ColumnInfo {
  QString name;
  QString declaredType;
  ColumnKind kind = ColumnKind::Other;
  int size = 0;  // characters for text columns
  int precision = 0;
};

struct IndexInfo {
  QString name;
  QString columns;  // separated by ";", as the engine lists them
  bool primaryKey = false;
};

// Counts statements executed, for tests that check what an open did.
using StatementObserver = std::function<void(const QString& sql)>;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  static QString BuildConnectionString(const QString& fileName, const QString& password);
  // Opens the file a connection string names. Raises EngineError; a wrong or
  // missing password carries kPasswordErrorNumber.
  void Open(const QString& connectionString);
  void OpenFile(const QString& fileName, const QString& password);
  // What opens this connection's file once more, keyed alike, for reading
  // only and with a small page cache: a reader for another thread. The
  // returned function keeps its own copy of what it needs.
  std::function<void(Connection&)> ReaderOpener() const;
  // The same for a connection that may write (the program's helper indexes).
  std::function<void(Connection&)> WriterOpener() const;
  void Close();
  bool Connected() const { return db_ != nullptr; }
  const QString& FileName() const { return fileName_; }
  bool Encrypted() const { return !password_.isEmpty(); }
  // The errors of the last failed call, newest first; empty after a success.
  const QList<EngineError>& Errors() const { return errors_; }

  // Runs one statement without rows; returns the rows affected.
  int Execute(const QString& jetSql);
  // Runs a prepared query and calls row for each result row.
  void ForEachRow(const QString& jetSql, const QVariantMap& params,
                  const std::function<void(sqlite3_stmt*)>& row);
  qint64 LastInsertId() const;
  // Moves whenever another connection commits to the file ("PRAGMA data_version").
  qint64 DataVersion();
  sqlite3* Handle() const { return db_; }

  QStringList TableNames();
  QList<ColumnInfo> Columns(const QString& table);
  QList<IndexInfo> Indexes(const QString& table);

  void BeginTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  // Writes a compacted copy of the open file, keyed with the same password.
  void CompactInto(const QString& destination);

  void SetStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }

  // Creates an empty budget file; with a password it is encrypted from the start.
  static void CreateDatabase(const QString& fileName, const QString& password = {});
  // Writes a copy of a closed file under another password (empty = none),
  // leaving the source as it is. The destination must not exist; a failure
  // removes what was written of it.
  static void WriteKeyedCopy(const QString& source, const QString& password, const QString& destination,
                             const QString& newPassword);
  // Sets, changes or removes the password of a closed file (empty = none):
  // the file is written anew beside itself and replaces itself only when complete.
  static void ChangePassword(const QString& fileName, const QString& oldPassword, const QString& newPassword);
  // Opens a closed file read-only (keyed with the password when it is
  // encrypted) and runs the engine's integrity check. Empty when the file is
  // sound, else what is wrong with it.
  static QString IntegrityProblem(const QString& fileName, const QString& password);

  // Reads a value of the current row of a statement as the program sees it:
  // amounts rounded to four decimals, never -0.
  static QVariant ColumnValue(sqlite3_stmt* statement, int column);

 private:
  void Fail(const QString& message, qint32 number = kGeneralErrorNumber);
  void CheckBudgetFile();
  void AlterColumn(const QString& table, const QString& column, const QString& type);
  void ExecuteNative(const QString& sql);

  // Statements ForEachRow prepared, kept for the next run of the same text:
  // the few statements a program runs over and over are parsed once.
  struct CachedStatement {
    sqlite3_stmt* statement = nullptr;
    bool busy = false;  // a row callback runs the same text again: it gets its own
  };
  class StatementLease;
  void FinalizeCachedStatements();
  std::unordered_map<QString, CachedStatement> statements_;

  sqlite3* db_ = nullptr;
  QString fileName_;
  QString password_;
  QList<EngineError> errors_;
  StatementObserver observer_;
};

// A write that touches pages all over a big file (an import, undoing one)
// keeps more pages in memory while it runs: in an encrypted file every page
// read again is decrypted again. The usual cache is smaller, which keeps a
// session's memory low.
class LargeWriteCache {
 public:
  explicit LargeWriteCache(Connection& connection);
  ~LargeWriteCache();
  LargeWriteCache(const LargeWriteCache&) = delete;
  LargeWriteCache& operator=(const LargeWriteCache&) = delete;

 private:
  Connection& connection_;
};

// Commits on Commit(), rolls back when left without it, so that a change of
// several statements is all or nothing. Inside a transaction already begun
// it keeps a savepoint instead: its own statements go back on failure, and the
// outer transaction decides about the rest.
class TransactionGuard {
 public:
  explicit TransactionGuard(Connection& connection);
  ~TransactionGuard();
  void Commit();

 private:
  Connection& connection_;
  QString savepoint_;  // empty for an outermost transaction
  bool done_ = false;
};

// A dataset: the rows of a query or a table, read into memory, with a current
// row, locate, sort and filter, and row editing that writes back to one table.
class Dataset {
 public:
  explicit Dataset(Connection& connection);
  virtual ~Dataset();

  // A query dataset.
  void SetSQL(const QString& jetSql);
  const QString& SQL() const { return sql_; }
  // What runs when the dataset loads: by default its statement. A source may
  // answer the same question with another text that yields the same fields
  // (see reports/period_sums.h); SQL() and the parameters stay the statement's.
  using StatementSource = std::function<QString(const QString& sql, const QVariantMap& params)>;
  void SetStatementSource(StatementSource source) { source_ = std::move(source); }
  void SetParam(const QString& name, const QVariant& value);
  QVariant Param(const QString& name) const { return params_.value(name); }
  // A table dataset: rows are read only when they are walked, so opening a
  // large table to append a row costs nothing.
  void SetTableName(const QString& table);
  // The table and key column that Post writes to (a query's rows edited in place).
  void SetUpdateTable(const QString& table, const QString& keyColumn);

  void Open();
  void Close();
  void Requery();  // keeps the current row's key when it still exists
  bool Active() const { return active_; }

  int RecordCount();
  int RecNo() const { return current_; }  // 0-based, -1 when empty
  bool Eof();
  void First();
  void Next();
  void Prior();
  void Last();
  void MoveTo(int index);
  bool Locate(const QString& field, const QVariant& value);

  QStringList FieldNames();
  int FieldIndex(const QString& field);
  QVariant Field(const QString& field);
  QVariant FieldAt(int row, const QString& field);
  double AsFloat(const QString& field) { return Field(field).toDouble(); }
  int AsInteger(const QString& field) { return Field(field).toInt(); }
  QString AsString(const QString& field) { return Field(field).toString(); }

  // Sorts the rows in memory by "a;b" field names; descending reverses each.
  void Sort(const QStringList& fields, bool descending = false);
  // Sorts on fields each with its own direction; rows that compare equal keep their order.
  struct SortField {
    QString name;
    bool descending = false;
    bool operator==(const SortField&) const = default;
  };
  void Sort(const QList<SortField>& fields);
  const QList<SortField>& SortFields() const { return sortFields_; }
  // Keeps only rows the predicate accepts; an empty filter shows all.
  void SetFilter(std::function<bool(Dataset&)> filter);

  // The views that show the dataset (see store/bound_views.h).
  TBoundViews& Views() { return views_; }
  void DisableControls() { views_.DisableControls(); }
  void EnableControls() { views_.EnableControls(); }

  // Row editing.
  void Append();
  void Edit();
  void SetField(const QString& field, const QVariant& value);
  void Post();
  // The COUNTER value of the row the last append posted.
  QVariant InsertedKey() const { return insertedKey_; }
  void Cancel();
  void Delete();  // removes the current row from the table
  bool Editing() const { return state_ != State::Browse; }

 private:
  enum class State { Browse, Insert, Edit };
  void EnsureRows();
  void Load();
  void ApplyView();
  QStringList TableColumns();
  const std::vector<QVariant>& CurrentRow();

  Connection& connection_;
  QString sql_;
  StatementSource source_;
  QVariantMap params_;
  QString table_;
  QString updateTable_;
  QString keyColumn_;
  bool active_ = false;
  bool loaded_ = false;
  QStringList fields_;
  std::vector<std::vector<QVariant>> rows_;
  std::vector<int> view_;  // row numbers in display order, after sort and filter
  int current_ = -1;
  QList<SortField> sortFields_;
  TBoundViews views_;
  std::function<bool(Dataset&)> filter_;
  State state_ = State::Browse;
  QVariantMap buffer_;
  QStringList tableColumns_;
  QStringList moneyColumns_;
  QVariant insertedKey_;
};

}  // namespace jet
