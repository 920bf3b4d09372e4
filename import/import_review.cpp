#include "import/import_review.h"

#include <QSet>
#include <algorithm>

#include "import/category_proposer.h"
#include "import/reference_index.h"
#include "store/data_module.h"
#include "store/jet_engine.h"
#include "store/jet_read_transaction.h"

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
  lookedUp_ = 0;
  referenceIndexReady_ = false;
  sorted_ = true;
  Changed(-1);
}

void TImportReview::AddStatementLine(std::unique_ptr<TTransaction> line) {
  if (sorted_ && !rows_.empty() && InAccountOrder(*line, *rows_.back().record)) sorted_ = false;
  const int arrival = int(rows_.size());
  rows_.push_back(Row{std::move(line), false, arrival, 0, std::nullopt});
  if (rows_.size() - lookedUp_ >= kLookupBatch) LookUpReferences();
}

// The lines not looked up yet are the last ones added: rows are sorted only
// after every line has been looked up. Each batch is one read of the file,
// which is locked and checked once for it instead of once per line.
void TImportReview::LookUpReferences() {
  if (lookedUp_ == rows_.size()) return;
  if (!referenceIndexReady_ && dm_.IsConnected()) {
    EnsureReferenceIndex(dm_.dbConnection);
    referenceIndexReady_ = true;
  }
  jet::ReadTransaction batch(dm_.dbConnection);
  for (size_t i = lookedUp_; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    TTransaction& line = *row.record;
    row.storedTid = line.reference.isEmpty() ? 0 : dm_.FindImportedReference(line.reference);
    row.checked = row.storedTid == 0;
    line.importState = row.checked ? kNewLine : kAlreadyImported;
    if (row.checked && line.accountKind == 2 && line.notes.toUpper().contains(QLatin1String("PAYMENT"))) row.checked = false;
  }
  lookedUp_ = rows_.size();
}

void TImportReview::MarkPossibleDuplicates() {
  if (!dm_.IsConnected()) return;
  LookUpReferences();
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
  LookUpReferences();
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
  const TCategoryProposer proposer(dm_);
  for (size_t i = 0; i < rows_.size(); ++i) {
    TTransaction& record = *rows_[i].record;
    if (record.catid != 0) continue;
    record.catid = proposer.CatidFor(record.notes);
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
  LookUpReferences();
  for (Row& row : rows_)
    if (row.record->importState == kNewLine) row.checked = checked;
  Changed(-1);
}

int TImportReview::CommitCheckedLines() {
  EnsureSorted();
  skippedAtCommit_ = 0;
  if (std::none_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.checked; })) return 0;
  int lastTid = 0;
  std::vector<int> heldBy(rows_.size(), 0);  // the stored transaction that holds a row's reference
  const TUndoHistory::Step step(dm_.History(), kStepImport);
  const jet::LargeWriteCache cache(dm_.dbConnection);
  jet::TransactionGuard guard(dm_.dbConnection);
  try {
    // The check runs again inside the writing transaction, before this commit
    // stores anything (a statement may list one reference twice): two imports
    // of one statement at the same time would otherwise both store it.
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].checked) heldBy[i] = StoredMeanwhile(*rows_[i].record);
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].checked && heldBy[i] == 0) lastTid = dm_.InsertTransaction(rows_[i].record.get());
    guard.Commit();
  } catch (...) {
    for (Row& row : rows_) row.record->tid = 0;  // none of them was stored
    throw;
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (heldBy[i] == 0) continue;
    Row& row = rows_[i];
    row.checked = false;
    row.record->importState = kAlreadyImported;
    row.storedTid = heldBy[i];
    ++skippedAtCommit_;
  }
  if (skippedAtCommit_ > 0) Changed(-1);
  return lastTid;
}

// The tid of the transaction that holds the reference of a line that was new
// when read, when it is in the file now. References that differ only in
// letter case are the same.
int TImportReview::StoredMeanwhile(const TTransaction& line) {
  if (line.importState != kNewLine || line.reference.isEmpty()) return 0;
  return dm_.FindImportedReference(line.reference);
}

void TImportReview::Changed(int row) {
  if (onRowsChanged) onRowsChanged(row);
}
