/*
 * Keeps a list of distinct earlier notes sorted by lower-cased key, each with its category and a
 * recency rank, and answers prefix questions from it. Load fills the list from the transactions
 * table, newest first. Learn queues notes stored later, and Propose first folds that queue in
 * through Insert, then binary-searches the prefix range and keeps the most recent matches.
 */
#include "store/notes_completion.h"

#include <sqlite3.h>

#include <QSet>
#include <algorithm>

#include "store/jet_engine.h"

namespace {
// Compares UTF-16 code units; the sort, lower_bound and the range walk all use this same order.
bool KeyLess(const QString& a, const QString& b) { return QStringView(a).compare(QStringView(b)) < 0; }
}  // namespace

// The last row entered with a note decides its place and its category: rows
// come newest first, and a note met again further on is older.
void TNotesCompletion::Load(jet::Connection& connection) {
  entries_.clear();
  QSet<QString> seen;
  std::vector<Entry> newestFirst;
  connection.ForEachRow(QStringLiteral("select notes, catid from transactions where notes<>'' order by tid desc"), {},
                        [&](sqlite3_stmt* s) {
                          const QString notes = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                                                  sqlite3_column_bytes(s, 0));
                          // seen compares exact text, so notes that differ only in case become
                          // separate entries with the same key.
                          if (notes.trimmed().isEmpty() || seen.contains(notes)) return;
                          seen.insert(notes);
                          newestFirst.push_back({Key(notes), notes, sqlite3_column_int(s, 1), 0});
                        });
  const qint64 count = qint64(newestFirst.size());
  // Three notes read newest first get recency 3, 2, 1, and nextRecency_ becomes 4, so any learned
  // note ranks above all loaded ones.
  for (qint64 i = 0; i < count; ++i) newestFirst[size_t(i)].recency = count - i;
  nextRecency_ = count + 1;
  entries_ = std::move(newestFirst);
  // stable_sort keeps the newest-first order among notes that share a key.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return KeyLess(a.key, b.key); });
  loaded_ = true;
}

std::vector<TNoteProposal> TNotesCompletion::Propose(jet::Connection& connection, const QString& typed) {
  if (typed.trimmed().isEmpty()) return {};
  if (!loaded_) Load(connection);
  for (const TNoteProposal& learned : learned_) Insert(learned);
  learned_.clear();
  const QString prefix = Key(typed);
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), prefix, [](const Entry& e, const QString& p) { return KeyLess(e.key, p); });
  // The most recent few of the range, kept in order while the range is walked.
  std::vector<const Entry*> best;
  auto moreRecent = [](const Entry* a, const Entry* b) { return a->recency > b->recency; };
  for (auto it = first; it != entries_.end() && it->key.startsWith(prefix); ++it) {
    // Once the list is full, an entry older than the oldest one kept cannot enter it.
    if (best.size() == kMaxProposals && it->recency < best.back()->recency) continue;
    // Only the exact typed text is left out; the same note typed in a different case is still
    // proposed.
    if (it->notes == typed) continue;
    // best stays sorted by falling recency, and pop_back drops the oldest entry once the cap is
    // passed.
    best.insert(std::upper_bound(best.begin(), best.end(), &*it, moreRecent), &*it);
    if (best.size() > kMaxProposals) best.pop_back();
  }
  std::vector<TNoteProposal> proposals;
  for (const Entry* entry : best) proposals.push_back({entry->notes, entry->catid});
  return proposals;
}

namespace {
constexpr size_t kMaxLearned = 64;
}  // namespace

void TNotesCompletion::Learn(const QString& notes, int catid) {
  if (!loaded_ || notes.trimmed().isEmpty()) return;
  // Past 64 queued notes, everything is forgotten, and the next Propose reads all notes from the
  // connection again.
  if (learned_.size() >= kMaxLearned) return Reset();
  learned_.push_back({notes, catid});
}

void TNotesCompletion::Insert(const TNoteProposal& learned) {
  const QString& notes = learned.notes;
  const int catid = learned.catid;
  const QString key = Key(notes);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const QString& k) { return KeyLess(e.key, k); });
  // The entries with the same key are scanned for the exact text. A match takes the new category
  // and the newest rank; otherwise the note is inserted at the lower_bound position, which keeps
  // the list sorted.
  for (auto same = it; same != entries_.end() && same->key == key; ++same) {
    if (same->notes == notes) {
      same->catid = catid;
      same->recency = nextRecency_++;
      return;
    }
  }
  entries_.insert(it, {key, notes, catid, nextRecency_++});
}
