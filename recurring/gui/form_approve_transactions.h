// The approval dialog: the due occurrences of recurring items, each with a
// tick box. "Proceed" turns the ticked ones into transactions, in the order
// the list shows them; a double click edits one occurrence first.
#pragma once

#include <QDialog>
#include <functional>

#include "store/data_module.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

// Edits one occurrence before it is approved; true when the user saved.
using TEditOccurrence = std::function<bool(TTransaction* occurrence)>;

class TfmApproveTransactions : public QDialog {
  Q_OBJECT
 public:
  TfmApproveTransactions(Tdm& dm, TEditOccurrence editOccurrence, QWidget* parent = nullptr);

  QTableWidget* lvApprove;
  QCheckBox* ckSelectAll;
  QPushButton* Button1;  // "Proceed"
  QPushButton* Button2;  // "Cancel"

  // Fills the list with the due occurrences of one item (0 for all), every
  // one ticked; returns how many there are.
  int Collect(int atid);
  // Approves the ticked occurrences in list order; returns the id of the
  // last transaction stored, 0 for none.
  int ApproveTicked();

  void ckSelectAllClick();
  void lvApproveDblClick();

 private:
  void AddItem(const TTransaction& occurrence);
  void ShowItemTexts(int row);

  Tdm& dm_;
  TEditOccurrence editOccurrence_;
  TOccurrenceList occurrences_;  // one per list row, in list order
};

// Collects the due occurrences of one item (0 for all), offers them ticked
// and approves the ticked ones on "Proceed". Returns the id of the last
// transaction stored; 0 when nothing was due, nothing ticked, or on Cancel.
int ExecuteApproveDialog(Tdm& dm, int atid, const TEditOccurrence& editOccurrence, QWidget* parent = nullptr);
