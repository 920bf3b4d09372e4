/*
 * Keeps the undo journal in the connection's temporary database and drives undo and redo from it.
 * Prepare makes a one-row state table holding the step being recorded. For each journaled table it
 * also makes a log table and three triggers, which copy rows into the log whenever that step is
 * above 0. A Step object brackets the writes: BeginStep sets the step number, and EndStep resets
 * it to 0 and keeps the step only when some table journaled rows under it. Undo and Redo replay
 * one step's log rows through Apply and ApplyRun in one database transaction.
 */
#include "store/undo_history.h"

#include <sqlite3.h>

#include <QList>

#include "store/jet_engine.h"

namespace {

const QString kState = QStringLiteral("tallyvane_undo_state");
// Written by the triggers into each log row's op column, and read back by Apply, ApplyRun and
// ShownTid.
enum : int { opInsert = 1, opUpdate = 2, opDelete = 3 };

// The step being recorded; 0 while nothing is recorded.
QString RecordingStep() { return QStringLiteral("(SELECT step FROM temp.%1)").arg(kState); }

// For example, columns tid and notes with prefix "o_" give "o_tid, o_notes". This builds both the
// log's column names and the old. and new. references in the triggers.
QString Prefixed(const QStringList& columns, const QString& prefix) {
  QStringList out;
  for (const QString& column : columns) out << prefix + column;
  return out.join(QStringLiteral(", "));
}

}  // namespace

// ------------------------------------------------------------ the journal

bool TUndoHistory::Prepared() {
  // With no journaled tables this reports false, so the next step prepares again.
  if (journaled_.isEmpty()) return false;
  QStringList names{QStringLiteral("'%1'").arg(kState)};
  for (const Journaled& j : journaled_)
    for (const QString& suffix : {QString(), QStringLiteral("_i"), QStringLiteral("_u"), QStringLiteral("_d")})
      names << QStringLiteral("'%1%2'").arg(j.Log(), suffix);
  // Every expected object must exist; with three journaled tables that is 1 + 3 × 4 = 13 names.
  return Count(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name IN (%1)").arg(names.join(QLatin1Char(',')))) ==
         names.size();
}

// The triggers name the columns: a table rebuilt with other columns (or a
// new connection) is prepared anew, and the steps recorded before are gone.
void TUndoHistory::Prepare() {
  // The steps kept so far refer to log tables about to be dropped, so they are forgotten first.
  ForgetSteps();
  journaled_.clear();
  for (const auto& [table, key] : {std::pair{QStringLiteral("transactions"), QStringLiteral("tid")},
                                   std::pair{QStringLiteral("schedule"), QStringLiteral("atid")},
                                   std::pair{QStringLiteral("categories"), QStringLiteral("catid")}}) {
    Journaled j{table, key, {}};
    connection_.ForEachRow(QStringLiteral("PRAGMA main.table_info(%1)").arg(table), {}, [&](sqlite3_stmt* s) {
      j.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    });
    if (!j.columns.isEmpty()) journaled_ << j;
  }
  // The state table is recreated holding step 0, so no trigger fires until BeginStep sets a step.
  connection_.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + kState);
  connection_.Execute(QStringLiteral("CREATE TEMP TABLE %1 (step INTEGER NOT NULL)").arg(kState));
  connection_.Execute(QStringLiteral("INSERT INTO temp.%1 (step) VALUES (0)").arg(kState));
  for (const Journaled& j : journaled_) {
    const QString log = j.Log();
    const QString oldImage = Prefixed(j.columns, QStringLiteral("o_")), newImage = Prefixed(j.columns, QStringLiteral("n_"));
    for (const QString& suffix : {QStringLiteral("_i"), QStringLiteral("_u"), QStringLiteral("_d")})
      connection_.Execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + log + suffix);
    connection_.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + log);
    // seq grows with every journaled change and orders the replay. The o_ columns hold the row
    // before and the n_ columns the row after; an insert fills only n_, and a delete only o_.
    connection_.Execute(QStringLiteral("CREATE TEMP TABLE %1 (seq INTEGER PRIMARY KEY, step INTEGER NOT NULL, op INTEGER NOT NULL, "
                                       "rowkey INTEGER, %2, %3)")
                            .arg(log, oldImage, newImage));
    // Serves the per-step queries of ForgetJournal, EndStep, Apply and ShownTid.
    connection_.Execute(QStringLiteral("CREATE INDEX temp.%1_step ON %1 (step, seq)").arg(log));
    auto trigger = [&](const QString& suffix, const QString& event, int op, const QString& keyOf, const QString& images,
                       const QString& values) {
      // The WHEN clause reads the state table, so writes made outside a step leave no journal.
      connection_.Execute(QStringLiteral("CREATE TEMP TRIGGER %1%2 AFTER %3 ON main.%4 WHEN %5 > 0 BEGIN "
                                         "INSERT INTO %1 (step, op, rowkey, %6) VALUES (%5, %7, %8, %9); END")
                              .arg(log, suffix, event, j.table, RecordingStep(), images, QString::number(op), keyOf, values));
    };
    const QString oldValues = Prefixed(j.columns, QStringLiteral("old.")), newValues = Prefixed(j.columns, QStringLiteral("new."));
    // An insert is keyed by its new id, and updates and deletes by the old one.
    trigger(QStringLiteral("_i"), QStringLiteral("INSERT"), opInsert, QStringLiteral("new.") + j.key, newImage, newValues);
    trigger(QStringLiteral("_u"), QStringLiteral("UPDATE"), opUpdate, QStringLiteral("old.") + j.key, oldImage + QStringLiteral(", ") + newImage,
            oldValues + QStringLiteral(", ") + newValues);
    trigger(QStringLiteral("_d"), QStringLiteral("DELETE"), opDelete, QStringLiteral("old.") + j.key, oldImage, oldValues);
  }
}

// Only the in-memory list is cleared; the log rows stay until Clear, Prepare or ForgetJournal
// removes them.
void TUndoHistory::ForgetSteps() {
  steps_.clear();
  undoCount_ = 0;
}

void TUndoHistory::ForgetJournal(int step) {
  for (const Journaled& j : journaled_) connection_.Execute(QStringLiteral("DELETE FROM temp.%1 WHERE step=%2").arg(j.Log()).arg(step));
}

// OnChanged is told even when there is no connection or journal to empty. Because depth_ is reset,
// a Step still open then ends without keeping anything.
void TUndoHistory::Clear() {
  ForgetSteps();
  depth_ = 0;
  if (OnChanged) OnChanged();
  if (!connection_.Connected() || !Prepared()) return;
  for (const Journaled& j : journaled_) connection_.Execute(QStringLiteral("DELETE FROM temp.") + j.Log());
  SetRecording(0);
}

void TUndoHistory::SetRecording(int step) {
  connection_.Execute(QStringLiteral("UPDATE temp.%1 SET step=%2").arg(kState).arg(step));
}

// Returns the first column of the last row the query yields, or 0 when it yields none; ShownTid
// uses it to read a rowkey.
int TUndoHistory::Count(const QString& sql) {
  int value = 0;
  connection_.ForEachRow(sql, {}, [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 0); });
  return value;
}

// ------------------------------------------------------------ steps

TUndoHistory::Step::Step(TUndoHistory& history, TUndoStepName name) : history_(history), name_(std::move(name)) { history_.BeginStep(); }

// A destructor must not throw, so a failure in EndStep is caught here.
TUndoHistory::Step::~Step() {
  try {
    history_.EndStep(name_);
  } catch (...) {
    // A journal that cannot be written to no longer matches the file.
    history_.ForgetSteps();
  }
}

// Nothing is counted until recording has begun: a step that cannot begin
// leaves the history as it was.
void TUndoHistory::BeginStep() {
  // Nested steps, and steps without a connection, only count depth. Their EndStep then finds depth
  // left or recordingStep_ at 0 and ends nothing early. Prepare may run here, dropping the steps
  // kept so far.
  if (depth_ > 0 || !connection_.Connected()) {
    ++depth_;
    return;
  }
  if (!Prepared()) Prepare();
  // Step numbers only grow within this history, so each step's log rows are told apart by number.
  const int step = nextStepId_++;
  SetRecording(step);
  recordingStep_ = step;
  depth_ = 1;
}

// The step is named by the transactions it touched; one that changed
// nothing is no step. A new step takes the steps undone before it away.
void TUndoHistory::EndStep(const TUndoStepName& name) {
  // Only the outermost end does the work; an inner end just lowers depth_.
  if (depth_ == 0 || --depth_ > 0 || recordingStep_ == 0) return;
  const int step = recordingStep_;
  recordingStep_ = 0;
  if (!connection_.Connected()) return;
  // Recording stops first, so writes made after this point are not filed under the step.
  SetRecording(0);
  int touched = 0, rows = 0;
  for (const Journaled& j : journaled_) {
    // Distinct keys count rows, not changes: a transaction inserted and then edited in one step
    // counts once. touched counts transactions alone, so deleting 3 gives "Delete 3 Transactions",
    // while a category step with an empty many keeps its one name.
    const int count = Count(QStringLiteral("SELECT count(DISTINCT rowkey) FROM temp.%1 WHERE step=%2").arg(j.Log()).arg(step));
    rows += count;
    if (j.table == QLatin1String("transactions")) touched = count;
  }
  if (rows == 0) return;
  // Every step undone before is dropped, along with its journal rows.
  DropSteps(undoCount_);
  steps_.push_back({step, touched <= 1 || name.many.isEmpty() ? name.one : name.many.arg(touched)});
  ++undoCount_;
  // After the push, undoCount_ equals the size, so the oldest step beyond kMaxSteps (100) is
  // always on the undo side and undoCount_ drops with it.
  while (int(steps_.size()) > kMaxSteps) {
    ForgetJournal(steps_.front().id);
    steps_.pop_front();
    --undoCount_;
  }
  if (OnChanged) OnChanged();
}

// Pops from the back, deleting each step's log rows as it leaves the list.
void TUndoHistory::DropSteps(int fromIndex) {
  while (int(steps_.size()) > fromIndex) {
    ForgetJournal(steps_.back().id);
    steps_.pop_back();
  }
}

QString TUndoHistory::UndoText() const {
  // The step at undoCount_ - 1 is the last one done; RedoText reads undoCount_, the first one
  // undone.
  return CanUndo() ? QStringLiteral("Undo ") + steps_[size_t(undoCount_ - 1)].name : QStringLiteral("Undo");
}

QString TUndoHistory::RedoText() const { return CanRedo() ? QStringLiteral("Redo ") + steps_[size_t(undoCount_)].name : QStringLiteral("Redo"); }

// ------------------------------------------------------------ undo and redo

int TUndoHistory::Undo() {
  // Refused while a step is open, since the triggers would journal the write-back into that step.
  if (!CanUndo() || depth_ > 0) return 0;
  return Replay(undoCount_ - 1, Direction::Back);
}

int TUndoHistory::Redo() {
  if (!CanRedo() || depth_ > 0) return 0;
  return Replay(undoCount_, Direction::Forward);
}

// The step at index is written back (it is then the first to redo) or again
// (then the last to undo).
int TUndoHistory::Replay(int index, Direction direction) {
  // undoCount_ moves only after Apply returns; if Apply throws, the history keeps its place and
  // OnWrittenBack is not told.
  const int step = steps_[size_t(index)].id;
  Apply(step, direction);
  if (OnWrittenBack) OnWrittenBack();
  undoCount_ = direction == Direction::Back ? index : index + 1;
  if (OnChanged) OnChanged();
  return ShownTid(step, direction);
}

// The journal's rows of a step fall into runs of one kind of change; a run
// is written back with one statement, the runs in reverse order for undo.
void TUndoHistory::Apply(int step, Direction direction) {
  if (!Prepared()) throw jet::EngineError(QStringLiteral("The history of changes was lost."));
  // The guard is committed only after every run of every table is written, so a failure part way
  // commits none of them.
  const jet::LargeWriteCache cache(connection_);
  jet::TransactionGuard guard(connection_);
  for (const Journaled& j : journaled_) {
    struct Run {
      int op;
      qint64 first, last;
    };
    QList<Run> runs;
    // Consecutive log rows with the same op merge into one run by seq range. For example, insert,
    // insert, update, insert at seq 4 to 7 give runs 4–5 insert, 6 update and 7 insert.
    connection_.ForEachRow(QStringLiteral("SELECT seq, op FROM temp.%1 WHERE step=%2 ORDER BY seq").arg(j.Log()).arg(step), {},
                           [&](sqlite3_stmt* s) {
                             const qint64 seq = sqlite3_column_int64(s, 0);
                             const int op = sqlite3_column_int(s, 1);
                             if (!runs.isEmpty() && runs.last().op == op) runs.last().last = seq;
                             else runs.append({op, seq, seq});
                           });
    // Undo replays runs last to first, so each write meets the rows as the later changes left
    // them.
    if (direction == Direction::Back)
      for (auto run = runs.crbegin(); run != runs.crend(); ++run) ApplyRun(j, step, run->op, run->first, run->last, direction);
    else
      for (const Run& run : runs) ApplyRun(j, step, run.op, run.first, run.last, direction);
  }
  guard.Commit();
}

// Undoing an insert deletes the row, undoing a delete inserts the row as it
// was (its id too), undoing updates writes back each row's image from before
// the run's first update; redo the other way round with the images after.
void TUndoHistory::ApplyRun(const Journaled& j, int step, int op, qint64 firstSeq, qint64 lastSeq, Direction direction) {
  // A run is addressed by its seq range within the step.
  const QString inRun = QStringLiteral("step=%1 AND seq BETWEEN %2 AND %3").arg(step).arg(firstSeq).arg(lastSeq);
  const bool back = direction == Direction::Back;
  const QString image = back ? QStringLiteral("o_") : QStringLiteral("n_");
  const QString columns = j.columns.join(QStringLiteral(", "));
  if ((op == opInsert && back) || (op == opDelete && !back)) {
    connection_.Execute(QStringLiteral("DELETE FROM main.%1 WHERE %2 IN (SELECT rowkey FROM temp.%3 WHERE %4)").arg(j.table, j.key, j.Log(), inRun));
  } else if (op == opInsert || op == opDelete) {
    connection_.Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM temp.%4 WHERE %5 ORDER BY seq")
                            .arg(j.table, columns, Prefixed(j.columns, image), j.Log(), inRun));
  } else {
    // The key is left out of SET because rows are found by it. For example, a row updated at seq
    // 10 and 12 takes o_ from seq 10 on undo (ASC) and n_ from seq 12 on redo (DESC).
    QStringList others = j.columns;
    others.removeAll(j.key);
    connection_.Execute(QStringLiteral("UPDATE main.%1 SET (%2) = (SELECT %3 FROM temp.%4 l WHERE l.%5 AND l.rowkey=main.%1.%6 "
                                       "ORDER BY l.seq %7 LIMIT 1) WHERE %6 IN (SELECT rowkey FROM temp.%4 WHERE %5)")
                            .arg(j.table, others.join(QStringLiteral(", ")), Prefixed(others, image), j.Log(), inRun, j.key,
                                 back ? QStringLiteral("ASC") : QStringLiteral("DESC")));
  }
}

// The last transaction the step wrote back (or wrote again); 0 when it only removed rows.
int TUndoHistory::ShownTid(int step, Direction direction) {
  // Undo shows rows written back by update or reinserted from a delete, and redo shows rows
  // inserted or updated. The log's name is written out here and must match Log() for the
  // transactions table.
  const QString ops = direction == Direction::Back ? QStringLiteral("%1,%2").arg(opUpdate).arg(opDelete)
                                                   : QStringLiteral("%1,%2").arg(opInsert).arg(opUpdate);
  return Count(QStringLiteral("SELECT rowkey FROM temp.tallyvane_undo_transactions WHERE step=%1 AND op IN (%2) ORDER BY seq DESC LIMIT 1")
                   .arg(step)
                   .arg(ops));
}
