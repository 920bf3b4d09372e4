// Statement lines that may already be in the budget although no bank
// reference says so (a QIF file carries none, a bank's OFX and QIF of the
// same account share none): a stored transaction of the same direction and
// amount dated at most three days away. Each stored transaction answers at
// most one line, the earliest line of the statement that can claim it, so two
// equal coffees on one day against one stored coffee leave the second line new.
#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "base/utils.h"

class TTransaction;
namespace jet {
class Connection;
}

// The stored transaction a line may repeat, as its tip names it.
struct TStoredTransaction {
  int tid = 0;
  TDateTime tdate = 0;
  double inflow = 0;
  double outflow = 0;
  QString notes;
};

inline constexpr int kDuplicateDayDistance = 3;

// For each line, in the order given (the statement's order), the stored
// transaction it may repeat, or none. Lines without an amount are never
// matched: their amount could not be read. `claimed` are the stored
// transactions other lines of the statement answer already (by their
// reference). One range query over the lines' dates, widened by the
// distance, then matching in memory.
std::vector<std::optional<TStoredTransaction>> FindPossibleDuplicates(jet::Connection& connection,
                                                                      const std::vector<const TTransaction*>& lines,
                                                                      const QSet<int>& claimed);
