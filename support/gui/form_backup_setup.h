// The backup settings dialog: folder, name suffix and number of older copies.
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;
class TFileBox;
class Tdm;

class TfmBackupSetup : public QDialog {
  Q_OBJECT
 public:
  TfmBackupSetup(Tdm& dm, QWidget* parent = nullptr);
  // "Save": stores the three values.
  void btSaveClick();

  TFileBox* edBackupLocation;
  QLineEdit* edBackupSuffix;
  QSpinBox* edHistoryCopies;

 private:
  Tdm& dm_;
};

// Shows the dialog; true when the settings were saved.
bool ExecuteBackupSetup(Tdm& dm, QWidget* parent);
