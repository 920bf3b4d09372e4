// The category drop-down list of the entry forms: a fixed list (no typing of
// names) of one category list of the data module, each entry drawn with its
// name and, for a category with its own colours, the category swatch.
#pragma once

#include <QComboBox>
#include <functional>

#include "store/business_model.h"

class TCategoryCombo : public QComboBox {
  Q_OBJECT
 public:
  TCategoryCombo(const QString& name, int visibleRows, int itemHeight, QWidget* parent = nullptr);

  // The kind or category type whose list the control shows.
  int Tag = 0;
  // The drop-down part is this many tenths of the control's width.
  int DropDownWidthTenths = 15;
  // Typing a character opens the list (and searches it).
  bool OpenOnTyping = false;

  // Refills the control with the list's entries; nothing is selected afterwards.
  void Fill(const TUniStringList<TCategory>* list);
  // The category id of the entry at the position, 0 outside the list.
  int CategoryIdAt(int position) const;
  // The entry that makes a new category rather than naming one.
  bool IsAddNewEntry(int position) const;
  void showPopup() override;

  enum Role { CatIdRole = Qt::UserRole + 1, ColorRole, BackColorRole };

 Q_SIGNALS:
  // The list is about to drop down (the moment to remember the selection).
  void DroppedDown();
  // The user chose the entry. "Add new..." counts only when chosen in the open
  // list (a click, or Enter on it): keys and the wheel on the closed control
  // never stop on it, so stepping through the list opens no dialog.
  void Chosen(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ReportActivated(int position);
  // Runs a key or wheel step of the closed control (the open list has its own keys).
  void StepClosed(const std::function<void()>& step);
  int itemHeight_;
  bool stepping_ = false;
  int positionBeforeStep_ = -1;

};
