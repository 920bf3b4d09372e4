// A helper index for the month's totals.
//
// The month's daily totals read the date, category and amounts of every
// transaction of the month; the kept period sums (reports/period_sums.h)
// read those and the transaction's type of every transaction, once. Through
// the declared index on tdate each of those rows costs a lookup in the table, and where the file was not written in date
// order those lookups land all over it (tens of milliseconds at a million
// transactions, more with a key). An index that carries the five columns
// answers the query from one contiguous stretch of itself.
//
// It lives in the file but is no part of the declared schema: its name starts
// with jet::kHelperIndexPrefix, so the schema reader leaves it out and
// reconciliation never sees it. It is made before the first pass of the kept
// sums over a file that lacks it (one pass over the table, once per file), in
// the pass's own thread where the window starts it; a file with the
// four-column index of earlier versions gets the five-column one instead.
#pragma once

namespace jet {
class Connection;
}

#include <QString>
#include <functional>

struct sqlite3_stmt;

// Makes the index when the file lacks it. A file that cannot take it (a full
// disk, say) is read without it: the totals are the same, only slower.
void EnsureTotalsIndex(jet::Connection& connection);
// Makes both helper indexes (this one and the category dates' below) where
// the file lacks them, each in a write of its own; true when it wrote. The
// kept sums' passes make them first, in their own thread where they run.
bool EnsureHelperIndexes(jet::Connection& connection);

// Reads the given columns of every transaction whose date is a number, in
// date order through the helper index, a stretch of dates at a time. On a
// connection outside a transaction each stretch is a read of its own, so a
// writer on another connection waits for one stretch at most, never for the
// whole pass. False when another connection wrote to the file between two
// stretches (what was read is then no one moment's file); the reading stops
// there. Without the helper index the table is read in one go, in stored order.
bool ForEachDatedTransaction(jet::Connection& connection, const QString& columns,
                             const std::function<void(sqlite3_stmt*)>& row);

// The transactions of one category in a month (quTransCat) through the
// declared index on catid cost a lookup for every transaction the category
// ever had; this helper index on (catid, tdate) reads only the month's. Made
// at the first category summary of a file that lacks it, once per file.
void EnsureCategoryDatesIndex(jet::Connection& connection);
