// The transaction editor: a modal dialog for a new transaction, for editing
// a stored one, and for the windows that review transactions before they are
// stored. The record it edits belongs to the caller.
#pragma once

#include <QDialog>
#include <array>

class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAmountEdit;
class TCategoryCombo;
class TTransaction;
class TfmMain;

class TfmTransaction : public QDialog {
  Q_OBJECT
 public:
  explicit TfmTransaction(TfmMain& main);

  QRadioButton* rbOutFlow;
  QRadioButton* rbInFlow;
  QRadioButton* rbRefund;
  QDateEdit* edDate;
  TCategoryCombo* cbCategory;
  QPlainTextEdit* edNotes;
  TAmountEdit* edAmount;
  QPushButton* btSave;
  QPushButton* btCancel;

  int EntryKind() const;
  void rbOutFlowClick(QRadioButton* button);
  void cbCategoryDropDown();
  void cbCategorySelect(int position);
  void btSaveClick();
  // The amount accepted by the last save.
  double Amount() const { return amount_; }

 private:
  void FormCreate();

  TfmMain& main_;
  std::array<int, 3> positions_{};  // the last position of each tag's list, -1 when none yet
  int shownTag_ = 0;  // the tag shown before the last kind switch
  int droppedDownPosition_ = -1;
  double amount_ = 0;
};

// Runs the editor on the record; true when the user saved (the record then
// holds the entry), false with the record unchanged.
bool EditTransactionDialog(TfmMain& main, TTransaction* record);
