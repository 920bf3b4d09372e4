// Proposals of earlier notes under a notes box while the user types: the
// box's text is the typed prefix; choosing a proposal puts it into the box
// and tells its category.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "store/notes_completion.h"

class QCompleter;
class QPlainTextEdit;
class QStringListModel;

class TNotesCompleter : public QObject {
  Q_OBJECT
 public:
  using Proposer = std::function<std::vector<TNoteProposal>(const QString& typed)>;
  using Accepted = std::function<void(const TNoteProposal& proposal)>;

  TNotesCompleter(QPlainTextEdit* box, Proposer propose, Accepted accepted);
  QCompleter* Completer() const { return completer_; }

 private:
  void TextEdited();
  void Choose(const QString& notes);

  QPlainTextEdit* box_;
  Proposer propose_;
  Accepted accepted_;
  QCompleter* completer_;
  QStringListModel* model_;
  std::vector<TNoteProposal> shown_;
  bool choosing_ = false;
};
