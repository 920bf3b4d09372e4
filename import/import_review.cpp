#include "import/import_review.h"

#include <algorithm>

#include "import/reference_index.h"
#include "store/data_module.h"
#include "store/jet_engine.h"

namespace {
// Whether a comes before b in the list; most lines share their account, so
// equal texts are told apart without the locale's comparison.
bool InAccountOrder(const TTransaction& a, const TTransaction& b) {
  return a.account != b.account && CompareTextLocale(a.account, b.account) < 0;
}
}  // namespace

TImportReview::TImportReview(Tdm& dm) : dm_(dm) {}

void TImportReview::Clear() {
  rows_.clear();
  referenceIndexReady_ = false;
  sorted_ = true;
  Changed(-1);
}

void TImportReview::AddStatementLine(std::unique_ptr<TTransaction> line) {
  if (!referenceIndexReady_ && dm_.IsConnected()) {
    EnsureReferenceIndex(dm_.dbConnection);
    referenceIndexReady_ = true;
  }
  const int storedTid = line->reference.isEmpty() ? 0 : dm_.FindImportedReference(line->reference);
  bool checked = storedTid == 0;
  line->importState = checked ? kNewLine : kAlreadyImported;
  if (checked && line->accountKind == 2 && line->notes.toUpper().contains(QLatin1String("PAYMENT"))) checked = false;
  if (sorted_ && !rows_.empty() && InAccountOrder(*line, *rows_.back().record)) sorted_ = false;
  const int arrival = int(rows_.size());
  rows_.push_back(Row{std::move(line), checked, arrival, storedTid, std::nullopt});
}

void TImportReview::MarkPossibleDuplicates() {
  if (!dm_.IsConnected()) return;
  std::vector<Row*> candidates;
  QSet<int> claimed;
  for (Row& row : rows_) {
    if (row.record->importState == kNewLine) candidates.push_back(&row);
    if (row.storedTid > 0) claimed.insert(row.storedTid);
  }
  std::sort(candidates.begin(), candidates.end(), [](const Row* a, const Row* b) { return a->arrival < b->arrival; });
  std::vector<const TTransaction*> lines;
  lines.reserve(candidates.size());
  for (const Row* row : candidates) lines.push_back(row->record.get());
  std::vector<std::optional<TStoredTransaction>> matches = FindPossibleDuplicates(dm_.dbConnection, lines, claimed);
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!matches[i]) continue;
    Row& row = *candidates[i];
    row.duplicateOf = std::move(matches[i]);
    row.record->importState = kPossibleDuplicate;
    row.checked = false;
  }
  Changed(-1);
}

const TStoredTransaction* TImportReview::PossibleDuplicateOf(int row) {
  EnsureSorted();
  const std::optional<TStoredTransaction>& stored = rows_.at(size_t(row)).duplicateOf;
  return stored ? &*stored : nullptr;
}

// Statements nearly always come in account order already (most have one
// account), so the sort runs only when a line arrived out of order.
void TImportReview::EnsureSorted() {
  if (sorted_) return;
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return InAccountOrder(*a.record, *b.record); });
  sorted_ = true;
}

TTransaction& TImportReview::Line(int row) {
  EnsureSorted();
  return *rows_.at(size_t(row)).record;
}

bool TImportReview::Checked(int row) {
  EnsureSorted();
  return rows_.at(size_t(row)).checked;
}

void TImportReview::SetChecked(int row, bool checked) {
  EnsureSorted();
  rows_.at(size_t(row)).checked = checked;
  Changed(row);
}

void TImportReview::ProposeCategories() {
  EnsureSorted();
  for (size_t i = 0; i < rows_.size(); ++i) {
    TTransaction& record = *rows_[i].record;
    if (record.catid != 0) continue;
    record.catid = dm_.MatchImportPattern(record.notes);
    record.typeid_ = 0;
    dm_.DeriveTransactionType(&record);
    if (record.catid > 0) Changed(int(i));
  }
}

void TImportReview::SetLineCategory(int row, int catid) {
  if (row < 0 || row >= Count()) return;
  TTransaction& record = Line(row);
  rows_[size_t(row)].checked = true;
  record.catid = catid;
  record.typeid_ = 0;
  dm_.DeriveTransactionType(&record);
  Changed(row);
  LearnFromRow(row);
  ProposeCategories();
}

void TImportReview::LineEdited(int row) {
  if (row < 0 || row >= Count()) return;
  Changed(row);
  LearnFromRow(row);
  ProposeCategories();
}

void TImportReview::LearnFromRow(int row) {
  const TTransaction& record = Line(row);
  if (learn && !record.notes.isEmpty()) dm_.LearnImportPattern(record.notes, record.catid);
}

void TImportReview::SelectAll(bool checked) {
  for (Row& row : rows_)
    if (row.record->importState == kNewLine) row.checked = checked;
  Changed(-1);
}

int TImportReview::CommitCheckedLines() {
  EnsureSorted();
  skippedAtCommit_ = 0;
  if (std::none_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.checked; })) return 0;
  int lastTid = 0;
  std::vector<std::pair<Row*, int>> skipped;  // with the tid that holds the reference
  const TUndoHistory::Step step(dm_.History(), kStepImport);
  jet::TransactionGuard guard(dm_.dbConnection);
  try {
    // The check runs again inside the writing transaction: two imports of one
    // statement at the same time would otherwise both store it.
    QSet<QString> storedNow;
    for (Row& row : rows_) {
      if (!row.checked) continue;
      if (const int storedTid = StoredMeanwhile(*row.record, storedNow)) {
        skipped.emplace_back(&row, storedTid);
        continue;
      }
      lastTid = dm_.InsertTransaction(row.record.get());
      if (!row.record->reference.isEmpty()) storedNow.insert(row.record->reference.trimmed().toCaseFolded());
    }
    guard.Commit();
  } catch (...) {
    for (Row& row : rows_) row.record->tid = 0;  // none of them was stored
    throw;
  }
  for (auto [row, storedTid] : skipped) {
    row->checked = false;
    row->record->importState = kAlreadyImported;
    row->storedTid = storedTid;
  }
  skippedAtCommit_ = int(skipped.size());
  if (!skipped.empty()) Changed(-1);
  return lastTid;
}

// The tid of the transaction that holds the reference of a line that was new
// when read, when it is in the file now and not by this commit (a statement may list one reference twice). References that
// differ only in letter case are the same.
int TImportReview::StoredMeanwhile(const TTransaction& line, const QSet<QString>& storedNow) {
  if (line.importState != kNewLine || line.reference.isEmpty()) return 0;
  if (storedNow.contains(line.reference.trimmed().toCaseFolded())) return 0;
  return dm_.FindImportedReference(line.reference);
}

void TImportReview::Changed(int row) {
  if (onRowsChanged) onRowsChanged(row);
}
