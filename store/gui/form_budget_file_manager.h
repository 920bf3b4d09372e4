// The budget file manager: the registered files, add, edit, remove, the
// default mark, and opening one of them.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class Tdm;
class TBudgetFile;

class TfmBudgetFileManager : public QDialog {
  Q_OBJECT
 public:
  explicit TfmBudgetFileManager(Tdm& dm, QWidget* parent = nullptr);
  void FillList(const TBudgetFile* select);
  TBudgetFile* SelectedEntry() const;

  void btAddClick();
  void btEditClick();
  void btDeleteClick();
  void cbMarkDefaultClick();
  void ListView1DblClick();

 private:
  void UpdateDefaultCheck();

  Tdm& dm_;
  QTreeWidget* ListView1_;
  QPushButton* btAdd_;
  QPushButton* btEdit_;
  QPushButton* btDelete_;
  QCheckBox* cbMarkDefault_;
  QPushButton* btOpenSelected_;
};

// Shows the manager with the entry selected; the chosen entry on "Open selected", else none.
TBudgetFile* ShowBudgetFileManager(Tdm& dm, TBudgetFile* select, QWidget* parent = nullptr);
