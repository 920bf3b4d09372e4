/*
 * Keeps one row per month, category id and kind of transaction, with its count and money sums, and
 * chooses for each period question either its kept text or its statement. The trigger texts
 * (AddNew, TakeOld) and the one pass (ScanBuckets, StoreBuckets) both key a row by the month of
 * its date, its catid and typeid<>2. TPeriodSums::Statement first checks that every month
 * parameter is a month's first day. It then makes the sums current and asks Exact whether every
 * sum in the window is an integer; only then does the kept text run. Tdm reads through
 * ForEachPeriodRow and datasets through MakePeriodDataset, and both go by way of Statement.
 */
#include "reports/period_sums.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <cmath>
#include <any>
#include <unordered_map>
#include <vector>

#include "reports/totals_index.h"
#include "store/data_module.h"
#include "store/jet_engine.h"

// Qualified with temp. for the kept texts and the pass's INSERT; kTable below is the bare name
// that the shape and the trigger statements use.
const QString kKeptMonthSums = QStringLiteral("temp.tallyvane_month_sums");

namespace {

const QString kTable = QStringLiteral("tallyvane_month_sums");

// Text, blob and null dates have no month, so the SQL function returns null for them.
std::optional<TDateTime> MonthOfValue(sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
  return KeptMonthOf(sqlite3_value_double(value));
}

void MonthFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const std::optional<TDateTime> month = MonthOfValue(argv[0]);
  if (month) sqlite3_result_int64(ctx, qint64(*month));
  else sqlite3_result_null(ctx);
}

// The row's bucket: its month, category and kind.
QString KeyOf(const QString& row) {
  // month = ... never matches a null month, so a row without one touches no bucket; IS lets a null
  // catid or a null expense match its own bucket.
  return QStringLiteral("month = tallyvane_month(%1.tdate) AND catid IS %1.catid AND expense IS (%1.typeid<>2)").arg(row);
}

QString AddNew() {
  // The INSERT creates the bucket at zero only when it is missing and the date has a month, so the
  // UPDATE that follows counts the row in for both a new and an existing bucket.
  return QStringLiteral(
             "INSERT INTO %1 (month, catid, expense, tcount, inflow, outflow, net) "
             "SELECT tallyvane_month(new.tdate), new.catid, new.typeid<>2, 0, 0, 0, 0 "
             "WHERE tallyvane_month(new.tdate) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2); "
             "UPDATE %1 SET tcount = tcount + 1, inflow = inflow + tallyvane_units(new.inflow), "
             "outflow = outflow + tallyvane_units(new.outflow), net = net + tallyvane_units(new.inflow - new.outflow) "
             "WHERE %2; ")
      .arg(kTable, KeyOf(QStringLiteral("new")));
}

// A bucket whose last row left goes, so that a category id with no
// transactions left in a window forms no row there.
QString TakeOld() {
  // The update runs before the delete, so a bucket goes only once its count reaches zero: with two
  // rows in a bucket, removing one leaves tcount 1, and removing the other deletes the bucket.
  return QStringLiteral(
             "UPDATE %1 SET tcount = tcount - 1, inflow = inflow - tallyvane_units(old.inflow), "
             "outflow = outflow - tallyvane_units(old.outflow), net = net - tallyvane_units(old.inflow - old.outflow) "
             "WHERE %2; "
             "DELETE FROM %1 WHERE %2 AND tcount = 0; ")
      .arg(kTable, KeyOf(QStringLiteral("old")));
}

// A category id as the transaction stores it: mostly an integer, but the
// sums keep any value apart as the statements' "group by catid" does.
struct TCatidKey {
  // type says which field holds the value; the unused fields keep their defaults, so the defaulted
  // == and the hash only see equal keys for like values.
  int type = SQLITE_NULL;
  qint64 integer = 0;
  double real = 0;
  QByteArray bytes;

  static TCatidKey Read(sqlite3_stmt* s, int column) {
    TCatidKey key;
    key.type = sqlite3_column_type(s, column);
    switch (key.type) {
      case SQLITE_INTEGER: key.integer = sqlite3_column_int64(s, column); break;
      case SQLITE_FLOAT: key.real = sqlite3_column_double(s, column); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB:
        // Text and blob both keep their bytes, and type tells them apart; sqlite3_column_bytes
        // follows sqlite3_column_blob so the length is that of the bytes just fetched.
        key.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, column)), sqlite3_column_bytes(s, column));
        break;
      default: break;
    }
    return key;
  }
  void Bind(sqlite3_stmt* s, int index) const {
    switch (type) {
      case SQLITE_INTEGER: sqlite3_bind_int64(s, index, integer); break;
      case SQLITE_FLOAT: sqlite3_bind_double(s, index, real); break;
      // SQLITE_TRANSIENT makes SQLite copy the bytes, which the key owns.
      case SQLITE_TEXT: sqlite3_bind_text(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT); break;
      case SQLITE_BLOB: sqlite3_bind_blob(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT); break;
      default: sqlite3_bind_null(s, index); break;
    }
  }
  bool operator==(const TCatidKey&) const = default;
};

struct TBucketKey {
  qint64 month = 0;
  int expense = -1;  // -1 for null
  TCatidKey catid;
  bool operator==(const TBucketKey&) const = default;
};

struct TBucketKeyHash {
  std::size_t operator()(const TBucketKey& k) const {
    return std::size_t(qHashMulti(0, k.month, k.expense, k.catid.type, k.catid.integer, k.catid.real, k.catid.bytes));
  }
};

struct TBucket {
  qint64 count = 0;
  TMoneySum inflow, outflow, net;
};

// A null column returns the default, exact zero units, so it changes no sum.
TMoneyUnits ColumnUnits(sqlite3_stmt* s, int column) {
  if (sqlite3_column_type(s, column) == SQLITE_NULL) return {};
  return MoneyUnits(sqlite3_column_double(s, column));
}

using TBuckets = std::unordered_map<TBucketKey, TBucket, TBucketKeyHash>;

// One pass over every transaction, through the helper index when the file has
// it (reports/totals_index.h). The scan comes in date order there, so the
// month of the previous row's day usually answers for the next. Empty when the
// file changed while it read.
std::any ScanBuckets(jet::Connection& connection) {
  TBuckets buckets;
  // NaN equals nothing, so the first row always computes its month; later rows reuse it while
  // their floored day stays the same.
  double lastDay = std::nan("");
  std::optional<TDateTime> lastMonth;
  const QString columns = QStringLiteral("tdate, catid, typeid<>2, inflow, outflow, inflow - outflow");
  const bool whole = ForEachDatedTransaction(connection, columns, [&](sqlite3_stmt* s) {
    const double tdate = sqlite3_column_double(s, 0);
    const double day = std::floor(tdate);
    if (day != lastDay) {
      lastDay = day;
      lastMonth = KeptMonthOf(tdate);
    }
    // A row whose date is not a valid date is not counted at all, just as the triggers skip it.
    if (!lastMonth) return;
    TBucketKey key;
    key.month = qint64(*lastMonth);
    key.expense = sqlite3_column_type(s, 2) == SQLITE_NULL ? -1 : sqlite3_column_int(s, 2);
    key.catid = TCatidKey::Read(s, 1);
    TBucket& bucket = buckets[key];
    ++bucket.count;
    bucket.inflow.Add(ColumnUnits(s, 3));
    bucket.outflow.Add(ColumnUnits(s, 4));
    bucket.net.Add(ColumnUnits(s, 5));
  });
  // An incomplete pass yields an empty std::any, never a partial set of buckets.
  if (!whole) return {};
  return buckets;
}

void StoreBuckets(jet::Connection& connection, const std::any& scanned) {
  sqlite3* db = connection.Handle();
  // Both SQL functions are registered on the asking connection before its rows go in, because the
  // triggers on this connection call them.
  RegisterMoneyUnitsFunction(db);
  sqlite3_create_function(db, "tallyvane_month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MonthFunction, nullptr, nullptr);
  // any_cast throws unless the result holds TBuckets, so only a non-empty pass result may come
  // here.
  const auto& buckets = std::any_cast<const TBuckets&>(scanned);
  auto at = buckets.begin();
  InsertKeptRows(connection,
                 QStringLiteral("INSERT INTO %1 (month, catid, expense, tcount, inflow, outflow, net) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                     .arg(kKeptMonthSums),
                 buckets.size(), [&](sqlite3_stmt* insert, std::size_t) {
                   // The row index is ignored: each call takes the next bucket, with
                   // buckets.size() given as the count.
                   const auto& [key, bucket] = *at++;
                   sqlite3_bind_int64(insert, 1, key.month);
                   key.catid.Bind(insert, 2);
                   if (key.expense < 0) sqlite3_bind_null(insert, 3);
                   else sqlite3_bind_int(insert, 3, key.expense);
                   sqlite3_bind_int64(insert, 4, bucket.count);
                   bucket.inflow.Bind(insert, 5);
                   bucket.outflow.Bind(insert, 6);
                   bucket.net.Bind(insert, 7);
                 });
}

bool IsMonthStart(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return false;
  bool ok = false;
  const double date = value.toDouble(&ok);
  // Only a valid date that is already its month's first day passes: 1 March does, while 15 March,
  // null or a non-number does not.
  return ok && IsValidDateValue(date) && date == StartOfMonth(date);
}

}  // namespace

std::optional<TDateTime> KeptMonthOf(double tdate) {
  // The date is floored first, so 15.75 falls on day 15, and the validity check is made on that
  // day.
  const double day = std::floor(tdate);
  if (!IsValidDateValue(day)) return std::nullopt;
  return StartOfMonth(day);
}

// updateOf lists exactly the columns that AddNew and TakeOld read from a transaction.
TPeriodSums::TPeriodSums()
    : kept_({.table = kTable,
             .columns = QStringLiteral("month INTEGER NOT NULL, catid, expense, tcount INTEGER NOT NULL, "
                                       "inflow NOT NULL, outflow NOT NULL, net NOT NULL"),
             .indexColumns = QStringLiteral("month, catid, expense"),
             .updateOf = QStringLiteral("tdate, catid, typeid, inflow, outflow"),
             .addNew = AddNew(),
             .takeOld = TakeOld(),
             .prepareFile = EnsureHelperIndexes,
             .scan = ScanBuckets,
             .store = StoreBuckets}) {}

void TPeriodSums::MakeCurrent(jet::Connection& connection) { kept_.MakeCurrent(connection); }

QString TPeriodSums::Statement(jet::Connection& connection, const TKeptQuery& query, const QVariantMap& params) {
  // A month parameter that is missing, null or not a month's first day sends the question to the
  // statement before any sums are built.
  for (const QString& name : query.monthParams)
    if (!IsMonthStart(params.value(name))) return query.statement;
  // The sums must be current before Exact reads them; this may run the full pass or take a
  // background one.
  MakeCurrent(connection);
  if (!Exact(connection, params.value(query.windowStart).toDouble(), params.value(query.windowEnd).toDouble()))
    return query.statement;
  return query.kept;
}

// The sums of the window are exact unless one of them took an amount too
// large for whole ten-thousandths or outgrew 64 bits.
bool TPeriodSums::Exact(jet::Connection& connection, TDateTime from, TDateTime to) {
  bool inexact = false;
  // Any row in the window whose sum is not an integer makes the window inexact; LIMIT 1 stops at
  // the first such row.
  connection.ForEachRow(QStringLiteral("SELECT 1 FROM %1 WHERE month >= :from_month AND month < :to_month AND "
                                       "(typeof(inflow) <> 'integer' OR typeof(outflow) <> 'integer' OR typeof(net) <> 'integer') "
                                       "LIMIT 1")
                            .arg(kKeptMonthSums),
                        {{QStringLiteral("from_month"), from}, {QStringLiteral("to_month"), to}},
                        [&](sqlite3_stmt*) { inexact = true; });
  return !inexact;
}

void MakePeriodDataset(jet::Dataset& dataset, jet::Connection& connection, TPeriodSums& sums, const TKeptQuery& query) {
  // connection and sums are captured by reference and must outlive the dataset, while the query is
  // copied; only SQL equal to the query's statement is swapped, and any other text runs as given.
  dataset.SetStatementSource([&connection, &sums, query](const QString& sql, const QVariantMap& params) {
    return sql == query.statement ? sums.Statement(connection, query, params) : sql;
  });
}

void Tdm::ForEachPeriodRow(const TKeptQuery& query, const QVariantMap& params, const std::function<void(sqlite3_stmt*)>& row) {
  if (!IsConnected()) return;
  // The same params both decide the text and are bound to it.
  dbConnection.ForEachRow(periodSums_.Statement(dbConnection, query, params), params, row);
}

void Tdm::PreparePeriodSums() {
  if (IsConnected()) periodSums_.MakeCurrent(dbConnection);
}
