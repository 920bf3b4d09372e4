// The review list of an import, without its window: one row per statement
// line, each owning its record and carrying a tick. Ticked rows are the ones
// stored. Rows are kept in the order of their account text; lines with the
// same account keep the order the statement gave them.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "import/possible_duplicates.h"
#include "store/business_model.h"

class Tdm;

class TImportReview {
 public:
  explicit TImportReview(Tdm& dm);

  // Called with a row whose record or tick changed, and with -1 when rows go
  // or all change. Lines added by a load are not announced one by one: the
  // list is shown once the load ends.
  std::function<void(int row)> onRowsChanged;
  // Whether setting a row's category teaches a pattern (the "Learn" box).
  bool learn = true;

  void Clear();
  // A reader's line: ticked unless its reference is already in the budget,
  // or it is a credit card payment (those come in unticked but count as new).
  // References are looked up in batches, at the latest when the rows are read.
  void AddStatementLine(std::unique_ptr<TTransaction> line);

  int Count() const { return int(rows_.size()); }
  TTransaction& Line(int row);
  bool Checked(int row);
  void SetChecked(int row, bool checked);

  // Once the whole statement is in: new lines that repeat a stored
  // transaction of the same amount a few days away are unticked and marked
  // as possible duplicates (the user may still tick them).
  void MarkPossibleDuplicates();
  // The stored transaction a possible duplicate repeats, else null.
  const TStoredTransaction* PossibleDuplicateOf(int row);

  // Proposes a category from the learned patterns for every row without one,
  // and derives the kind of every such row from its category and amount.
  void ProposeCategories();
  // The user's category for a row: ticks it, learns from it and proposes
  // for the others.
  void SetLineCategory(int row, int catid);
  // After the user edited a row's record: learn from it and propose again.
  void LineEdited(int row);
  // "Select All": rows that are new get the state; rows already imported and
  // possible duplicates keep theirs.
  void SelectAll(bool checked);

  // Stores every ticked row, in list order, as one change: a failure stores
  // none of them. Returns the tid of the last one, 0 when none was stored.
  // A row that came in as new but whose reference is in the file by the time
  // of the commit (another import stored it meanwhile) is skipped there: it
  // is unticked and marked already imported. Rows ticked by hand although
  // already imported are stored.
  int CommitCheckedLines();
  // The rows the last commit skipped that way.
  int SkippedAtCommit() const { return skippedAtCommit_; }

  static constexpr int kAlreadyImported = 1;
  static constexpr int kNewLine = 2;
  static constexpr int kPossibleDuplicate = 3;

 private:
  // Lines whose references are looked up together.
  static constexpr size_t kLookupBatch = 500;
  struct Row {
    std::unique_ptr<TTransaction> record;
    bool checked = false;
    int arrival = 0;  // position in the statement
    int storedTid = 0;  // the transaction stored with the line's reference
    std::optional<TStoredTransaction> duplicateOf;
  };
  void LookUpReferences();
  // Looks up the lines not looked up yet, then sorts the rows when needed.
  void EnsureSorted();
  void LearnFromRow(int row);
  void Changed(int row);
  int StoredMeanwhile(const TTransaction& line);

  Tdm& dm_;
  std::vector<Row> rows_;
  bool sorted_ = true;
  size_t lookedUp_ = 0;  // rows whose reference has been looked up
  bool referenceIndexReady_ = false;
  int skippedAtCommit_ = 0;
};
