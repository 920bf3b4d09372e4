// Per-month, per-category sums of the transactions, kept for the
// period-bound questions: the category summaries, the charts' months and
// slices, the reports by group.
//
// Every such question covers whole calendar months, yet its statement reads
// every transaction of its window: a year of a million-transaction budget
// at every refresh of the Categories page. The connection keeps, in its
// temporary database, one row per month, category and kind of transaction
// (income or not, as "typeid<>2" tells) with the count and the sums of
// inflow, outflow and inflow-outflow, kept right by the machinery of
// reports/kept_sums.h. A question then reads a few hundred rows.
//
// Each question has two texts (TKeptQuery): its statement on the
// transactions table, which stays the definition of the answer, and the same
// question asked of the kept sums. The kept text runs only when its date
// parameters are all first days of months and the sums of the window are
// exact; otherwise the statement itself runs. Datasets get this through
// MakePeriodDataset; code that reads rows directly calls Statement.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "base/utils.h"
#include "reports/kept_sums.h"

namespace jet {
class Connection;
class Dataset;
}  // namespace jet

// The name of the kept table, for the kept texts: "temp.tallyvane_month_sums".
// Its columns: month (the first day of the month, a whole-day number), catid
// (as the transaction stores it), expense ("typeid<>2": 1, 0 or null),
// tcount, inflow, outflow and net (inflow-outflow of the rows that have both),
// the amounts in whole ten-thousandths.
extern const QString kKeptMonthSums;

// The month a transaction's date falls in, as the kept sums key it: the first
// day of the month of the date rounded down to its day. None for a value that
// is no date; such rows are in no month's window.
std::optional<TDateTime> KeptMonthOf(double tdate);

struct TKeptQuery {
  QString statement;  // on the transactions table: the definition
  QString kept;  // the same question on kKeptMonthSums
  QString windowStart;  // the parameters that bound the window
  QString windowEnd;
  QStringList monthParams;  // every date parameter: each must be a month's first day
};

class TPeriodSums {
 public:
  TPeriodSums();

  // The text to run for the question with these parameter values (names
  // without the colon): the kept text when it answers exactly, else the statement.
  QString Statement(jet::Connection& connection, const TKeptQuery& query, const QVariantMap& params);
  // Builds the sums now if they are not current (the first question would).
  void MakeCurrent(jet::Connection& connection);
  // The pass in another thread (reports/kept_sums.h).
  TKeptSums& Kept() { return kept_; }
  const TKeptSums& Kept() const { return kept_; }

 private:
  bool Exact(jet::Connection& connection, TDateTime from, TDateTime to);

  TKeptSums kept_;
};

// Makes the dataset answer its query through the kept sums.
void MakePeriodDataset(jet::Dataset& dataset, jet::Connection& connection, TPeriodSums& sums, const TKeptQuery& query);
