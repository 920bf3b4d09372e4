// The dialog that asks for a new password of the budget file (empty removes it).
#pragma once

#include <QDialog>

class QLineEdit;

class TfmSetDBPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TfmSetDBPassword(QWidget* parent = nullptr);
  QString Password() const;
  // "Set": closes only when both boxes hold the same text.
  void btSetClick();

  QLineEdit* edPassword;
  QLineEdit* edConfirm;
};

// Shows the dialog; true with the new password (possibly empty) on "Set".
bool AskNewDatabasePassword(QWidget* parent, QString* password);
