// The running total without a scan of the whole file.
//
// The running total is "SELECT sum(inflow-outflow) AS amount FROM transactions
// where tdate < X": at a million transactions that reads the whole file, and
// the side panel needs it at every refresh. So the connection keeps the net
// amount of every date in a table of its temporary database, filled by one
// scan at the first question and from then on kept right by temporary
// triggers on the transactions table. The answer for any X is then a sum over
// a few thousand dates.
//
// Why triggers: every write that reaches the file through this connection
// keeps the sums right, whichever code path makes it (the stores, the import,
// bulk deletion, a plain Execute), and a rolled-back write rolls the sums back
// with it. What the triggers cannot see is checked at every question:
// - another connection (another process) committed to the file: PRAGMA data_version moved;
// - the table was rebuilt (ALTER COLUMN drops its triggers): the triggers are gone;
// - the connection was closed and opened again: the temporary table is gone.
// In each case the sums are built anew. Nothing is stored in the budget file.
// Amounts a file may hold but no entry accepts (beyond the range in which
// ten-thousandths stay exact, or summing beyond 64 bits) are not kept: a
// question that takes their dates runs the statement on the file instead.
#pragma once

#include <QtGlobal>

#include "base/utils.h"
#include "reports/kept_sums.h"

namespace jet {
class Connection;
}

class TRunningSums {
 public:
  TRunningSums();

  // sum(inflow-outflow) of the transactions dated before the date; 0 when none.
  // Never overflows: see the note above. Waits for a background pass.
  double SumBefore(jet::Connection& connection, TDateTime date);
  // The pass in another thread (reports/kept_sums.h).
  TKeptSums& Kept() { return kept_; }
  const TKeptSums& Kept() const { return kept_; }

 private:
  TKeptSums kept_;
};
