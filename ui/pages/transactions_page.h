// The Transactions page: the month's (or day's) transactions with their
// toolbar, search box and day summary, and the page's commands.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TDataGrid;
class Tdm;
class TfmMain;
class TTransaction;
class TTransactionListModel;

class TTransactionsPage : public QWidget {
  Q_OBJECT
 public:
  TTransactionsPage(Tdm& dm, TfmMain& shell, QWidget* parent);

  QToolButton* sbAddNewTransaction;
  QToolButton* btTransactionEdit;
  QToolButton* btTransactionDelete;
  QToolButton* sbMakeRecurring;
  QLineEdit* edSearchTransactions;
  QToolButton* sbSearchAllMonths;
  QToolButton* sbPrintTransactions;
  QToolButton* sbImport;
  TDataGrid* grTransactions;
  QWidget* paDaySummary;
  QLabel* laDailyTotalLabel;
  QLabel* laDailyTotal;
  QMenu* pmTransCategory;  // the list's pop-up menu
  QMenu* mnChangeCategory;  // in it: "Change Category To..."

  TTransactionListModel* Model() const { return model_; }

  void sbAddNewTransactionClick();
  void btTransactionEditClick();
  // Edits the list's current row; an empty list has no row to edit. True when stored.
  bool EditTransaction();
  void edSearchTransactionsChange();
  // Every transaction of the budget matching the search box's text, in a window of its own.
  void sbSearchAllMonthsClick();
  // Empties the search; a box without the focus shows the placeholder again.
  void ClearTransactionSearch();
  // After a transaction was stored: its month, a search that lets it
  // through (or none), and the transaction selected.
  void ShowTransaction(const TTransaction& transaction);
  // The day summary line under the list, for the calendar's day.
  void ShowDaySummary();
  // The refresh step of the page: the list, reloaded on its current row.
  void Refresh();
  // The categories of the current row's kind, and the clicks on them.
  void pmTransCategoryPopup();
  void SetTransCategoryItemClick(QAction* item);
  void AddTransCategoryItemClick(QAction* item);

 private:
  void BuildWidgets();
  void ConnectCommands();
  void BuildPopupMenu();

  Tdm& dm_;
  TfmMain& shell_;
  TTransactionListModel* model_;
};
