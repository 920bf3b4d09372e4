/*
 * Builds and searches an in-memory copy of every transaction. Load reads the categories into
 * names_ and the lower-cased joinedNames_. ReadRows then appends each transaction's lowered
 * category name and notes to one shared texts_ buffer and its raw notes to notes_, and keeps only
 * offsets in each Row. Reload and Remove keep rows_ sorted newest first without rebuilding the
 * buffers. Search turns the stored text into a Query and, when the new Query narrows the last one,
 * tests only the rows found last time. Every Load, Reload and Remove drops that remembered result
 * first, since it holds row indexes.
 */
#include "store/transaction_search_index.h"

#include <sqlite3.h>

#include <QLocale>
#include <algorithm>

#include "store/jet_engine.h"
#include "store/search_rules.h"

namespace {

// ReadRows reads these columns by position 0 to 5, so any change to their order must be matched
// there.
const QString kIndexedColumns = QStringLiteral("select tid, catid, tdate, inflow, outflow, notes from transactions");

// Only ASCII A to Z are lowered by adding 32. Every other byte, including each byte of a
// multi-byte UTF-8 character, is copied unchanged. A length of 0 appends nothing.
void AppendLowered(std::string* out, const char* text, int length) {
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    out->push_back(c >= 'A' && c <= 'Z' ? char(c + 32) : c);
  }
}

// Newest first; rows of one day by their ids, the latest entered first.
bool NewerFirst(const TTransactionSearchIndex::Row& a, const TTransactionSearchIndex::Row& b) {
  // Matches the load's "order by tdate desc, tid desc", so Reload's lower_bound finds the place
  // the query itself would have given the row.
  if (a.tdate != b.tdate) return a.tdate > b.tdate;
  return a.tid > b.tid;
}

// The buffer is zero-filled first and at most 15 bytes are copied, so the 16th byte always stays
// NUL and longer text is cut. A null amount leaves an empty text; Matches checks for null before
// comparing anyway.
std::array<char, 16> AmountText(const QVariant& amount, const QString& decimalPoint) {
  std::array<char, 16> text{};
  if (amount.isNull()) return text;
  const QByteArray written = PlainAmountText(amount.toDouble(), decimalPoint).toUtf8();
  std::copy_n(written.constData(), std::min<qsizetype>(written.size(), qsizetype(text.size()) - 1), text.begin());
  return text;
}

// Reads up to the first NUL, which AmountText guarantees, and compares that text with the amount
// prefix taken from the query.
bool StartsWith(const std::array<char, 16>& text, const std::string& prefix) {
  return std::string_view(text.data()).starts_with(prefix);
}

}  // namespace

// Both maps are rebuilt from scratch, so a category renamed or deleted since the last call no
// longer shows. Each joinedNames_ entry is ready to be copied in front of a row's notes.
void TTransactionSearchIndex::LoadCategoryNames(jet::Connection& connection) {
  names_.clear();
  joinedNames_.clear();
  connection.ForEachRow(QStringLiteral("select catid, name from categories"), {}, [this](sqlite3_stmt* statement) {
    const int catid = sqlite3_column_int(statement, 0);
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const int length = sqlite3_column_bytes(statement, 1);
    names_.insert(catid, QString::fromUtf8(name, length));
    std::string joined;
    AppendLowered(&joined, name, length);
    joined += kSearchJoiner.toStdString();
    joinedNames_.insert(catid, std::move(joined));
  });
}

// Appends one Row per result row of sql. The buffers only grow, and each Row keeps offsets into
// them rather than pointers, so a later append that reallocates texts_ or notes_ leaves earlier
// rows valid.
void TTransactionSearchIndex::ReadRows(jet::Connection& connection, const QString& sql, const QVariantMap& params, std::vector<Row>* rows) {
  const QString decimalPoint = QLocale().decimalPoint();
  const std::string joiner = kSearchJoiner.toStdString();
  // A row whose catid has no category gets only the joiner, so its notes still follow one joiner
  // as in a named row.
  const std::string noName = joiner;  // a transaction without a known category
  connection.ForEachRow(sql, params, [&](sqlite3_stmt* statement) {
    Row row;
    row.tid = sqlite3_column_int(statement, 0);
    row.catid = sqlite3_column_int(statement, 1);
    row.tdate = sqlite3_column_double(statement, 2);
    row.inflow = jet::Connection::ColumnValue(statement, 3);
    row.outflow = jet::Connection::ColumnValue(statement, 4);
    row.inflowText = AmountText(row.inflow, decimalPoint);
    row.outflowText = AmountText(row.outflow, decimalPoint);
    const auto* notes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 5));
    const int notesLength = sqlite3_column_bytes(statement, 5);
    // notes_ keeps the notes as stored, not lowered, so Notes can return them for display. NULL
    // notes give length 0 and store nothing.
    row.notesAt = quint32(notes_.size());
    row.notesLength = quint32(notesLength);
    notes_.append(notes ? notes : "", size_t(notesLength));
    row.textAt = quint32(texts_.size());
    const auto name = joinedNames_.constFind(row.catid);
    texts_ += name == joinedNames_.cend() ? noName : *name;
    AppendLowered(&texts_, notes, notesLength);
    texts_ += joiner;
    // The span covers the name, joiner, notes and closing joiner; Matches searches exactly this
    // span, so a needle never runs on into the next row's text.
    row.textLength = quint32(texts_.size() - row.textAt);
    rows->push_back(row);
  });
}

// Clearing the buffers here also reclaims the texts left behind by earlier Reloads.
void TTransactionSearchIndex::Load(jet::Connection& connection) {
  rows_.clear();
  texts_.clear();
  notes_.clear();
  ForgetLastSearch();
  LoadCategoryNames(connection);
  ReadRows(connection, kIndexedColumns + QStringLiteral(" order by tdate desc, tid desc"), {}, &rows_);
}

// The texts of an edited row are appended; the old ones stay unused until the
// next load, which is cheaper than moving every text after them.
void TTransactionSearchIndex::Reload(jet::Connection& connection, int tid) {
  // Removing first means an edited row is never listed twice. When the transaction was deleted the
  // read comes back empty, and the row simply stays removed.
  Remove(tid);
  LoadCategoryNames(connection);  // the editor may have added a category
  std::vector<Row> read;
  ReadRows(connection, kIndexedColumns + QStringLiteral(" where tid=:tid"), {{QStringLiteral("tid"), tid}}, &read);
  if (read.empty()) return;
  // Keeps rows_ newest first. For example, with rows dated 5, 3 (tid 2) and 1, a reloaded row
  // dated 3 with tid 9 goes before the existing 3, because NewerFirst compares 2 > 9 as false
  // there.
  rows_.insert(std::lower_bound(rows_.begin(), rows_.end(), read.front(), NewerFirst), read.front());
}

// Row indexes after the erased row shift down by one, so the remembered result is dropped first.
// An unknown tid changes nothing else.
void TTransactionSearchIndex::Remove(int tid) {
  ForgetLastSearch();
  const int row = RowOfTid(tid);
  if (row >= 0) rows_.erase(rows_.begin() + row);
}

// A linear scan over rows_; returns -1 when no row has the tid.
int TTransactionSearchIndex::RowOfTid(int tid) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(), [tid](const Row& row) { return row.tid == tid; });
  return it == rows_.end() ? -1 : int(it - rows_.begin());
}

// At uses vector::at, so an out-of-range row throws instead of reading past the buffers.
QString TTransactionSearchIndex::Notes(int row) const {
  const Row& r = At(row);
  return QString::fromUtf8(notes_.data() + r.notesAt, r.notesLength);
}

// The needle is the stored text taken as is, in UTF-8. amountPrefix is filled only when
// TSearchMatcher yields an amount prefix for the text.
TTransactionSearchIndex::Query TTransactionSearchIndex::PrepareQuery(const QString& storedText) {
  Query query;
  query.text = storedText;
  query.needle = storedText.toStdString();
  const TSearchMatcher matcher(storedText);
  if (matcher.AmountPrefix()) query.amountPrefix = matcher.AmountPrefix()->toStdString();
  return query;
}

// An empty needle matches every row. Otherwise a hit within the row's own text span decides.
// Failing that, the row matches only when the query has an amount prefix and a non-null amount's
// text begins with it; for example, prefix "12" matches an amount written "120".
bool TTransactionSearchIndex::Matches(const Row& row, const Query& query) const {
  if (query.needle.empty()) return true;
  if (std::string_view(texts_.data() + row.textAt, row.textLength).find(query.needle) != std::string_view::npos) return true;
  if (query.amountPrefix.empty()) return false;
  return (!row.inflow.isNull() && StartsWith(row.inflowText, query.amountPrefix)) ||
         (!row.outflow.isNull() && StartsWith(row.outflowText, query.amountPrefix));
}

// A row found by next's text also holds previous's text when next contains
// it. A row found by next's amount was found by previous only when
// previous's number is the beginning of next's.
bool TTransactionSearchIndex::Narrows(const Query& previous, const Query& next) {
  // A previous empty needle matched everything, so anything narrows it. Otherwise next's needle
  // must contain previous's. If next cannot match by amount, containment is enough. If it can,
  // previous must also have had an amount prefix that begins next's, as 12 then 125; otherwise a
  // row found by next's amount may have been missed by previous.
  if (previous.needle.empty()) return true;
  if (next.needle.find(previous.needle) == std::string::npos) return false;
  if (next.amountPrefix.empty()) return true;
  return !previous.amountPrefix.empty() && next.amountPrefix.starts_with(previous.amountPrefix);
}

// When the query narrows the last one, only the last hits are tested, in their newest-first order;
// otherwise every row is scanned. Either way the result becomes the base for the next keystroke.
std::vector<int> TTransactionSearchIndex::Search(const QString& storedText) {
  const Query query = PrepareQuery(storedText);
  std::vector<int> found;
  if (lastResult_ && Narrows(lastResult_->first, query)) {
    for (int row : lastResult_->second)
      if (Matches(rows_[size_t(row)], query)) found.push_back(row);
  } else {
    found.reserve(rows_.size());
    for (int row = 0; row < int(rows_.size()); ++row)
      if (Matches(rows_[size_t(row)], query)) found.push_back(row);
  }
  lastResult_.emplace(query, found);
  return found;
}
