// Undo and redo of the user's changes to transactions and categories.
//
// While a step is open, temporary triggers on the transactions table, the
// categories and the recurring items (whose next dates processing moves)
// copy every row an
// INSERT, UPDATE or DELETE touches into a journal in the connection's
// temporary database: the row before and the row after. So a
// step records whatever code path writes (the stores, an import, recurring
// processing, a bulk deletion), and a rolled-back write takes its journal
// rows with it. Undo writes the before rows back (same ids, so bank
// references and recurring links stay right) in one database transaction;
// redo writes the after rows. The running sums follow through their own
// triggers. Nothing is stored in the budget file.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace jet {
class Connection;
}

// How a step is named in the Edit menu, for one transaction and for several
// ("%1" is the count).
struct TUndoStepName {
  QString one;
  QString many;
};

// The steps of the user's commands.
inline const TUndoStepName kStepAdd{QStringLiteral("Add Transaction"), QStringLiteral("Add %1 Transactions")};
inline const TUndoStepName kStepEdit{QStringLiteral("Edit Transaction"), QStringLiteral("Edit %1 Transactions")};
inline const TUndoStepName kStepDelete{QStringLiteral("Delete Transaction"), QStringLiteral("Delete %1 Transactions")};
inline const TUndoStepName kStepCategory{QStringLiteral("Change Category"), QStringLiteral("Change Category of %1 Transactions")};
inline const TUndoStepName kStepApprove{QStringLiteral("Approve Recurring Transaction"), QStringLiteral("Approve %1 Recurring Transactions")};
inline const TUndoStepName kStepProcess{QStringLiteral("Process Recurring Item"), QStringLiteral("Process Recurring Item (%1 Transactions)")};
inline const TUndoStepName kStepImport{QStringLiteral("Import Transaction"), QStringLiteral("Import %1 Transactions")};
// A category step keeps its name however many transactions moved with it.
inline const TUndoStepName kStepAddCategory{QStringLiteral("Add Category"), {}};
inline const TUndoStepName kStepEditCategory{QStringLiteral("Edit Category"), {}};
inline const TUndoStepName kStepDeleteCategory{QStringLiteral("Delete Category"), {}};
inline const TUndoStepName kStepStarterCategories{QStringLiteral("Add Starter Categories"), {}};

class TUndoHistory {
 public:
  static constexpr int kMaxSteps = 100;

  explicit TUndoHistory(jet::Connection& connection) : connection_(connection) {}

  // Forgets every step, and with them the journal (closing, compacting,
  // restoring a budget file, or opening another).
  void Clear();

  // One user step: every change to transactions until the outermost step
  // ends. A step inside another joins it; the outer one's name counts.
  class Step {
   public:
    Step(TUndoHistory& history, TUndoStepName name);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    TUndoHistory& history_;
    TUndoStepName name_;
  };

  bool CanUndo() const { return undoCount_ > 0; }
  bool CanRedo() const { return undoCount_ < int(steps_.size()); }
  // The Edit menu's texts: "Undo Delete 3 Transactions", or "Undo" when there is nothing.
  QString UndoText() const;
  QString RedoText() const;

  // Takes the last step back, or does the last undone step again; each in
  // one database transaction. Returns the id of a transaction the step
  // wrote back (to show it), 0 when only deletions were made.
  int Undo();
  int Redo();

  // Told when the steps or their names change (the Edit menu follows).
  std::function<void()> OnChanged;
  // Told after a step was written back or again (the data module's category
  // cache reads the categories again).
  std::function<void()> OnWrittenBack;

 private:
  struct Recorded {
    int id = 0;  // the journal's step number
    QString name;
  };
  // A table whose rows the journal keeps, with its key and columns.
  struct Journaled {
    QString table;
    QString key;
    QStringList columns;
    QString Log() const { return QStringLiteral("tallyvane_undo_") + table; }
  };
  enum class Direction { Back, Forward };

  void Prepare();
  bool Prepared();
  void ForgetSteps();
  // Deletes the journal's rows of one step.
  void ForgetJournal(int step);
  void BeginStep();
  void EndStep(const TUndoStepName& name);
  void SetRecording(int step);
  int Count(const QString& sql);
  int Replay(int index, Direction direction);
  void Apply(int step, Direction direction);
  void ApplyRun(const Journaled& journaled, int step, int op, qint64 firstSeq, qint64 lastSeq, Direction direction);
  int ShownTid(int step, Direction direction);
  void DropSteps(int fromIndex);

  jet::Connection& connection_;
  QList<Journaled> journaled_;
  std::deque<Recorded> steps_;
  int undoCount_ = 0;  // steps_[0, undoCount_) can be undone, the rest redone
  int depth_ = 0;
  int recordingStep_ = 0;
  int nextStepId_ = 1;
};
