// Storing, changing and removing transactions; the row mapping shared with
// recurring items; the two general query helpers.
#include <cmath>

#include "store/data_module.h"

namespace {
// A recurring item keeps its id in "atid" and its date in "tnext".
QString IdColumn(const TBaseTransaction* record) {
  // dynamic_cast decides by the runtime type: a TSchedule, or any class derived from it, uses
  // atid, and every other record uses tid.
  return dynamic_cast<const TSchedule*>(record) ? QStringLiteral("atid") : QStringLiteral("tid");
}
QString DateColumn(const TBaseTransaction* record) {
  return dynamic_cast<const TSchedule*>(record) ? QStringLiteral("tnext") : QStringLiteral("tdate");
}

// The columns a record writes, by name: those transactions and recurring
// items share, and a transaction's own.
QVariantMap BaseColumnValues(const TBaseTransaction* record) {
  // The date column's name follows the record's kind, so one map serves both tables. The keys are
  // exactly the column names SetFields writes.
  return {{DateColumn(record), WholeDay(record->tdate)}, {QStringLiteral("inflow"), record->inflow},
          {QStringLiteral("outflow"), record->outflow},  {QStringLiteral("catid"), record->catid},
          {QStringLiteral("notes"), record->notes},      {QStringLiteral("typeid"), record->typeid_}};
}

// These two columns exist only in the transactions table. InsertTransaction's statement uses
// parameters with the same names.
QVariantMap TransactionColumnValues(const TTransaction* record) {
  QVariantMap values = BaseColumnValues(record);
  values.insert(QStringLiteral("atid"), record->atid);
  values.insert(QStringLiteral("reference"), record->reference);
  return values;
}

// QVariantMap iterates in key order, so fields are set alphabetically, not in table order.
void SetFields(jet::Dataset* dataset, const QVariantMap& values) {
  for (auto it = values.begin(); it != values.end(); ++it) dataset->SetField(it.key(), it.value());
}
}  // namespace

// A null dataset reads nothing and reports false. The fields come from the dataset's current row;
// the id and date are read from atid and tnext when the record is a recurring item.
bool Tdm::ReadBaseRecord(TBaseTransaction* record, jet::Dataset* dataset) {
  if (!dataset) return false;
  record->tid = dataset->AsInteger(IdColumn(record));
  record->tdate = dataset->AsFloat(DateColumn(record));
  record->typeid_ = dataset->AsInteger(QStringLiteral("typeid"));
  record->outflow = dataset->AsFloat(QStringLiteral("outflow"));
  record->inflow = dataset->AsFloat(QStringLiteral("inflow"));
  record->catid = dataset->AsInteger(QStringLiteral("catid"));
  record->notes = dataset->AsString(QStringLiteral("notes"));
  // DeriveTransactionType may replace the stored type and move amounts, so the record can differ
  // from the row it was read from.
  DeriveTransactionType(record);
  return true;
}

// Types within kKindExpense..kKindRefund are kept, and so are the amounts. Otherwise an income
// category gives income; any other known category gives refund when inflow exceeds outflow, else
// expense. An unknown category gives income or expense by that same sign.
void Tdm::DeriveTransactionType(TBaseTransaction* record) {
  if (record->typeid_ >= kKindExpense && record->typeid_ <= kKindRefund) return;
  if (const TCategory* category = FindCategory(ckAll, record->catid)) {
    const bool income = category->typeid_ == kKindIncome;
    record->typeid_ = income ? kKindIncome : (record->inflow - record->outflow > 0 ? kKindRefund : kKindExpense);
  } else {
    record->typeid_ = record->inflow - record->outflow > 0 ? kKindIncome : kKindExpense;
  }
  // A row carrying both amounts is netted into one side. For example, inflow 30 and outflow 100
  // typed as expense become outflow 70 and inflow 0; inflow 100 and outflow 30 typed as refund
  // become inflow 70 and outflow 0.
  if (record->inflow != 0 && record->outflow != 0) {
    if (record->typeid_ == kKindExpense) {
      record->outflow -= record->inflow;
      record->inflow = 0;
    } else {
      record->inflow -= record->outflow;
      record->outflow = 0;
    }
  }
}

// Only sets fields on the current record. UpdateTransaction shows the Edit before such a write and
// the Post after it.
bool Tdm::WriteBaseRecord(TBaseTransaction* record, jet::Dataset* dataset) {
  if (!dataset) return false;
  SetFields(dataset, BaseColumnValues(record));
  return true;
}

bool Tdm::ReadTransactionRecord(TTransaction* record, jet::Dataset* dataset) {
  if (!ReadBaseRecord(record, dataset)) return false;
  record->atid = dataset->AsInteger(QStringLiteral("atid"));
  record->reference = dataset->AsString(QStringLiteral("reference"));
  return true;
}

// Reads from the in-memory list's current row instead of a dataset. The type is derived before
// atid and reference are added, as in the dataset path. Returns false when the list is closed or
// past its end.
bool Tdm::ReadTransactionRecord(TTransaction* record) {
  if (!tmTransactions.Active() || tmTransactions.Eof()) return false;
  const TTransactionRow& row = tmTransactions.Current();
  record->tid = row.tid;
  record->tdate = row.tdate;
  record->typeid_ = row.typeid_;
  record->outflow = row.outflow;
  record->inflow = row.inflow;
  record->catid = row.catid;
  record->notes = row.notes;
  DeriveTransactionType(record);
  record->atid = row.atid;
  record->reference = row.reference;
  return true;
}

bool Tdm::WriteTransactionRecord(TTransaction* record, jet::Dataset* dataset) {
  if (!dataset) return false;
  SetFields(dataset, TransactionColumnValues(record));
  return true;
}

// The columns WriteTransactionRecord writes, through one statement that the
// connection keeps prepared: an import stores many rows this way. Amounts are
// rounded as a dataset rounds its MONEY columns.
int Tdm::InsertTransaction(TTransaction* record) {
  static const QString sql = QStringLiteral(
      "INSERT INTO transactions (tdate, inflow, outflow, catid, notes, typeid, atid, reference) "
      "VALUES (:tdate, :inflow, :outflow, :catid, :notes, :typeid, :atid, :reference)");
  // The step spans the insert, so its trigger journals the new row. If an import already holds a
  // step open, this one joins it and the import's name counts.
  const TUndoHistory::Step step(undoHistory_, kStepAdd);
  QVariantMap values = TransactionColumnValues(record);
  // Overwrites the unrounded amounts that TransactionColumnValues put in.
  values[QStringLiteral("inflow")] = jet::RoundMoney(record->inflow);
  values[QStringLiteral("outflow")] = jet::RoundMoney(record->outflow);
  // An INSERT yields no rows; ForEachRow is used only to run the statement with its named
  // parameters.
  dbConnection.ForEachRow(sql, values, [](sqlite3_stmt*) {});
  // Read straight after the insert, before any other insert on this connection replaces the last
  // id.
  record->tid = int(dbConnection.LastInsertId());
  notesCompletion_.Learn(record->notes, record->catid);
  dataChanged = true;
  return record->tid;
}

// Returns without writing when there is no connection, when the tid is 0 or less, or when no row
// has the tid. The undo step then journals nothing, and EndStep keeps no such step.
void Tdm::UpdateTransaction(TTransaction* record) {
  if (!IsConnected() || record->tid <= 0) return;
  const TUndoHistory::Step step(undoHistory_, kStepEdit);
  std::unique_ptr<jet::Dataset> row = OpenRowById(QStringLiteral("transactions"), QStringLiteral("tid"), record->tid);
  if (row->Eof()) return;
  row->Edit();
  WriteTransactionRecord(record, row.get());
  row->Post();
  notesCompletion_.Learn(record->notes, record->catid);
  dataChanged = true;
}

// Deleting an unknown tid removes no row; the step journals nothing and is not listed, though
// dataChanged is still set.
void Tdm::DeleteTransaction(int tid) {
  const TUndoHistory::Step step(undoHistory_, kStepDelete);
  dbConnection.Execute(QStringLiteral("DELETE FROM transactions where tid=") + QString::number(tid));
  dataChanged = true;
}

// Only catid changes, but the update trigger journals the whole row before and after, so undo
// restores the old category.
void Tdm::SetTransactionCategory(int tid, int catid) {
  if (!IsConnected()) return;
  const TUndoHistory::Step step(undoHistory_, kStepCategory);
  dbConnection.Execute(QStringLiteral("UPDATE transactions SET catid=") + QString::number(catid) +
                       QStringLiteral(" where tid=") + QString::number(tid));
  dataChanged = true;
}

void Tdm::SetCurrentTransactionCategory(int catid) {
  if (!IsConnected() || !tmTransactions.Active() || tmTransactions.Eof()) return;
  // Controls are disabled while the row is changed in place, then enabled again. A row without a
  // positive tid is left as it is, and nothing is written to the file.
  tmTransactions.DisableControls();
  TTransactionRow& row = tmTransactions.Current();
  const int tid = row.tid;
  if (tid > 0) {
    row.catid = catid;
    row.name = CategoryName(ckAll, catid);
  }
  tmTransactions.EnableControls();
  if (tid > 0) SetTransactionCategory(tid, catid);
}

// Income and refund put the amount into inflow, every other kind into outflow, and the other side
// is zeroed. For example, an expense of 12 gives outflow 12 and inflow 0.
void Tdm::FillFromEntry(TBaseTransaction* record, int kind, const QString& notes, double amount, int position, TDateTime date) {
  record->tdate = date;
  record->typeid_ = kind;
  record->catid = CategoryIdAt(kind, position);
  record->inflow = 0;
  record->outflow = 0;
  if (kind == kKindIncome || kind == kKindRefund) record->inflow = amount;
  else record->outflow = amount;
  record->notes = notes;
}

// The dataset is opened and set on its first row; SetUpdateTable lets Edit and Post write back to
// that table by key. When no row has the id the caller sees Eof, as UpdateTransaction checks.
std::unique_ptr<jet::Dataset> Tdm::OpenRowById(const QString& table, const QString& key, int id) {
  auto dataset = std::make_unique<jet::Dataset>(dbConnection);
  dataset->SetSQL(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key + QLatin1Char('=') + QString::number(id));
  dataset->SetUpdateTable(table, key);
  dataset->Open();
  dataset->First();
  return dataset;
}

namespace {
// Slashes whatever the regional date separator: the engine reads the literal.
QString SlashedDate(TDateTime date) { return ValueToDate(date).toString(QStringLiteral("yyyy/MM/dd")); }
}  // namespace

// The range is half-open: start is included and end excluded. A catid above 0 filters that
// category, 0 selects uncategorised rows stored as 0 or NULL, and a negative catid adds no filter.
// A positive tid moves the dataset to that transaction when present.
std::unique_ptr<jet::Dataset> Tdm::QueryTransactions(int catid, int tid, TDateTime start, TDateTime end) {
  QString sql = QStringLiteral("select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate>=#") +
                SlashedDate(start) + QStringLiteral("#") + QStringLiteral(" and tdate<#") + SlashedDate(end) + QStringLiteral("#");
  if (catid > 0) sql += QStringLiteral(" and t.catid=") + QString::number(catid);
  else if (catid == 0) sql += QStringLiteral(" and (t.catid=0 or t.catid is null)");
  sql += QStringLiteral(" order by t.tdate");
  auto dataset = std::make_unique<jet::Dataset>(dbConnection);
  dataset->SetSQL(sql);
  dataset->SetUpdateTable(QStringLiteral("transactions"), QStringLiteral("tid"));
  dataset->Open();
  if (dataset->Active() && tid > 0) dataset->Locate(QStringLiteral("tid"), tid);
  return dataset;
}

std::vector<TNoteProposal> Tdm::ProposeNotes(const QString& typed) {
  if (!IsConnected()) return {};
  return notesCompletion_.Propose(dbConnection, typed);
}

// Returns a null QVariant when the query yields no row. An empty field name takes the first column
// in FieldNames, at the current record.
QVariant Tdm::QueryValue(const QString& sql, const QString& field) {
  jet::Dataset query(dbConnection);
  query.SetSQL(sql);
  query.Open();
  if (query.Eof()) return {};
  return field.isEmpty() ? query.FieldAt(query.RecNo(), query.FieldNames().first()) : query.Field(field);
}
