// The in-memory dataset over a query or a table.
#include <sqlite3.h>

#include <algorithm>

#include "store/jet_engine.h"
#include "store/jet_sql.h"

namespace jet {
namespace {
// Orders two field values: nulls first, numbers by value, texts case-insensitively.
int CompareValues(const QVariant& a, const QVariant& b) {
  // A null sorts before any value, and two nulls compare equal.
  const bool aNull = a.isNull(), bNull = b.isNull();
  if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
  // If either side is text, both are compared as case-insensitive strings. For example, the number
  // 10 against the text "9" compares "10" with "9" and sorts first.
  const bool aText = a.typeId() == QMetaType::QString, bText = b.typeId() == QMetaType::QString;
  if (aText || bText) return a.toString().compare(b.toString(), Qt::CaseInsensitive);
  // Otherwise both sides are compared as doubles, so an integer 2 and a double 2.0 are equal.
  const double x = a.toDouble(), y = b.toDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Equality by the same rules as CompareValues: a null matches only a null, text matches
// case-insensitively, and numbers match by value, so 1 equals 1.0.
bool SameValue(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
  return a.toDouble() == b.toDouble();
}
}  // namespace

Dataset::Dataset(Connection& connection) : connection_(connection) {}
Dataset::~Dataset() = default;

// Closing first drops the old rows and field names. Clearing table_ makes Open run the query at
// once instead of taking the lazy table path. Parameters set earlier are kept.
void Dataset::SetSQL(const QString& jetSql) {
  Close();
  sql_ = jetSql;
  table_.clear();
}

// Parameters persist across SetSQL calls. A later value for the same name replaces the earlier
// one.
void Dataset::SetParam(const QString& name, const QVariant& value) { params_[name] = value; }

// Table mode: Open only notes the table, and the rows are read on the first navigation or field
// access.
void Dataset::SetTableName(const QString& table) {
  Close();
  table_ = table;
  sql_ = QStringLiteral("SELECT * FROM ") + table;
}

// Names the table that Edit, Post and Delete write to when the rows come from a query. Opening in
// table mode overwrites both values.
void Dataset::SetUpdateTable(const QString& table, const QString& keyColumn) {
  updateTable_ = table;
  keyColumn_ = keyColumn;
}

void Dataset::Open() {
  // Opening an open dataset does nothing, so it neither reloads nor moves the current row.
  if (active_) return;
  if (!connection_.Connected()) throw EngineError(QStringLiteral("The budget file is not open."));
  active_ = true;
  state_ = State::Browse;
  if (!table_.isEmpty()) {
    // A table is read only when its rows are needed.
    updateTable_ = table_;
    // The loop keeps the last Counter column it finds. A table without one has no key column, and
    // Edit then refuses to start.
    keyColumn_.clear();
    for (const ColumnInfo& c : connection_.Columns(table_))
      if (c.kind == ColumnKind::Counter) keyColumn_ = c.name;
    loaded_ = false;
    current_ = -1;
    return;
  }
  // A failed Load leaves the dataset inactive, so a later Open tries again instead of returning
  // early.
  try {
    Load();
  } catch (...) {
    active_ = false;
    throw;
  }
}

// Close keeps the SQL, parameters, sort fields, filter and update table, so a later Open runs the
// same query with the same settings.
void Dataset::Close() {
  TBoundViews::Reset reset(views_);
  active_ = false;
  loaded_ = false;
  rows_.clear();
  view_.clear();
  fields_.clear();
  tableColumns_.clear();
  moneyColumns_.clear();
  current_ = -1;
  state_ = State::Browse;
  buffer_.clear();
}

void Dataset::Load() {
  TBoundViews::Reset reset(views_);
  rows_.clear();
  fields_.clear();
  bool namesRead = false;
  auto readNames = [&](sqlite3_stmt* s) {
    for (int i = 0; i < sqlite3_column_count(s); ++i) fields_ << QString::fromUtf8(sqlite3_column_name(s, i));
    namesRead = true;
  };
  // When source_ is set, it rewrites the stored SQL with the current parameters before each load.
  const QString statement = source_ ? source_(sql_, params_) : sql_;
  connection_.ForEachRow(statement, params_, [&](sqlite3_stmt* s) {
    // Field names are read from the first row's statement, and each row then gets exactly that
    // many values.
    if (!namesRead) readNames(s);
    std::vector<QVariant> row(size_t(fields_.size()));
    for (int i = 0; i < fields_.size(); ++i) row[size_t(i)] = Connection::ColumnValue(s, i);
    rows_.push_back(std::move(row));
  });
  if (!namesRead) {
    // No rows: the field names still come from the statement.
    sqlite3_stmt* s = nullptr;
    // With no rows to read names from, the statement is prepared again without being stepped. If
    // that prepare fails, fields_ stays empty.
    const QByteArray utf8 = ReplaceDateLiterals(statement).toUtf8();
    if (sqlite3_prepare_v2(connection_.Handle(), utf8.constData(), int(utf8.size()), &s, nullptr) == SQLITE_OK) readNames(s);
    sqlite3_finalize(s);
  }
  loaded_ = true;
  ApplyView();
  // After a load the first visible row is current, or -1 when the sort and filter leave nothing.
  current_ = view_.empty() ? -1 : 0;
}

// Every navigation and field access goes through here. In table mode this is where the rows are
// first read.
void Dataset::EnsureRows() {
  if (!active_) throw EngineError(QStringLiteral("Dataset is not open."));
  if (!loaded_) Load();
}

void Dataset::ApplyView() {
  // view_ holds indexes into rows_ in display order. rows_ itself is never reordered, so sorting
  // and filtering only rebuild view_.
  view_.resize(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) view_[i] = int(i);
  if (!sortFields_.isEmpty()) {
    std::vector<std::pair<int, bool>> columns;  // field position, descending
    for (const SortField& f : sortFields_) {
      // A sort name is matched exactly first, then case-insensitively. A name that matches no
      // field is skipped.
      const int index = fields_.indexOf(f.name.trimmed(), 0);
      const int found = index >= 0 ? index : [&] {
        for (int i = 0; i < fields_.size(); ++i)
          if (fields_[i].compare(f.name.trimmed(), Qt::CaseInsensitive) == 0) return i;
        return -1;
      }();
      if (found >= 0) columns.emplace_back(found, f.descending);
    }
    // The stable sort keeps load order among ties. For example, sorting by Date ascending and
    // Amount descending orders by Date and breaks Date ties by the larger Amount first.
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
      for (const auto& [c, descending] : columns) {
        const int cmp = CompareValues(rows_[size_t(a)][size_t(c)], rows_[size_t(b)][size_t(c)]);
        if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
      }
      return false;
    });
  }
  if (filter_) {
    // The predicate reads the row through the dataset, so each row is shown
    // to it as the only current row.
    std::vector<int> all;
    // The filter runs after the sort, so the rows it keeps stay in sorted order.
    all.swap(view_);
    const int saved = current_;
    std::vector<int> kept;
    for (int row : all) {
      // view_ is narrowed to the one row under test, so Field() inside the predicate reads that
      // row. The saved current position is restored afterwards.
      view_.assign(1, row);
      current_ = 0;
      if (filter_(*this)) kept.push_back(row);
    }
    view_.swap(kept);
    current_ = saved;
  }
}

void Dataset::Requery() {
  if (!active_) {
    Open();
    return;
  }
  QVariant key;
  // The row to return to is identified by the key column, or by the first field when there is no
  // key column.
  const QString keyField = keyColumn_.isEmpty() ? (fields_.isEmpty() ? QString() : fields_.first()) : keyColumn_;
  if (loaded_ && !Eof() && !keyField.isEmpty()) key = Field(keyField);
  Load();
  // If the remembered key is gone after the reload, Locate fails and the first row stays current,
  // as Load left it.
  if (key.isValid()) Locate(keyField, key);
}

int Dataset::RecordCount() {
  EnsureRows();
  return int(view_.size());
}

bool Dataset::Eof() {
  EnsureRows();
  return current_ < 0 || current_ >= int(view_.size());
}

void Dataset::First() {
  EnsureRows();
  current_ = view_.empty() ? -1 : 0;
  views_.CurrentMoved();
}

void Dataset::Next() {
  EnsureRows();
  // Next can reach view_.size(), which reads as Eof, but never goes past it.
  if (current_ < int(view_.size())) ++current_;
  views_.CurrentMoved();
}

void Dataset::Prior() {
  EnsureRows();
  // Prior stops at the first row.
  if (current_ > 0) --current_;
  views_.CurrentMoved();
}

void Dataset::Last() {
  EnsureRows();
  // On an empty view this sets -1, so Eof is true.
  current_ = int(view_.size()) - 1;
  views_.CurrentMoved();
}

void Dataset::MoveTo(int index) {
  EnsureRows();
  // The index is clamped into range. With 5 rows, 9 becomes 4 and -3 becomes 0. With no rows, both
  // bounds are -1.
  current_ = std::clamp(index, view_.empty() ? -1 : 0, int(view_.size()) - 1);
  views_.CurrentMoved();
}

// Moves to the first matching row in display order. When nothing matches, the current row stays
// where it was.
bool Dataset::Locate(const QString& field, const QVariant& value) {
  EnsureRows();
  const int column = FieldIndex(field);
  if (column < 0) return false;
  for (size_t i = 0; i < view_.size(); ++i) {
    if (SameValue(rows_[size_t(view_[i])][size_t(column)], value)) {
      current_ = int(i);
      views_.CurrentMoved();
      return true;
    }
  }
  return false;
}

QStringList Dataset::FieldNames() {
  EnsureRows();
  return fields_;
}

// The search ignores letter case, and of two fields whose names differ only in case, the first is
// found.
int Dataset::FieldIndex(const QString& field) {
  EnsureRows();
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// This throws on an empty dataset as well as past the last row.
const std::vector<QVariant>& Dataset::CurrentRow() {
  if (Eof()) throw EngineError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return rows_[size_t(view_[size_t(current_)])];
}

QVariant Dataset::Field(const QString& field) {
  // In edit or insert mode, a value set by SetField wins over the stored row.
  if (state_ != State::Browse) {
    for (auto it = buffer_.begin(); it != buffer_.end(); ++it)
      if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
    // In insert mode, a field not set yet reads as null and never falls back to the current row.
    if (state_ == State::Insert) return {};
  }
  const int column = FieldIndex(field);
  if (column < 0) throw EngineError(QStringLiteral("Item cannot be found in the collection: %1").arg(field));
  return CurrentRow()[size_t(column)];
}

QVariant Dataset::FieldAt(int row, const QString& field) {
  EnsureRows();
  const int column = FieldIndex(field);
  // row is a position in the view. Out of range, or with an unknown field, this returns null
  // instead of throwing.
  if (column < 0 || row < 0 || row >= int(view_.size())) return {};
  return rows_[size_t(view_[size_t(row)])][size_t(column)];
}

void Dataset::Sort(const QStringList& fields, bool descending) {
  QList<SortField> sortFields;
  // All listed fields share one direction.
  for (const QString& f : fields) sortFields.append({f, descending});
  Sort(sortFields);
}

void Dataset::Sort(const QList<SortField>& fields) {
  sortFields_ = fields;
  // Before the rows are loaded, the sort is only stored, and Load applies it.
  if (!loaded_) return;
  TBoundViews::Reset reset(views_);
  const bool hadRow = !Eof();
  // The underlying row index is remembered so the same record stays current after the view is
  // rebuilt.
  const int saved = hadRow ? view_[size_t(current_)] : -1;
  ApplyView();
  if (hadRow) {
    auto it = std::find(view_.begin(), view_.end(), saved);
    // If the remembered row is no longer visible, the first row becomes current.
    current_ = it == view_.end() ? (view_.empty() ? -1 : 0) : int(it - view_.begin());
  }
}

void Dataset::SetFilter(std::function<bool(Dataset&)> filter) {
  // An empty function removes the filtering.
  filter_ = std::move(filter);
  if (loaded_) {
    TBoundViews::Reset reset(views_);
    ApplyView();
    // Unlike Sort, a new filter always makes the first visible row current.
    current_ = view_.empty() ? -1 : 0;
  }
}

QStringList Dataset::TableColumns() {
  // The column list is read once and kept until Close clears it.
  if (tableColumns_.isEmpty() && !updateTable_.isEmpty()) {
    for (const ColumnInfo& c : connection_.Columns(updateTable_)) {
      tableColumns_ << c.name;
      // Only Currency columns declared as MONEY are rounded in Post. DECIMAL and NUMERIC columns
      // are written as given.
      if (c.kind == ColumnKind::Currency && c.declaredType.toUpper().startsWith(QLatin1String("MONEY"))) moneyColumns_ << c.name;
      // This can supply the key column Edit needs when Open or SetUpdateTable did not.
      if (keyColumn_.isEmpty() && c.kind == ColumnKind::Counter) keyColumn_ = c.name;
    }
  }
  return tableColumns_;
}

void Dataset::Append() {
  if (!active_) throw EngineError(QStringLiteral("Dataset is not open."));
  // Inserting needs only a target table. The key column is not required here.
  if (updateTable_.isEmpty()) throw EngineError(QStringLiteral("The dataset cannot be updated."));
  buffer_.clear();
  state_ = State::Insert;
}

void Dataset::Edit() {
  // The first check lets TableColumns find a Counter key before the second check refuses.
  if (updateTable_.isEmpty() || keyColumn_.isEmpty()) TableColumns();
  if (updateTable_.isEmpty() || keyColumn_.isEmpty()) throw EngineError(QStringLiteral("The dataset cannot be updated."));
  // This throws at Eof, so edit mode never starts without a row to edit.
  CurrentRow();
  buffer_.clear();
  state_ = State::Edit;
}

void Dataset::SetField(const QString& field, const QVariant& value) {
  if (state_ == State::Browse) throw EngineError(QStringLiteral("Dataset not in edit or insert mode."));
  // A field already buffered under another letter case is updated in place and keeps its first
  // spelling.
  for (auto it = buffer_.begin(); it != buffer_.end(); ++it) {
    if (it.key().compare(field, Qt::CaseInsensitive) == 0) {
      it.value() = value;
      return;
    }
  }
  buffer_[field] = value;
}

void Dataset::Cancel() {
  // The buffered values are dropped and the stored row is unchanged.
  state_ = State::Browse;
  buffer_.clear();
}

void Dataset::Post() {
  if (state_ == State::Browse) return;
  // Only buffered fields that match a column of the update table are written, under the table's
  // own spelling of the name.
  const QStringList columns = TableColumns();
  QStringList names;
  QVariantList values;
  for (auto it = buffer_.begin(); it != buffer_.end(); ++it) {
    const auto match = std::find_if(columns.begin(), columns.end(),
                                    [&](const QString& c) { return c.compare(it.key(), Qt::CaseInsensitive) == 0; });
    if (match == columns.end()) continue;  // a joined field lives in memory only
    QVariant value = it.value();
    // For example, 12.34567 in a MONEY column is written as 12.3457. A null is written as null.
    if (moneyColumns_.contains(*match, Qt::CaseInsensitive) && !value.isNull()) value = RoundMoney(value.toDouble());
    names << *match;
    values << value;
  }

  QVariantMap params;
  QStringList slots;
  // Values are bound as :p0, :p1 and so on, in the order the buffer was walked.
  for (int i = 0; i < names.size(); ++i) params[QStringLiteral("p%1").arg(i)] = values[i];
  QString sql;
  QVariant key;
  if (state_ == State::Insert) {
    for (int i = 0; i < names.size(); ++i) slots << QStringLiteral(":p%1").arg(i);
    QStringList quoted;
    for (const QString& n : names) quoted << QuoteIdentifier(n);
    // An insert with no table fields in the buffer adds a row of defaults.
    sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(updateTable_))
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QuoteIdentifier(updateTable_), quoted.join(QLatin1Char(',')), slots.join(QLatin1Char(',')));
  } else {
    // The row is updated by the key value of the current row in memory.
    key = CurrentRow()[size_t(FieldIndex(keyColumn_))];
    for (int i = 0; i < names.size(); ++i) slots << QuoteIdentifier(names[i]) + QStringLiteral("=:p%1").arg(i);
    params[QStringLiteral("key")] = key;
    // With nothing to write, no UPDATE is run, but the row in memory still takes the buffered
    // values below.
    if (!names.isEmpty())
      sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=:key")
                .arg(QuoteIdentifier(updateTable_), slots.join(QLatin1Char(',')), QuoteIdentifier(keyColumn_));
  }
  if (!sql.isEmpty()) connection_.ForEachRow(sql, params, [](sqlite3_stmt*) {});
  // The new row is then looked up in keyColumn_ by the rowid the insert produced.
  if (state_ == State::Insert) key = connection_.LastInsertId();

  // Bring the row in memory up to date, as the table now holds it.
  if (loaded_) {
    TBoundViews::Reset reset(views_);
    // The row is read back so defaults and stored rounding show in memory. Columns are placed by
    // name into fields_ order.
    std::vector<QVariant> fresh(size_t(fields_.size()));
    bool found = false;
    QVariantMap keyParam{{QStringLiteral("key"), key}};
    connection_.ForEachRow(QStringLiteral("SELECT * FROM %1 WHERE %2=:key").arg(QuoteIdentifier(updateTable_), QuoteIdentifier(keyColumn_)),
                           keyParam, [&](sqlite3_stmt* s) {
                             found = true;
                             for (int i = 0; i < sqlite3_column_count(s); ++i) {
                               // Columns of the table that the dataset does not show are ignored.
                               const int column = FieldIndex(QString::fromUtf8(sqlite3_column_name(s, i)));
                               if (column >= 0) fresh[size_t(column)] = Connection::ColumnValue(s, i);
                             }
                           });
    if (state_ == State::Edit) {
      std::vector<QVariant>& row = rows_[size_t(view_[size_t(current_)])];
      for (int i = 0; i < fields_.size(); ++i) {
        // Fields the table holds take the stored values. Other fields, such as joined ones, keep
        // the buffered values.
        const bool inTable = columns.contains(fields_[i], Qt::CaseInsensitive);
        if (found && inTable) row[size_t(i)] = fresh[size_t(i)];
        else
          for (auto it = buffer_.begin(); it != buffer_.end(); ++it)
            if (it.key().compare(fields_[i], Qt::CaseInsensitive) == 0) row[size_t(i)] = it.value();
      }
    } else if (found) {
      // The new row goes to the end of the view, whatever the sort or filter, and becomes current.
      // A row not found again is not shown until the next Requery.
      rows_.push_back(fresh);
      view_.push_back(int(rows_.size()) - 1);
      current_ = int(view_.size()) - 1;
    }
  }
  // insertedKey_ keeps the key of the latest insert.
  if (state_ == State::Insert) insertedKey_ = key;
  buffer_.clear();
  state_ = State::Browse;
}

void Dataset::Delete() {
  TableColumns();
  // The row is deleted in the table by its key before it is removed from memory.
  const QVariant key = CurrentRow()[size_t(FieldIndex(keyColumn_))];
  connection_.ForEachRow(QStringLiteral("DELETE FROM %1 WHERE %2=:key").arg(QuoteIdentifier(updateTable_), QuoteIdentifier(keyColumn_)),
                         {{QStringLiteral("key"), key}}, [](sqlite3_stmt*) {});
  TBoundViews::Reset reset(views_);
  const int row = view_[size_t(current_)];
  view_.erase(view_.begin() + current_);
  // Erasing from rows_ shifts later rows down by one. For example, with rows 0 to 4, deleting row
  // 2 turns the view entries 3 and 4 into 2 and 3.
  for (int& v : view_)
    if (v > row) --v;
  rows_.erase(rows_.begin() + row);
  // The position stays, so the next row becomes current. After the last row is deleted, the new
  // last row is current, or -1 when none is left.
  if (current_ >= int(view_.size())) current_ = int(view_.size()) - 1;
}

}  // namespace jet
