// The welcome dialog: create, use or restore a budget file, in its three
// uses (first run, add, edit).
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFileBox;
class Tdm;
class TBudgetFile;

enum : int { buFirstRun = 1, buAdd = 2, buEdit = 3 };
enum : int { baNone = 0, baCreate = 1, baUseExisting = 2, baRestore = 3 };

class TfmWelcome : public QDialog {
  Q_OBJECT
 public:
  TfmWelcome(Tdm& dm, TBudgetFile* entry, int use, QWidget* parent = nullptr);
  int Action() const { return action_; }
  QString FileName() const;
  QString Alias() const;
  QString BackupName() const;
  void SetBackupName(const QString& name);
  void btProceedClick();

 private:
  void ChooseAction(int action);
  bool Refuse(const QString& message);

  Tdm& dm_;
  TBudgetFile* entry_;
  int action_ = baNone;
  QRadioButton* rbCreate_;
  QRadioButton* rbUse_;
  QRadioButton* rbRestore_;
  QLabel* laBackup_;
  TFileBox* edBackup_;
  TFileBox* edDatabase_;
  QLineEdit* edAlias_;
  QPushButton* btProceed_;
  QPushButton* btExit_;
};

// Shows the dialog for the entry; on OK the entry takes the file name and
// alias. Returns the chosen action, 0 when cancelled.
// A budget file could not be created: says why and, on Yes, hands the
// message to the error report.
void OfferToReportCreateFailure(const QString& message, const std::function<void(const QString&)>& report);
int ShowBudgetFileDialog(Tdm& dm, TBudgetFile* entry, QString* backupName, int use, QWidget* parent = nullptr);
