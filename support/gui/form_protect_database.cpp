/*
 * Builds the dialog that asks twice for a new budget-file password and warns the user to keep it.
 * It hands the password back only when both entries match. btSetClick compares the two boxes and,
 * on a mismatch, shows a message and keeps the dialog open. AskNewDatabasePassword runs the dialog
 * and returns Password() after Set succeeds. An empty text in both boxes passes the check, and the
 * label says that removes the existing password.
 */
#include "support/gui/form_protect_database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/utils.h"

TfmSetDBPassword::TfmSetDBPassword(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSetDBPassword"));
  setWindowTitle(QStringLiteral("Set Password"));
  auto* laPassword = new QLabel(QStringLiteral("Please enter new password for your database (or leave empty to remove existing):"), this);
  laPassword->setWordWrap(true);
  edPassword = new QLineEdit(this);
  edPassword->setObjectName(QStringLiteral("edPassword"));
  // Typed characters are hidden in both boxes, so the match check is the only way a typo shows up.
  edPassword->setEchoMode(QLineEdit::Password);
  laPassword->setBuddy(edPassword);
  auto* laConfirm = new QLabel(QStringLiteral("Please confirm new password:"), this);
  edConfirm = new QLineEdit(this);
  edConfirm->setObjectName(QStringLiteral("edConfirm"));
  edConfirm->setEchoMode(QLineEdit::Password);
  laConfirm->setBuddy(edConfirm);
  auto* laWarning = new QLabel(QStringLiteral("Warning: Please have this password saved in a safe place!"), this);
  laWarning->setObjectName(QStringLiteral("laWarning"));
  laWarning->setWordWrap(true);
  QFont bold = laWarning->font();
  bold.setBold(true);
  laWarning->setFont(bold);
  // The text is turned red through the WindowText role, which is the palette colour a QLabel
  // paints its text with.
  QPalette red = laWarning->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  laWarning->setPalette(red);

  auto* btSet = new QPushButton(QStringLiteral("Set"), this);
  btSet->setObjectName(QStringLiteral("btSet"));
  // As the default button, Set receives Enter pressed in either box, which runs the match check.
  btSet->setDefault(true);
  auto* btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  connect(btSet, &QPushButton::clicked, this, &TfmSetDBPassword::btSetClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSet);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(laPassword);
  layout->addWidget(edPassword);
  layout->addWidget(laConfirm);
  layout->addWidget(edConfirm);
  layout->addWidget(laWarning);
  layout->addLayout(buttons);
  setMinimumWidth(400);
}

// Reads only the first box; once the dialog is accepted, the confirm box holds the same text.
QString TfmSetDBPassword::Password() const { return edPassword->text(); }

void TfmSetDBPassword::btSetClick() {
  // An exact comparison with no trimming, so a trailing space in one box counts as a mismatch.
  if (edPassword->text() != edConfirm->text()) {
    ShowMessage(QStringLiteral("Passwords in both text boxes should match."));
    return;
  }
  accept();
}

// The password is written only on Set; Cancel leaves the caller's string untouched, while an empty
// result is a valid answer.
bool AskNewDatabasePassword(QWidget* parent, QString* password) {
  TfmSetDBPassword dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  *password = dialog.Password();
  return true;
}
