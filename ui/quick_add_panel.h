// The quick-add panel of the side bar: kind, date, category, notes and amount
// of a new transaction, and "Add Transaction". It stays filled between
// entries so that a row of similar transactions is typed quickly. The main
// window gives the controls their behaviour.
#pragma once

#include <QWidget>

class QDateEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAmountEdit;
class TCategoryCombo;

class TQuickAddPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TQuickAddPanel(QWidget* parent = nullptr);

  QRadioButton* rbOutFlow;
  QRadioButton* rbInFlow;
  QRadioButton* rbRefund;
  QDateEdit* edDate;
  TCategoryCombo* cbCategory;
  QPlainTextEdit* edNotes;
  TAmountEdit* edAmount;
  QPushButton* btAddTransaction;
  QMenu* pmCategoryEdit;
  QAction* mnAddNewCategory;
  QAction* mnEditCategory;
  QAction* mnDeleteCategory;
  // The list's position when it last dropped down.
  int DroppedDownPosition = -1;
};
