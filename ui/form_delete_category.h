// Deleting a category that transactions or recurring items still use: the
// user chooses the category they move to ("Unknown" leaves them without one).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TCategoryCombo;
class TfmMain;

class TfmReplaceDeletingCategory : public QDialog {
  Q_OBJECT
 public:
  TfmReplaceDeletingCategory(TfmMain& main, int deletingId);

  QLabel* laCategoryToBeDeleted;
  TCategoryCombo* cbCategory;
  QPushButton* btOk;
  QPushButton* btCancel;

  void cbCategoryChange();
  void cbCategorySelect(int position);
  void cbCategoryDropDown();

 private:
  TfmMain& main_;
  int deletingId_;
  int type_;
  int droppedDownPosition_ = -1;
};

// True with the chosen category id when the user confirmed a replacement.
bool ChooseReplacementCategory(TfmMain& main, int deletingId, int* replacementId);
