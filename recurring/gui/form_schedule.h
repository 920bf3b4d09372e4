// The recurring editor: creates and edits one recurring item, and can save
// it and turn its current occurrence into a transaction at once ("Save and
// Process"). The item belongs to the caller.
#pragma once

#include <QDialog>
#include <array>

#include "base/utils.h"
#include "ui/category_entry.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TAmountEdit;
class TCategoryCombo;
class Tdm;
class TSchedule;

// The editor's modal results: Save, Save and Process, Cancel.
enum : int { mrCancel = QDialog::Rejected, mrOk = QDialog::Accepted, mrYes = 6 };

class TfmSchedule : public QDialog {
  Q_OBJECT
 public:
  TfmSchedule(Tdm& dm, QWidget* parent, TAddNewCategory addNew);

  QRadioButton* rbOutFlow;
  QRadioButton* rbInFlow;
  QDateEdit* edDate;
  QToolButton* SpeedButton1;  // "Today"
  QCheckBox* ckEndDate;
  QDateEdit* edDateEnd;
  QLabel* Label2;  // "no end date", covered by the picker while the box is ticked
  QComboBox* cbScheduleType;
  TCategoryCombo* cbCategory;
  QPlainTextEdit* edNotes;
  TAmountEdit* edAmount;
  QCheckBox* ckScheduleHold;
  QPushButton* btSaveAndProcess;
  QPushButton* btSave;
  QPushButton* btCancel;

  // Fills the form from the item (steps before the form is shown).
  void ShowItem(const TSchedule& item);
  // Writes the form's values into the item.
  void ReadItem(TSchedule* item);
  // The category type of the chosen radio button: 2 for Income, else 1.
  int ItemType() const;

  void btSaveClick();
  void btSaveAndProcessClick();
  void SpeedButton1Click();
  void ckEndDateClick();
  void edDateChange();
  void rbOutFlowClick(QRadioButton* button);
  void cbCategoryDropDown();
  void cbCategorySelect(int position);

 private:
  void FormCreate();
  void BuildLayout();
  void ConnectHandlers();
  void ShowEndDatePicker();
  // True when the amount may be saved: any amount but 0, or 0 confirmed.
  bool ConfirmedAmount();

  Tdm& dm_;
  TAddNewCategory addNew_;
  double amount_ = 0;  // the amount the last save confirmed
  std::array<int, 3> positions_{-1, -1, -1};  // per category type: the list position chosen last
  int shownType_ = 0;  // the category type whose list is shown
  int droppedDownPosition_ = -1;  // the selection when the list dropped down
};

// Fills the editor from the item and shows it over the parent window. On
// Save (mrOk) or Save and Process (mrYes) the editor's values are written
// back into the item. Returns the modal result.
int ExecuteScheduleDialog(Tdm& dm, QWidget* parent, const TAddNewCategory& addNew, TSchedule* item);
