// Filling tmTransactions from the period's transactions, and its sort.
#include <sqlite3.h>

#include "base/run_then_finish.h"
#include "store/data_module.h"

namespace {
// Rows fall from the start of one day up to, not including, the start of the other, in date order;
// the left join keeps rows whose catid has no category, with an empty name.
const QString kTransactionsSql = QStringLiteral(
    "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= :from_date and tdate < :to_date"
    "\r\norder by tdate");

// Where each field of a row sits in the query's result, found once by name.
struct RowColumns {
  // -1 marks a field the result lacks; the readers then give 0 or an empty string.
  int tid = -1, tdate = -1, name = -1, notes = -1, inflow = -1, outflow = -1, atid = -1, catid = -1, typeid_ = -1, reference = -1,
      account = -1;

  explicit RowColumns(sqlite3_stmt* statement) {
    const std::pair<const char*, int*> fields[] = {
        {"tid", &tid},       {"tdate", &tdate}, {"name", &name},   {"notes", &notes},     {"inflow", &inflow},  {"outflow", &outflow},
        {"atid", &atid},     {"catid", &catid}, {"typeid", &typeid_}, {"reference", &reference}, {"account", &account},
    };
    // When several result columns share a name, the last one wins, so c.name, listed after t.*,
    // supplies the name.
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
      for (const auto& [field, column] : fields)
        if (qstricmp(sqlite3_column_name(statement, i), field) == 0) *column = i;
  }
};

int Int(sqlite3_stmt* statement, int column) { return column < 0 ? 0 : sqlite3_column_int(statement, column); }

double Double(sqlite3_stmt* statement, int column) { return column < 0 ? 0 : sqlite3_column_double(statement, column); }

QString Text(sqlite3_stmt* statement, int column) {
  if (column < 0) return {};
  // The length comes from sqlite3_column_bytes, read after sqlite3_column_text, so the text does
  // not rely on a terminating zero.
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)), sqlite3_column_bytes(statement, column));
}

// Amounts as the engine reads money: rounded to four decimals.
double Money(sqlite3_stmt* statement, int column) {
  return column < 0 ? 0 : jet::Connection::ColumnValue(statement, column).toDouble();
}

// Read straight from the statement: the list is reloaded at every refresh.
TTransactionRow ReadRow(sqlite3_stmt* statement, const RowColumns& c) {
  TTransactionRow row;
  row.tid = Int(statement, c.tid);
  row.tdate = Double(statement, c.tdate);
  row.name = Text(statement, c.name);
  row.notes = Text(statement, c.notes);
  row.inflow = Money(statement, c.inflow);
  row.outflow = Money(statement, c.outflow);
  row.atid = Int(statement, c.atid);
  row.catid = Int(statement, c.catid);
  row.typeid_ = Int(statement, c.typeid_);
  row.reference = Text(statement, c.reference);
  row.account = Text(statement, c.account);
  return row;
}

std::vector<TTransactionRow> ReadPeriodRows(jet::Connection& connection, TDateTime from, TDateTime to) {
  std::vector<TTransactionRow> rows;
  std::optional<RowColumns> columns;
  // Both bounds are cut to whole days before binding.
  const QVariantMap params{{QStringLiteral("from_date"), WholeDay(from)}, {QStringLiteral("to_date"), WholeDay(to)}};
  connection.ForEachRow(kTransactionsSql, params, [&](sqlite3_stmt* statement) {
    // Columns are looked up on the first row only; with no rows the lookup never runs.
    if (!columns) columns.emplace(statement);
    rows.push_back(ReadRow(statement, *columns));
  });
  return rows;
}
}  // namespace

void Tdm::LoadTransactionList(int tid) {
  // Controls stay disabled until the second callback of RunThenFinish enables them after the load.
  tmTransactions.DisableControls();
  RunThenFinish(
      [&] {
        std::vector<TTransactionRow> rows = ReadPeriodRows(dbConnection, PeriodStart, PeriodEnd);
        // A tid of 0 means keep the row that was current, if any.
        if (tid == 0 && tmTransactions.Active() && !tmTransactions.Eof()) tid = tmTransactions.Current().tid;
        const bool wasFiltered = tmTransactions.Filtered();
        // Filtering is off while the rows are opened and sorted, so the filter runs once, over the
        // sorted rows, when switched back on.
        tmTransactions.SetFiltered(false);
        tmTransactions.Open(std::move(rows));
        ReapplySort();
        if (wasFiltered) tmTransactions.SetFiltered(true);
        // A tid missing from the period, or filtered out, leaves the first row current.
        if (tid > 0) tmTransactions.LocateTid(tid);
      },
      [this] { tmTransactions.EnableControls(); });
}

void Tdm::RefreshTransactionList(int tid) {
  if (!IsConnected()) return;
  LoadTransactionList(tid);
}

void Tdm::SortTransactionList(const QString& fields, bool descending) {
  // Stored before sorting so ReapplySort repeats this order after each reload.
  TransactionSortFields = fields;
  TransactionSortDescending = descending;
  // Fields are split on semicolons with empty parts dropped: "name;tid" sorts by name, then tid.
  tmTransactions.Sort(fields.split(QLatin1Char(';'), Qt::SkipEmptyParts), descending);
}

void Tdm::ReapplySort() {
  // With no stored fields the rows keep the query's date order.
  if (!TransactionSortFields.isEmpty()) SortTransactionList(TransactionSortFields, TransactionSortDescending);
}
