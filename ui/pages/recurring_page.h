// The Recurring page: the recurring items with their toolbar, search box and
// pop-up menu, and the page's commands (new, edit, delete, process). "Recur"
// on the Transactions page makes an item here too.
#pragma once

#include <QWidget>

class QLineEdit;
class QMenu;
class QToolButton;
class TBaseTransaction;
class TDataGrid;
class Tdm;
class TfmMain;
class TSchedule;
class TScheduleListModel;
struct TProcessResult;
namespace jet {
class Dataset;
}

class TRecurringPage : public QWidget {
  Q_OBJECT
 public:
  TRecurringPage(Tdm& dm, TfmMain& shell, QWidget* parent);

  QToolButton* sbAddNewSchedule;
  QToolButton* sbEditSchedule;
  QToolButton* sbDeleteSchedule;
  QLineEdit* edSearchSchedule;
  QToolButton* sbScheduleProcess;
  QToolButton* sbScheduleProcessToday;
  TDataGrid* grSchedule;

  TScheduleListModel* Model() const { return model_; }
  QMenu* pmSchedule() const { return pmSchedule_; }

  void sbAddNewScheduleClick();  // "New" and the side bar's "Add Recurring"
  void sbEditScheduleClick();
  void grScheduleDblClick();
  void sbDeleteScheduleClick();
  void grScheduleKeyUp();  // the Delete key released in the list
  void sbScheduleProcessClick();
  void sbScheduleProcessTodayClick();
  void sbMakeRecurringClick();  // "Recur" on the Transactions page
  void edSearchScheduleChange();
  void DeleteSelectedItem();
  // The editor's whole flow: edit the dataset's current row, or make a new
  // item (from the source record when one is given) and store it there.
  void EditRecurringItem(jet::Dataset* dataset, bool isNew, const TBaseTransaction* source = nullptr);
  // "Recur" joins the transaction list's pop-up menu after its "Delete".
  void AddRecurToTransactionMenu(QMenu* menu);
  // The refresh step of the page: the list, reloaded on its current row, and
  // the page caption with the number of held items waiting for confirmation.
  void ShowRecurringCaption();

 private:
  void BuildWidgets();
  void ConnectCommands();
  void BuildPopupMenu();
  void ShowProcessedTransaction(const TProcessResult& result);
  int SaveAndProcessItem(TSchedule* item, bool isNew, jet::Dataset* dataset);
  bool StoreScheduleItem(TSchedule* item, bool isNew, jet::Dataset* dataset);
  bool HasCurrentScheduleRow();

  Tdm& dm_;
  TfmMain& shell_;
  TScheduleListModel* model_;
  QMenu* pmSchedule_ = nullptr;
};
