/*
 * Combines a line edit with a "..." button. Focus goes to the edit, and the button runs Browse,
 * which asks through Request and writes the chosen name back into the edit.
 */
#include "ui/file_box.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFileBox::TFileBox(QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  browse_ = new QToolButton(this);
  browse_->setText(QStringLiteral("..."));
  browse_->setToolTip(QStringLiteral("Browse"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  layout->addWidget(browse_);
  setFocusProxy(edit_);
  connect(browse_, &QToolButton::clicked, this, &TFileBox::Browse);
}

QString TFileBox::Text() const { return edit_->text(); }
void TFileBox::SetText(const QString& text) { edit_->setText(text); }

void TFileBox::Browse() {
  FileDialogRequest request = Request;
  // A typed name replaces Request's file name only in this copy, so the dialog starts from it
  // while Request stays as it was.
  if (!edit_->text().isEmpty()) request.fileName = edit_->text();
  const QString chosen = AskFileName(request);
  // An empty answer leaves the text as it was and emits nothing.
  if (chosen.isEmpty()) return;
  edit_->setText(chosen);
  Q_EMIT Chosen(chosen);
}
