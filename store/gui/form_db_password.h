// The password prompt for a protected budget file.
#pragma once

#include <QDialog>

class QLineEdit;

class TfmDBPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TfmDBPassword(QWidget* parent = nullptr);
  QString Password() const;

 private:
  QLineEdit* edPassword_;
};

// Shows the prompt modally; true with the typed text on OK.
bool AskDatabasePassword(QWidget* parent, QString* password);
