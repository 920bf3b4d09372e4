// Earlier notes of the budget as proposals while a note is typed: those that
// begin with the typed text (case-insensitive), the most recently entered first,
// each with the category it was last used with.
//
// The notes are read once, at the first question, into a list sorted by their
// lower-cased text, so a keystroke is a binary search and a pick of the most
// recent of the notes in range. Notes stored later through the data module
// are learned as they are stored.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace jet {
class Connection;
}

struct TNoteProposal {
  QString notes;
  int catid = 0;
};

class TNotesCompletion {
 public:
  static constexpr int kMaxProposals = 10;

  // Forgets the notes (another budget file); they are read again when asked.
  void Reset() {
    loaded_ = false;
    entries_.clear();
    learned_.clear();
  }
  // At most kMaxProposals earlier notes that begin with the typed text, most recent first.
  std::vector<TNoteProposal> Propose(jet::Connection& connection, const QString& typed);
  // A note just stored with its category is the most recent one. Learned
  // notes wait until the next question; a large batch (an import) makes the
  // notes be read again instead.
  void Learn(const QString& notes, int catid);

 private:
  struct Entry {
    QString key;  // lower-cased
    QString notes;
    int catid = 0;
    qint64 recency = 0;  // larger is more recent
  };
  void Load(jet::Connection& connection);
  void Insert(const TNoteProposal& learned);
  static QString Key(const QString& notes) { return notes.toLower(); }

  bool loaded_ = false;
  std::vector<Entry> entries_;  // by key
  std::vector<TNoteProposal> learned_;  // oldest first
  qint64 nextRecency_ = 0;
};
