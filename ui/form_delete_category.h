// Deleting a category that transactions or recurring items still use: the
// user chooses the category they move to ("Unknown" leaves them without one).
#pragma once

#include <QDialog>

#include "ui/category_entry.h"

class QLabel;
class QPushButton;
class TCategoryCombo;
class Tdm;

class TfmReplaceDeletingCategory : public QDialog {
  Q_OBJECT
 public:
  TfmReplaceDeletingCategory(Tdm& dm, QWidget* parent, TAddNewCategory addNew, int deletingId);

  QLabel* laCategoryToBeDeleted;
  TCategoryCombo* cbCategory;
  QPushButton* btOk;
  QPushButton* btCancel;

  void cbCategoryChange();
  void cbCategorySelect(int position);
  void cbCategoryDropDown();

 private:
  Tdm& dm_;
  TAddNewCategory addNew_;
  int deletingId_;
  int type_;
  int droppedDownPosition_ = -1;
};

// True with the chosen category id when the user confirmed a replacement.
bool ChooseReplacementCategory(Tdm& dm, QWidget* parent, const TAddNewCategory& addNew, int deletingId, int* replacementId);
