#include "import/possible_duplicates.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "store/business_model.h"
#include "store/jet_engine.h"
#include "store/jet_read_transaction.h"

namespace {

// Direction and amount in one number: money in above zero, money out below,
// in units of the file's four decimals, so equal amounts compare exactly.
qint64 AmountKey(double inflow, double outflow) { return std::llround((inflow - outflow) * 10000.0); }
int DayOf(TDateTime date) { return int(std::floor(date)); }

struct Candidate {
  int day = 0;
  int tid = 0;
  bool claimed = false;
  TStoredTransaction stored;
};
using CandidatesByAmount = QHash<qint64, std::vector<Candidate>>;

// The stored transactions of the lines' date span that share an amount with a
// line, each list in date order. Their notes are read later, only for the
// ones that answer a line: the range holds many more, and without the notes
// the engine answers from an index that holds every other column asked.
CandidatesByAmount ReadCandidates(jet::Connection& connection, const QSet<qint64>& amounts, const QSet<int>& claimed,
                                  int firstDay, int lastDay) {
  CandidatesByAmount candidates;
  connection.ForEachRow(
      QStringLiteral("SELECT tid, tdate, inflow, outflow FROM transactions WHERE tdate >= :from_date AND tdate < :to_date"),
      {{QStringLiteral("from_date"), double(firstDay - kDuplicateDayDistance)},
       {QStringLiteral("to_date"), double(lastDay + kDuplicateDayDistance + 1)}},
      [&](sqlite3_stmt* row) {
        const double inflow = sqlite3_column_double(row, 2);
        const double outflow = sqlite3_column_double(row, 3);
        const qint64 key = AmountKey(inflow, outflow);
        if (key == 0 || !amounts.contains(key)) return;
        Candidate candidate;
        candidate.tid = sqlite3_column_int(row, 0);
        if (claimed.contains(candidate.tid)) return;
        candidate.stored = {candidate.tid, sqlite3_column_double(row, 1), inflow, outflow, QString()};
        candidate.day = DayOf(candidate.stored.tdate);
        candidates[key].push_back(std::move(candidate));
      });
  for (std::vector<Candidate>& list : candidates)
    std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
      return a.day != b.day ? a.day < b.day : a.tid < b.tid;
    });
  return candidates;
}

void ReadNotes(jet::Connection& connection, std::vector<std::optional<TStoredTransaction>>& matches) {
  jet::ReadTransaction batch(connection);
  for (std::optional<TStoredTransaction>& match : matches) {
    if (!match) continue;
    connection.ForEachRow(QStringLiteral("SELECT notes FROM transactions WHERE tid=:tid"), {{QStringLiteral("tid"), match->tid}},
                          [&match](sqlite3_stmt* row) { match->notes = jet::Connection::ColumnValue(row, 0).toString(); });
  }
}

// The unclaimed candidate nearest to the day within the distance (the
// earlier one on a tie), or null.
Candidate* NearestUnclaimed(std::vector<Candidate>& list, int day) {
  auto it = std::lower_bound(list.begin(), list.end(), day - kDuplicateDayDistance,
                             [](const Candidate& c, int d) { return c.day < d; });
  Candidate* best = nullptr;
  for (; it != list.end() && it->day <= day + kDuplicateDayDistance; ++it) {
    if (it->claimed) continue;
    if (!best || std::abs(it->day - day) < std::abs(best->day - day)) best = &*it;
  }
  return best;
}

}  // namespace

std::vector<std::optional<TStoredTransaction>> FindPossibleDuplicates(jet::Connection& connection,
                                                                      const std::vector<const TTransaction*>& lines,
                                                                      const QSet<int>& claimed) {
  std::vector<std::optional<TStoredTransaction>> result(lines.size());
  QSet<qint64> amounts;
  int firstDay = 0;
  int lastDay = 0;
  for (const TTransaction* line : lines) {
    const qint64 key = AmountKey(line->inflow, line->outflow);
    if (key == 0) continue;
    const int day = DayOf(line->tdate);
    if (amounts.isEmpty() || day < firstDay) firstDay = day;
    if (amounts.isEmpty() || day > lastDay) lastDay = day;
    amounts.insert(key);
  }
  if (amounts.isEmpty()) return result;
  CandidatesByAmount candidates = ReadCandidates(connection, amounts, claimed, firstDay, lastDay);
  for (size_t i = 0; i < lines.size(); ++i) {
    const qint64 key = AmountKey(lines[i]->inflow, lines[i]->outflow);
    auto list = candidates.find(key);
    if (key == 0 || list == candidates.end()) continue;
    if (Candidate* match = NearestUnclaimed(*list, DayOf(lines[i]->tdate))) {
      match->claimed = true;
      result[i] = match->stored;
    }
  }
  ReadNotes(connection, result);
  return result;
}
