/*
 * Wraps a SQLite handle, keyed through the cipher extension when the file is encrypted, behind a
 * Jet-style connection. Open parses a connection string into a file and a password, and OpenFile
 * checks the file's header, key and application id before accepting it. Statements in the
 * program's dialect run through Execute, or through ForEachRow, which leases prepared statements
 * from a per-connection cache. Failures are kept in errors_ and rethrown as EngineError. Static
 * members create, compact, re-key and integrity-check files without an open connection, and
 * TransactionGuard and LargeWriteCache are scope guards over one connection.
 */
#include "store/jet_engine.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "store/jet_sql.h"
#include "base/utils.h"

namespace jet {
namespace {

// Page caches in the engine's terms: a negative size is in KiB.
constexpr int kUsualCacheKb = -24576;
constexpr int kLargeCacheKb = -65536;  // a large write, a pass over the whole file
constexpr int kOtherThreadCacheKb = -2048;  // a connection of a pass in another thread

void SetCacheSize(sqlite3* db, int kb) {
  sqlite3_exec(db, QStringLiteral("PRAGMA cache_size = %1").arg(kb).toUtf8().constData(), nullptr, nullptr, nullptr);
}

// Budget files carry this application id ("TVNF") in their header.
constexpr int kApplicationId = 0x54564E46;
// Part of the file format of encrypted budgets: never change without a way to
// open the files written with the old value.
constexpr int kCipherPageSize = 4096;

// The 16-byte magic that starts every plain SQLite file. The explicit length keeps the trailing
// NUL in the comparison.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);

// Owns one prepared statement and finalizes it when it goes out of scope. A failed prepare throws
// with the engine's message and kGeneralErrorNumber.
class Statement {
 public:
  Statement(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
      throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)), kGeneralErrorNumber);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  // release hands the statement to a new owner and leaves this object holding null, which its
  // finalize ignores.
  sqlite3_stmt* release() { return std::exchange(stmt_, nullptr); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// An invalid or null QVariant binds as SQL NULL. The switch picks the storage class from the
// variant's type.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
      // Booleans and all integer widths bind as 64-bit integers, so true is stored as 1.
      sqlite3_bind_int64(stmt, index, value.toLongLong());
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_bind_double(stmt, index, value.toDouble());
      break;
    case QMetaType::QDate:
      // Dates bind as the double DateToValue makes, the same form in which date columns are read
      // back.
      sqlite3_bind_double(stmt, index, DateToValue(value.toDate()));
      break;
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local QByteArray
      // dies at the end of this block. Text below is bound the same way.
      sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray text = value.toString().toUtf8();
      sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
  }
}

void BindParams(sqlite3_stmt* stmt, const QVariantMap& params) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    // Positional parameters have no name and are skipped, so they stay NULL.
    if (!name) continue;
    const QString key = QString::fromUtf8(name + 1);  // without the ":"
    // Names compare without regard to letter case; nearly always they are
    // written alike, which a search of the map finds at once.
    if (const auto exact = params.constFind(key); exact != params.constEnd()) {
      BindValue(stmt, i, exact.value());
      continue;
    }
    // If several keys match without regard to case, the last one bound wins. A parameter with no
    // matching key stays NULL.
    for (auto it = params.begin(); it != params.end(); ++it)
      if (it.key().compare(key, Qt::CaseInsensitive) == 0) BindValue(stmt, i, it.value());
  }
}

// Expressions have no declared type, so decltype is null. ColumnValue then treats the value as
// money and rounds it.
bool IsDateOrFloatType(const char* declType) {
  if (!declType) return false;
  const QString t = QString::fromUtf8(declType).toUpper();
  return t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")) ||
         t.startsWith(QLatin1String("FLOAT")) || t.startsWith(QLatin1String("DOUBLE")) ||
         t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("SINGLE"));
}


// --- SQL functions of the program's dialect ---

void IifFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // NULL and numeric zero are false. Text is converted as a number, so "abc" counts as 0 and is
  // false.
  const bool condition = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
  sqlite3_result_value(ctx, argv[condition ? 1 : 2]);
}

void DatePartFunction(sqlite3_context* ctx, sqlite3_value* arg, bool year) {
  if (sqlite3_value_type(arg) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // A value that is no valid date gives NULL instead of a year or month.
  const QDate date = ValueToDate(sqlite3_value_double(arg));
  if (!date.isValid()) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_int(ctx, year ? date.year() : date.month());
}

void YearFunction(sqlite3_context* ctx, int, sqlite3_value** argv) { DatePartFunction(ctx, argv[0], true); }
void MonthFunction(sqlite3_context* ctx, int, sqlite3_value** argv) { DatePartFunction(ctx, argv[0], false); }

// last(x): the value of the group's last row, in the order rows reach the aggregate.
void LastStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // SQLite zero-fills this per-group memory on its first allocation, so the first row finds a null
  // slot, and freeing null does nothing. A null context means out of memory, and the row is
  // skipped.
  auto** slot = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_value*)));
  if (!slot) return;
  // Each row's copy replaces the previous one, so only the latest stays in the group.
  sqlite3_value_free(*slot);
  *slot = sqlite3_value_dup(argv[0]);
}

void LastFinal(sqlite3_context* ctx) {
  // Asking with size 0 allocates nothing. A group that had no rows gets a null slot and a NULL
  // result.
  auto** slot = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, 0));
  if (slot && *slot) {
    sqlite3_result_value(ctx, *slot);
    sqlite3_value_free(*slot);
    *slot = nullptr;
  } else {
    sqlite3_result_null(ctx);
  }
}

// Maps a declared SQL type to a column kind. A single size in parentheses is split off, so
// "VARCHAR(50)" gives base VARCHAR and size 50.
ColumnKind KindFromDeclaredType(const QString& declared, bool primaryKey, int* size) {
  const QString t = declared.trimmed().toUpper();
  static const QRegularExpression sized(QStringLiteral(R"(^(\w+)\s*\(\s*(\d+)\s*\)$)"));
  QString base = t;
  *size = 0;
  if (const auto m = sized.match(t); m.hasMatch()) {
    base = m.captured(1);
    *size = m.captured(2).toInt();
  }
  if (base == QLatin1String("TEXT") || base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR") ||
      base == QLatin1String("NVARCHAR") || base == QLatin1String("NCHAR")) {
    // Text types without a size get 255. Every other kind reports size 0.
    if (*size == 0) *size = 255;
    return ColumnKind::Text;
  }
  *size = 0;
  if (base == QLatin1String("MEMO") || base == QLatin1String("LONGTEXT")) return ColumnKind::Memo;
  if (base == QLatin1String("COUNTER") || base == QLatin1String("AUTOINCREMENT")) return ColumnKind::Counter;
  if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") || base == QLatin1String("LONG"))
    return primaryKey ? ColumnKind::Counter : ColumnKind::Integer;
  if (base == QLatin1String("TINYINT") || base == QLatin1String("BYTE")) return ColumnKind::Byte;
  if (base == QLatin1String("SMALLINT") || base == QLatin1String("SHORT")) return ColumnKind::SmallInt;
  if (base == QLatin1String("FLOAT") || base == QLatin1String("DOUBLE") || base == QLatin1String("REAL") ||
      base == QLatin1String("SINGLE"))
    return ColumnKind::Float;
  if (base == QLatin1String("MONEY") || base == QLatin1String("CURRENCY") || base == QLatin1String("DECIMAL") ||
      base == QLatin1String("NUMERIC"))
    return ColumnKind::Currency;
  if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE") || base == QLatin1String("TIME"))
    return ColumnKind::DateTime;
  if (base == QLatin1String("BIT") || base == QLatin1String("YESNO") || base == QLatin1String("BOOLEAN"))
    return ColumnKind::Bit;
  return ColumnKind::Other;
}

// The precision in decimal digits of each numeric kind. Other kinds report 0.
int PrecisionOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Byte: return 3;
    case ColumnKind::SmallInt: return 5;
    case ColumnKind::Integer:
    case ColumnKind::Counter: return 10;
    case ColumnKind::Float: return 15;
    case ColumnKind::Currency: return 19;
    default: return 0;
  }
}

// size comes from the file system even when the file cannot be opened. An empty header with a
// positive size means the file is unreadable.
QByteArray ReadHeader(const QString& fileName, qint64* size) {
  QFile file(fileName);
  *size = QFileInfo(fileName).size();
  // At most 512 bytes are read, and fewer from a shorter file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(512);
}

// Text here means bytes that are tab, line break, form feed, carriage return or printable. A
// single byte outside these makes the header binary.
bool LooksLikeText(const QByteArray& header) {
  if (header.isEmpty()) return false;
  for (const char c : header) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x09 || (u > 0x0D && u < 0x20)) return false;
  }
  return true;
}

QString NotABudgetFileMessage(const QString& fileName) {
  return QStringLiteral("The file \"%1\" is not a Tallyvane budget file.").arg(fileName);
}

}  // namespace

double RoundMoney(double value) {
  // From here on a double holds no ten-thousandths to round to (and far out
  // the product below would overflow).
  if (!(std::fabs(value) < 9e11)) return value;
  // Rounds to four decimals, so 1.23456 gives 1.2346. A tiny negative such as -0.00001 rounds to
  // -0 and comes back as 0.
  const double rounded = std::round(value * 10000.0) / 10000.0;
  return rounded == 0 ? 0.0 : rounded;  // never -0
}

// Registered on every connection OpenFile opens, so queries in the program's dialect can call iif,
// year, month and last.
void RegisterDialectFunctions(sqlite3* db) {
  sqlite3_create_function(db, "iif", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, IifFunction, nullptr, nullptr);
  sqlite3_create_function(db, "year", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, YearFunction, nullptr, nullptr);
  sqlite3_create_function(db, "month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MonthFunction, nullptr, nullptr);
  // last is an aggregate without the deterministic flag, because its result depends on the order
  // in which rows arrive.
  sqlite3_create_function(db, "last", 1, SQLITE_UTF8, nullptr, nullptr, LastStep, LastFinal);
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::~Connection() { Close(); }

// Open takes this string apart again, so the two must keep the same keys and quoting.
QString Connection::BuildConnectionString(const QString& fileName, const QString& password) {
  return QStringLiteral("Data Source=\"") + fileName + QStringLiteral("\";Jet OLEDB:Database Password=\"") +
         password + QStringLiteral("\";");
}

// The file name is the text between the two keys. The password is everything after the password
// key, with a final quote and semicolon removed.
void Connection::Open(const QString& connectionString) {
  static const QLatin1String source("Data Source=\"");
  static const QLatin1String passwordKey("\";Jet OLEDB:Database Password=\"");
  const int start = connectionString.indexOf(source);
  const int middle = connectionString.indexOf(passwordKey);
  if (start < 0 || middle < start) {
    errors_ = {EngineError(QStringLiteral("Invalid connection string."))};
    throw errors_.first();
  }
  const QString fileName = connectionString.mid(start + source.size(), middle - start - source.size());
  QString password = connectionString.mid(middle + passwordKey.size());
  // Dropping the closing quote and semicolon turns the string from BuildConnectionString back into
  // the bare password.
  if (password.endsWith(QLatin1String("\";"))) password.chop(2);
  OpenFile(fileName, password);
}

// Fail always throws, so each check in OpenFile ends the open without needing an explicit return.
// The handle is closed first.
void Connection::Fail(const QString& message, qint32 number) {
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  errors_ = {EngineError(message, number)};
  throw errors_.first();
}

// The file is checked before SQLite sees it, so a folder, a missing file, an empty file or a
// foreign format each gets its own message.
void Connection::OpenFile(const QString& fileName, const QString& password) {
  Close();
  errors_.clear();
  const QFileInfo info(fileName);
  if (info.isDir()) Fail(QStringLiteral("\"%1\" is a folder, not a budget file.").arg(fileName));
  if (!info.exists() || !info.isFile()) Fail(QStringLiteral("Could not find file \"%1\".").arg(fileName));

  qint64 size = 0;
  const QByteArray header = ReadHeader(fileName, &size);
  // A file with a positive size but no header could not be read at all.
  if (size > 0 && header.isEmpty()) Fail(QStringLiteral("The file \"%1\" cannot be read.").arg(fileName));
  // Only creating a budget turns an empty file into one.
  if (size == 0) Fail(QStringLiteral("The file \"%1\" is empty: it is not a Tallyvane budget file.").arg(fileName));
  // A plain SQLite header means the file is used without a key. Any other header has to pass the
  // encrypted-file tests below.
  const bool plain = header.startsWith(kSqliteHeader);
  if (!plain) {
    // An encrypted file looks like noise and fills whole pages of the
    // cipher's size; anything else is not ours.
    const bool jetFile = header.mid(4, 15) == "Standard Jet DB" || header.mid(4, 15) == "Standard ACE DB";
    // An encrypted file's size is a whole number of 4096-byte pages: 8192 bytes passes and 5000
    // fails. Access database headers are refused as well.
    if (jetFile || LooksLikeText(header) || size % kCipherPageSize != 0) Fail(NotABudgetFileMessage(fileName));
    // An encrypted file opened without a password fails with the password error number, not the
    // format message.
    if (password.isEmpty()) Fail(QStringLiteral("Not a valid password."), kPasswordErrorNumber);
  }

  const QByteArray path = QFile::encodeName(fileName);
  // CREATE lets ATTACH write new files (compaction, password change); the file itself was checked above.
  if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    Fail(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, message));
  }
  // Opening read-write can still give a read-only handle, for example on a read-only file. Such a
  // handle is refused.
  if (sqlite3_db_readonly(db_, "main") == 1)
    Fail(QStringLiteral("The budget file \"%1\" is read-only; Tallyvane needs to write to it.").arg(fileName));
  // Other connections' locks are waited on for up to 3000 ms before SQLite reports busy.
  sqlite3_busy_timeout(db_, 3000);
  const bool keyed = !plain;
  // The key and page size have to be set before anything reads the file. The page size must equal
  // the one the file was created with.
  if (keyed) {
    const QByteArray key = password.toUtf8();
    sqlite3_key(db_, key.constData(), int(key.size()));
    ExecuteNative(QStringLiteral("PRAGMA cipher_page_size = %1").arg(kCipherPageSize));
  }
  // This is the first read of the file. A wrong key makes the pages unreadable, and that shows up
  // here as NOTADB.
  const int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc == SQLITE_NOTADB) {
    if (keyed) Fail(QStringLiteral("Not a valid password."), kPasswordErrorNumber);
    Fail(NotABudgetFileMessage(fileName));
  }
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
    Fail(QStringLiteral("The budget file \"%1\" is locked by another program.").arg(fileName));
  // Any other failure reports the engine's own message.
  if (rc != SQLITE_OK) Fail(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, QString::fromUtf8(sqlite3_errmsg(db_))));

  // Failures from here on go through the catch below, which clears the file name and password and
  // then closes the handle through Fail.
  try {
    ExecuteNative(QStringLiteral("PRAGMA journal_mode = DELETE"));
    ExecuteNative(QStringLiteral("PRAGMA synchronous = FULL"));
    // Up to 24 MB of pages kept in memory (taken only as they are read);
    // large writes take more for their time (LargeWriteCache).
    SetCacheSize(db_, kUsualCacheKb);
    // fileName_ is set before CheckBudgetFile so its message can name the file. The password is
    // kept only for an encrypted file.
    fileName_ = fileName;
    password_ = keyed ? password : QString();
    CheckBudgetFile();
    RegisterDialectFunctions(db_);
  } catch (const EngineError& e) {
    fileName_.clear();
    password_.clear();
    Fail(e.Message(), e.Number());
  }
}

// Only files this program made are opened (CreateDatabase marks them): other
// SQLite databases, empty ones too, are left untouched.
LargeWriteCache::LargeWriteCache(Connection& connection) : connection_(connection) {
  // Only a connected connection is changed. The destructor always returns the cache to the usual
  // size, whatever it was before.
  if (connection_.Connected()) SetCacheSize(connection_.Handle(), kLargeCacheKb);
}

// Shrinking the cache gives its pages beyond the usual size back at once.
LargeWriteCache::~LargeWriteCache() {
  if (connection_.Connected()) SetCacheSize(connection_.Handle(), kUsualCacheKb);
}

// The opener captures the file name and password now, so a later Close of this connection does not
// affect it.
std::function<void(Connection&)> Connection::ReaderOpener() const {
  return [open = WriterOpener()](Connection& reader) {
    open(reader);
    // query_only makes the reader connection refuse every write.
    reader.ExecuteNative(QStringLiteral("PRAGMA query_only = 1"));
  };
}

std::function<void(Connection&)> Connection::WriterOpener() const {
  return [fileName = fileName_, password = password_](Connection& connection) {
    connection.OpenFile(fileName, password);
    // Each connection opened this way keeps a small cache.
    SetCacheSize(connection.Handle(), kOtherThreadCacheKb);
  };
}

// A SQLite file whose application id is not the program's, 0 included, is refused as not a budget
// file.
void Connection::CheckBudgetFile() {
  int applicationId = 0;
  ForEachRow(QStringLiteral("PRAGMA application_id"), {}, [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); });
  if (applicationId != kApplicationId) throw EngineError(NotABudgetFileMessage(fileName_));
}

void Connection::Close() {
  if (!db_) return;
  // Cached statements have to be finalized before the handle closes. sqlite3_close_v2 defers the
  // close while a leased statement is still alive.
  FinalizeCachedStatements();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  fileName_.clear();
  password_.clear();
}

// Runs native SQL with no translation and no observer, and may run several statements separated by
// semicolons. A success leaves errors_ as it was.
void Connection::ExecuteNative(const QString& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    errors_ = {EngineError(text)};
    throw errors_.first();
  }
}

// Runs one statement of the dialect without the statement cache. errors_ is cleared on entry, so
// after a success it is empty.
int Connection::Execute(const QString& jetSql) {
  if (!db_) throw EngineError(QStringLiteral("The budget file is not open."));
  errors_.clear();
  // The observer sees the statement as written in the dialect, before translation.
  if (observer_) observer_(jetSql);
  try {
    const TranslatedStatement translated = TranslateStatement(jetSql);
    // A column type change cannot be expressed in SQLite, so it is run as a table rebuild and
    // reports 0 rows changed.
    if (translated.kind == TranslatedStatement::Kind::AlterColumn) {
      AlterColumn(translated.table, translated.column, translated.type);
      return 0;
    }
    Statement stmt(db_, translated.sql);
    int rc;
    // Rows a statement returns are stepped through and discarded.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) throw EngineError(QString::fromUtf8(sqlite3_errmsg(db_)));
    // This is the change count SQLite reports for the connection, the number of rows the statement
    // changed.
    return sqlite3_changes(db_);
  } catch (const EngineError& e) {
    errors_ = {e};
    throw;
  }
}

// A statement of the cache, or one of its own while the cached one is busy;
// given back reset and with its values cleared.
class Connection::StatementLease {
 public:
  // The cache is keyed by the dialect text. A statement that is cached and idle is reused; a busy
  // one, such as one whose callback runs the same text again, gets a private copy.
  StatementLease(Connection& connection, const QString& jetSql) {
    constexpr size_t kMaxCached = 64;
    auto found = connection.statements_.find(jetSql);
    // An idle cached statement is reused as it is.
    if (found != connection.statements_.end() && !found->second.busy) {
      entry_ = &found->second;
    } else {
      // A private statement is prepared for text not in the cache, or when the cached one is busy.
      own_ = std::make_unique<Statement>(connection.db_, ReplaceDateLiterals(jetSql));
      // The busy entry stays in the cache, and this lease keeps its private statement.
      if (found != connection.statements_.end()) return;
      // At 64 entries the idle ones are finalized to make room.
      if (connection.statements_.size() >= kMaxCached) connection.FinalizeCachedStatements();
      if (connection.statements_.size() >= kMaxCached) return;  // all busy: this one stays its own
      // The new statement moves into the cache, and the lease marks it busy like a found one.
      entry_ = &connection.statements_[jetSql];
      entry_->statement = own_->release();
      own_.reset();
    }
    entry_->busy = true;
  }
  // The cached statement is reset and its bindings cleared, so the next lease starts with no old
  // values. A private statement is finalized by its owner.
  ~StatementLease() {
    if (!entry_) return;
    sqlite3_reset(entry_->statement);
    sqlite3_clear_bindings(entry_->statement);
    entry_->busy = false;
  }
  // The lease returns the cached statement when it holds one, else its private one.
  sqlite3_stmt* get() const { return entry_ ? entry_->statement : own_->get(); }

 private:
  CachedStatement* entry_ = nullptr;
  std::unique_ptr<Statement> own_;
};

void Connection::FinalizeCachedStatements() {
  for (auto it = statements_.begin(); it != statements_.end();) {
    // A busy statement is still used by a live lease and is kept.
    if (it->second.busy) {
      ++it;
      continue;
    }
    sqlite3_finalize(it->second.statement);
    it = statements_.erase(it);
  }
}

// The callback gets the statement once per row. The lease resets the statement when this method
// ends, on a throw too.
void Connection::ForEachRow(const QString& jetSql, const QVariantMap& params,
                            const std::function<void(sqlite3_stmt*)>& row) {
  if (!db_) throw EngineError(QStringLiteral("The budget file is not open."));
  try {
    StatementLease stmt(*this, jetSql);
    BindParams(stmt.get(), params);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) row(stmt.get());
    // A step ending in anything but DONE is an error, and it is kept in errors_ and thrown.
    if (rc != SQLITE_DONE) throw EngineError(QString::fromUtf8(sqlite3_errmsg(db_)));
  } catch (const EngineError& e) {
    errors_ = {e};
    throw;
  }
}

// The value changes when another connection commits to the file, so two reads can show whether the
// data changed.
qint64 Connection::DataVersion() {
  qint64 version = 0;
  ForEachRow(QStringLiteral("PRAGMA data_version"), {}, [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); });
  return version;
}

// The rowid of the most recent insert on this handle, or 0 without a handle.
qint64 Connection::LastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

// Each SQLite storage class maps to one QVariant type, and SQL NULL to an invalid QVariant.
QVariant Connection::ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      // Floats are rounded to four decimals unless the column is declared as a date or float type.
      // For example, 0.30000000000000004 in a money column comes back as 0.3.
      if (IsDateOrFloatType(sqlite3_column_decltype(statement, column))) return value;
      return RoundMoney(value);
    }
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                        sqlite3_column_bytes(statement, column));
    default: return QVariant();
  }
}

// Lists tables and views in sqlite_master order. SQLite's own internal tables are left out.
QStringList Connection::TableNames() {
  QStringList names;
  ForEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                            "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
             {}, [&](sqlite3_stmt* s) { names << ColumnValue(s, 0).toString(); });
  return names;
}

// In each table_info row, column 1 is the name, 2 the declared type and 5 the primary-key position
// (0 when not part of the key).
QList<ColumnInfo> Connection::Columns(const QString& table) {
  QList<ColumnInfo> columns;
  ForEachRow(QStringLiteral("PRAGMA table_info(") + QuoteIdentifier(table) + QLatin1Char(')'), {},
             [&](sqlite3_stmt* s) {
               ColumnInfo info;
               info.name = ColumnValue(s, 1).toString();
               info.declaredType = ColumnValue(s, 2).toString();
               // The primary-key flag lets an INTEGER key count as a Counter.
               info.kind = KindFromDeclaredType(info.declaredType, ColumnValue(s, 5).toInt() > 0, &info.size);
               info.precision = PrecisionOf(info.kind);
               columns << info;
             });
  return columns;
}

// Counter columns are reported as one unique index named primarykey, listed first. The table's
// native indexes follow.
QList<IndexInfo> Connection::Indexes(const QString& table) {
  QList<IndexInfo> indexes;
  QStringList keyColumns;
  for (const ColumnInfo& c : Columns(table))
    if (c.kind == ColumnKind::Counter) keyColumns << c.name;
  // Several counter columns are joined with ";" into one index entry.
  if (!keyColumns.isEmpty()) indexes << IndexInfo{QStringLiteral("primarykey"), keyColumns.join(QLatin1Char(';')), true};

  QStringList nativeNames;
  ForEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND lower(tbl_name)=lower(:t) ORDER BY rowid"),
             {{QStringLiteral("t"), table}}, [&](sqlite3_stmt* s) { nativeNames << ColumnValue(s, 0).toString(); });
  for (const QString& native : nativeNames) {
    // Native indexes for which IndexNameFromNative gives no name are left out.
    const QString name = IndexNameFromNative(table, native);
    if (name.isEmpty()) continue;
    QStringList cols;
    // In each index_info row, column 2 is the name of the indexed column.
    ForEachRow(QStringLiteral("PRAGMA index_info(") + QuoteIdentifier(native) + QLatin1Char(')'), {},
               [&](sqlite3_stmt* s) { cols << ColumnValue(s, 2).toString(); });
    indexes << IndexInfo{name, cols.join(QLatin1Char(';')), false};
  }
  return indexes;
}

// SQLite cannot change a column's type in place: the table is rebuilt with
// every row, its indexes and its counter.
void Connection::AlterColumn(const QString& table, const QString& column, const QString& type) {
  // An empty column list means the table does not exist.
  const QList<ColumnInfo> columns = Columns(table);
  if (columns.isEmpty()) throw EngineError(QStringLiteral("no such table: %1").arg(table));
  const bool found = std::any_of(columns.begin(), columns.end(),
                                 [&](const ColumnInfo& c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
  if (!found) throw EngineError(QStringLiteral("no such column: %1").arg(column));

  QStringList indexSql;
  // The indexes' SQL is saved now, because dropping the table drops its indexes. Indexes without
  // SQL are not saved.
  ForEachRow(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND lower(tbl_name)=lower(:t) AND sql IS NOT NULL ORDER BY rowid"),
             {{QStringLiteral("t"), table}}, [&](sqlite3_stmt* s) { indexSql << ColumnValue(s, 0).toString(); });
  QVariant sequence;
  // The inner query runs only when sqlite_sequence exists. It has other text, so the busy outer
  // statement does not get in its way.
  ForEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE name='sqlite_sequence'"), {}, [&](sqlite3_stmt*) {
    ForEachRow(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name)=lower(:t)"),
               {{QStringLiteral("t"), table}}, [&](sqlite3_stmt* s) { sequence = ColumnValue(s, 0); });
  });

  QStringList defs, names;
  for (const ColumnInfo& c : columns) {
    const bool target = c.name.compare(column, Qt::CaseInsensitive) == 0;
    // Only the target column takes the new type. Every other column keeps its declared type.
    QString def = QuoteIdentifier(c.name) + QLatin1Char(' ') + (target ? type : c.declaredType);
    // Counter columns are declared again as autoincrement keys.
    if (c.kind == ColumnKind::Counter) def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    defs << def;
    names << QuoteIdentifier(c.name);
  }
  // The new table is built under a scratch name and takes the old name once the old table is
  // dropped.
  const QString scratch = QuoteIdentifier(table + QStringLiteral("__rebuild"));
  // The savepoint works inside or outside an open transaction. Any failure rolls the whole rebuild
  // back.
  ExecuteNative(QStringLiteral("SAVEPOINT alter_column"));
  try {
    ExecuteNative(QStringLiteral("CREATE TABLE ") + scratch + QStringLiteral(" (") + defs.join(QLatin1Char(',')) + QLatin1Char(')'));
    ExecuteNative(QStringLiteral("INSERT INTO ") + scratch + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                  QStringLiteral(") SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + QuoteIdentifier(table));
    ExecuteNative(QStringLiteral("DROP TABLE ") + QuoteIdentifier(table));
    ExecuteNative(QStringLiteral("ALTER TABLE ") + scratch + QStringLiteral(" RENAME TO ") + QuoteIdentifier(table));
    // The saved index statements run again against the renamed table.
    for (const QString& sql : indexSql) ExecuteNative(sql);
    // Dropping the table deleted its sequence row. Taking the max with the saved value keeps new
    // counters above every number already issued.
    if (sequence.isValid())
      ExecuteNative(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,%1) WHERE lower(name)=lower(%2)")
                        .arg(sequence.toLongLong())
                        .arg(QLatin1Char('\'') + QString(table).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')));
    ExecuteNative(QStringLiteral("RELEASE alter_column"));
  } catch (...) {
    // Rolls back to the savepoint and releases it; errors here are ignored so the original
    // exception reaches the caller.
    sqlite3_exec(db_, "ROLLBACK TO alter_column; RELEASE alter_column", nullptr, nullptr, nullptr);
    throw;
  }
}

// IMMEDIATE takes the write lock at once, so a busy file fails here, after the busy timeout, not
// at the first write.
void Connection::BeginTransaction() { ExecuteNative(QStringLiteral("BEGIN IMMEDIATE")); }
void Connection::Commit() { ExecuteNative(QStringLiteral("COMMIT")); }
void Connection::Rollback() {
  // Without an open transaction this does nothing, and errors of the rollback are ignored.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
bool Connection::InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

namespace {
// Copies every table of the open database into a new file keyed with password.
void ExportInto(sqlite3* db, const QString& destination, const QString& password) {
  // Runs native SQL on the given handle and turns a failure into an EngineError.
  auto exec = [&](const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
      sqlite3_free(message);
      throw EngineError(text);
    }
  };
  {
    // The target file and its key are bound as parameters. An empty key attaches the target
    // unencrypted.
    Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS tallyvane_target KEY ?2"));
    const QByteArray path = destination.toUtf8(), key = password.toUtf8();
    sqlite3_bind_text(attach.get(), 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(attach.get(), 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(attach.get()) != SQLITE_DONE) throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  try {
    // The page size is set only for an encrypted target, before anything is written to it.
    if (!password.isEmpty())
      exec(QStringLiteral("PRAGMA tallyvane_target.cipher_page_size = %1").arg(kCipherPageSize).toUtf8().constData());
    // Copies the schema and every row of the main database into the attached target.
    exec("SELECT sqlcipher_export('tallyvane_target')");
    // The copy is marked with the application id, so OpenFile accepts it.
    exec(QStringLiteral("PRAGMA tallyvane_target.application_id = %1").arg(kApplicationId).toUtf8().constData());
    exec("DETACH DATABASE tallyvane_target");
  } catch (...) {
    // Detaching on failure frees the target file, so the caller can delete it.
    sqlite3_exec(db, "DETACH DATABASE tallyvane_target", nullptr, nullptr, nullptr);
    throw;
  }
}
}  // namespace

// Writes a fresh copy of the open database, keyed with its current password, to a file that must
// not exist yet.
void Connection::CompactInto(const QString& destination) {
  if (!db_) throw EngineError(QStringLiteral("The budget file is not open."));
  if (QFileInfo::exists(destination)) throw EngineError(QStringLiteral("Database \"%1\" already exists.").arg(destination));
  if (const QString problem = MakeFolderFor(destination); !problem.isEmpty()) throw EngineError(problem);
  try {
    // A failed export removes the partial file, keeps the error and rethrows it.
    ExportInto(db_, destination, password_);
  } catch (const EngineError& e) {
    QFile::remove(destination);
    errors_ = {e};
    throw;
  }
}

// Writes an empty budget file, encrypted when a password is given, and closes it again. The file
// is not opened on this connection.
void Connection::CreateDatabase(const QString& fileName, const QString& password) {
  if (fileName.trimmed().isEmpty()) throw EngineError(QStringLiteral("Cannot create a budget file without a file name."));
  // An empty file (made by a save dialog, or touch) becomes the budget; any other is kept.
  const QFileInfo existing(fileName);
  // Only an existing file of zero bytes may be taken over.
  const bool emptyFile = existing.exists() && existing.isFile() && existing.size() == 0;
  if (existing.exists() && !emptyFile) throw EngineError(QStringLiteral("Database \"%1\" already exists.").arg(fileName));
  // A first run on an account without a documents folder makes it.
  if (const QString problem = MakeFolderFor(fileName); !problem.isEmpty()) throw EngineError(problem);
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(fileName);
  auto fail = [&](const QString& message) {
    if (db) sqlite3_close_v2(db);
    // On failure, a file that was empty before is truncated back to empty instead of being
    // deleted.
    if (emptyFile) QFile::resize(fileName, 0);
    else QFile::remove(fileName);
    throw EngineError(QStringLiteral("Cannot create \"%1\": %2").arg(fileName, message));
  };
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    fail(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
  if (!password.isEmpty()) {
    const QByteArray key = password.toUtf8();
    // The key and page size are set before the first write, as OpenFile expects them for an
    // encrypted file.
    sqlite3_key(db, key.constData(), int(key.size()));
    const QByteArray pageSize = QStringLiteral("PRAGMA cipher_page_size = %1").arg(kCipherPageSize).toUtf8();
    if (sqlite3_exec(db, pageSize.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  // Setting the application id writes the file header. That marks the file as a budget, so
  // OpenFile accepts it.
  const QByteArray setId = QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA application_id = %1").arg(kApplicationId).toUtf8();
  if (sqlite3_exec(db, setId.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(QString::fromUtf8(sqlite3_errmsg(db)));
  // If the close fails, db is cleared before fail, so fail does not close the handle a second
  // time.
  if (sqlite3_close(db) != SQLITE_OK) {
    db = nullptr;
    fail(QStringLiteral("the file could not be closed"));
  }
}

namespace {
// Tells whether a file is used without a key; an empty file counts as plain.
bool IsPlainFile(const QString& fileName) {
  qint64 size = 0;
  const QByteArray header = ReadHeader(fileName, &size);
  // An empty file or a plain SQLite header counts as plain.
  return size == 0 || header.startsWith(kSqliteHeader);
}
}  // namespace

// Writes destination as a copy of source under newPassword, with an empty newPassword meaning
// plain. The source passes every check of OpenFile first.
void Connection::WriteKeyedCopy(const QString& source, const QString& password, const QString& destination,
                                const QString& newPassword) {
  // The destination must not exist yet, so nothing already on disk is overwritten.
  if (QFileInfo::exists(destination)) throw EngineError(QStringLiteral("Database \"%1\" already exists.").arg(destination));
  Connection connection;
  connection.OpenFile(source, password);
  try {
    // A plain source, or a plain target, goes through export. Only encrypted to encrypted is
    // re-keyed in place on a copy of the file.
    if (!connection.Encrypted() || newPassword.isEmpty()) {
      // Between plain and encrypted (and from plain to plain) the rows are exported.
      ExportInto(connection.db_, destination, newPassword);
      return;
    }
    // A new key for an encrypted file: the copy is re-encrypted page by page.
    // It needs no journal: until it is complete nobody uses it.
    connection.Close();
    // The source connection is closed before the file is copied.
    if (!QFile::copy(source, destination)) throw EngineError(QStringLiteral("Cannot write \"%1\".").arg(destination));
    Connection copy;
    // The copy still has the old key, so it opens with the old password.
    copy.OpenFile(destination, password);
    copy.ExecuteNative(QStringLiteral("PRAGMA journal_mode = OFF"));
    const QByteArray key = newPassword.toUtf8();
    // Rekey rewrites every page of the copy under the new key.
    if (sqlite3_rekey(copy.db_, key.constData(), int(key.size())) != SQLITE_OK)
      throw EngineError(QString::fromUtf8(sqlite3_errmsg(copy.db_)));
  } catch (...) {
    // Any failure closes the source and removes the partial destination.
    connection.Close();
    QFile::remove(destination);
    throw;
  }
}

// The new file is written beside the old one and then renamed over it, so a failure before the
// rename leaves the old file as it was.
void Connection::ChangePassword(const QString& fileName, const QString& oldPassword, const QString& newPassword) {
  const QString fresh = fileName + QStringLiteral(".password-new");
  // A leftover file from an earlier attempt is removed first, because WriteKeyedCopy refuses an
  // existing destination.
  QFile::remove(fresh);
  WriteKeyedCopy(fileName, oldPassword, fresh, newPassword);
  // rename replaces the old file in one step: the name never stands empty.
  if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(fileName).constData()) != 0) {
    QFile::remove(fresh);
    throw EngineError(QStringLiteral("Cannot replace \"%1\".").arg(fileName));
  }
}

// Returns an empty string for a sound file and otherwise a message. The file is opened read-only,
// without the application id check of OpenFile.
QString Connection::IntegrityProblem(const QString& fileName, const QString& password) {
  if (!QFileInfo(fileName).isFile()) return QStringLiteral("Could not find file \"%1\".").arg(fileName);
  // A plain header means no key is needed. Any other file is opened with the password.
  const bool plain = IsPlainFile(fileName);
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(fileName);
  auto finish = [&](const QString& problem) {
    sqlite3_close_v2(db);
    return problem;
  };
  // A failure to open returns SQLite's message, or "out of memory" when no handle was made.
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return finish(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
  if (!plain) {
    // A file that needs a key but has no password fails at once with the password message.
    if (password.isEmpty()) return finish(QStringLiteral("Not a valid password."));
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    const QByteArray pageSize = QStringLiteral("PRAGMA cipher_page_size = %1").arg(kCipherPageSize).toUtf8();
    if (sqlite3_exec(db, pageSize.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return finish(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  // The check visits index pages again and again: keep them (decrypted) in memory.
  SetCacheSize(db, kLargeCacheKb);
  QStringList problems;
  sqlite3_stmt* check = nullptr;
  // Each row of the check is one problem, or a single "ok" row for a sound file.
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      problems << QString::fromUtf8(text ? text : "");
    }
  }
  // The extended code is masked down to its primary code so it can be compared with SQLITE_NOTADB.
  const int code = sqlite3_extended_errcode(db) & 0xFF;
  const QString error = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(check);
  // NOTADB on an encrypted file means the key did not fit, so it is reported as a wrong password.
  if (rc != SQLITE_DONE) return finish(code == SQLITE_NOTADB && !plain ? QStringLiteral("Not a valid password.") : error);
  // A single "ok" row means the file is sound. Any other rows are joined with spaces into one
  // message.
  if (problems == QStringList{QStringLiteral("ok")}) return finish({});
  return finish(problems.join(QLatin1Char(' ')));
}

// The outermost guard begins a real transaction. A guard created inside an open transaction uses a
// savepoint, so guards can nest.
TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection) {
  if (!connection_.InTransaction()) {
    connection_.BeginTransaction();
    return;
  }
  // Savepoints of one name nest: each ROLLBACK TO and RELEASE takes the innermost.
  savepoint_ = QStringLiteral("tallyvane_guard");
  // The savepoint goes through Execute, so errors_ and the observer see it like other statements.
  connection_.Execute(QStringLiteral("SAVEPOINT ") + savepoint_);
}

// A guard destroyed without Commit undoes its work: the whole transaction, or only its own
// savepoint.
TransactionGuard::~TransactionGuard() {
  if (done_) return;
  if (savepoint_.isEmpty()) {
    connection_.Rollback();
    return;
  }
  // Rolling back to the savepoint and releasing it undoes this guard's work and leaves the outer
  // transaction open.
  try {
    connection_.Execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
    connection_.Execute(QStringLiteral("RELEASE ") + savepoint_);
  } catch (const EngineError&) {
    // the outer transaction was ended already: nothing of ours is left
  }
}

// The outermost guard commits the transaction. A nested guard releases its savepoint into the
// outer transaction.
void TransactionGuard::Commit() {
  if (savepoint_.isEmpty()) connection_.Commit();
  else connection_.Execute(QStringLiteral("RELEASE ") + savepoint_);
  // done_ is set only after a commit that did not throw. A failed commit leaves it false, and the
  // destructor rolls back.
  done_ = true;
}

}  // namespace jet
