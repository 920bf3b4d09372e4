/*
 * Builds a modal prompt with one masked line edit for the database password. AskDatabasePassword
 * runs it with exec and reads the edit's text only after an accept, so a cancelled prompt leaves
 * the caller's string untouched.
 */
#include "store/gui/form_db_password.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmDBPassword::TfmDBPassword(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmDBPassword"));
  setWindowTitle(QStringLiteral("Database is protected"));
  auto* label = new QLabel(QStringLiteral("Please enter the password for your database:"), this);
  edPassword_ = new QLineEdit(this);
  edPassword_->setObjectName(QStringLiteral("edPassword"));
  edPassword_->setEchoMode(QLineEdit::Password);
  label->setBuddy(edPassword_);
  auto* btOk = new QPushButton(QStringLiteral("Ok"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  // As the default button, Ok is pressed when the user hits Enter in the password field, so typing
  // the password and pressing Enter accepts the dialog.
  btOk->setDefault(true);
  auto* btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btOk);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edPassword_);
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

QString TfmDBPassword::Password() const { return edPassword_->text(); }

bool AskDatabasePassword(QWidget* parent, QString* password) {
  TfmDBPassword dialog(parent);
  // Cancel, Escape and closing the window all end in Rejected. In each case the function returns
  // false before writing to password.
  if (dialog.exec() != QDialog::Accepted) return false;
  *password = dialog.Password();
  return true;
}
