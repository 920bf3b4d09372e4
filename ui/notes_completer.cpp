/*
 * Shows proposals from a caller's function in a popup under a plain text box while the user types;
 * a picked proposal replaces the box's text and is passed to a callback. textChanged drives
 * TextEdited, which refills the list model, and the completer's activated signal drives Choose.
 * choosing_ keeps Choose's own text change from asking for proposals again.
 */
#include "ui/notes_completer.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>

TNotesCompleter::TNotesCompleter(QPlainTextEdit* box, Proposer propose, Accepted accepted)
    : QObject(box), box_(box), propose_(std::move(propose)), accepted_(std::move(accepted)) {
  model_ = new QStringListModel(this);
  completer_ = new QCompleter(model_, this);
  completer_->setObjectName(QStringLiteral("notesCompleter"));
  // The proposals are chosen here; the completer only shows them.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setWidget(box_);
  connect(box_, &QPlainTextEdit::textChanged, this, &TNotesCompleter::TextEdited);
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, &TNotesCompleter::Choose);
}

// Only what the user types asks for proposals; a text put in by the program
// (a cleared box, a chosen proposal, an edited transaction's notes) does not.
void TNotesCompleter::TextEdited() {
  if (choosing_) return;
  // A text change while the box lacks focus closes the popup instead of filling it.
  if (!box_->hasFocus()) {
    completer_->popup()->hide();
    return;
  }
  shown_ = propose_(box_->toPlainText());
  QStringList texts;
  for (const TNoteProposal& proposal : shown_) texts << proposal.notes;
  model_->setStringList(texts);
  if (texts.isEmpty()) {
    completer_->popup()->hide();
    return;
  }
  QRect under = box_->cursorRect();
  // The popup is as wide as the box, or wider when the longest proposal plus a scroll bar needs
  // more room, and it starts at the box's left edge.
  under.setWidth(std::max(box_->width(), completer_->popup()->sizeHintForColumn(0) + completer_->popup()->verticalScrollBar()->sizeHint().width()));
  under.moveLeft(0);
  completer_->complete(under);
}

void TNotesCompleter::Choose(const QString& notes) {
  const auto chosen = std::find_if(shown_.begin(), shown_.end(), [&](const TNoteProposal& p) { return p.notes == notes; });
  choosing_ = true;
  box_->setPlainText(notes);
  QTextCursor cursor = box_->textCursor();
  cursor.movePosition(QTextCursor::End);
  box_->setTextCursor(cursor);
  choosing_ = false;
  completer_->popup()->hide();
  if (chosen != shown_.end() && accepted_) accepted_(*chosen);
}
