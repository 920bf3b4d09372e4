// The transaction editor: a modal dialog for a new transaction, for editing
// a stored one, and for the windows that review transactions before they are
// stored. The record it edits belongs to the caller.
#pragma once

#include <QDialog>
#include <array>

#include "ui/category_entry.h"

class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAmountEdit;
class TCategoryCombo;
class Tdm;
class TTransaction;

class TfmTransaction : public QDialog {
  Q_OBJECT
 public:
  TfmTransaction(Tdm& dm, QWidget* parent, TAddNewCategory addNew);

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
  void AttachNotesCompletion();

  Tdm& dm_;
  TAddNewCategory addNew_;
  std::array<int, 3> positions_{};  // the last position of each tag's list, -1 when none yet
  int shownTag_ = 0;  // the tag shown before the last kind switch
  int droppedDownPosition_ = -1;
  double amount_ = 0;
};

// Runs the editor over the parent window on the record; true when the user
// saved (the record then holds the entry), false with the record unchanged.
bool EditTransactionDialog(Tdm& dm, QWidget* parent, const TAddNewCategory& addNew, TTransaction* record);
