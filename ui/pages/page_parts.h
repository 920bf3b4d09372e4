// The four pages of the main window: toolbars, search boxes and the places of
// their lists. The pages hold widgets only; the main window and the lists
// give them their behaviour.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class TDataGrid;

class TTransactionsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TTransactionsPage(QWidget* parent = nullptr);
  QToolButton* sbAddNewTransaction;
  QToolButton* btTransactionEdit;
  QToolButton* btTransactionDelete;
  QToolButton* sbMakeRecurring;
  QLineEdit* edSearchTransactions;
  QToolButton* sbPrintTransactions;
  QToolButton* sbImport;
  TDataGrid* grTransactions;
  QWidget* paDaySummary;
  QLabel* laDailyTotalLabel;
  QLabel* laDailyTotal;
};

class TRecurringPage : public QWidget {
  Q_OBJECT
 public:
  explicit TRecurringPage(QWidget* parent = nullptr);
  QToolButton* sbAddNewSchedule;
  QToolButton* sbEditSchedule;
  QToolButton* sbDeleteSchedule;
  QLineEdit* edSearchSchedule;
  QToolButton* sbScheduleProcess;
  QToolButton* sbScheduleProcessToday;
  TDataGrid* grSchedule;
};

class TCategoriesPage : public QWidget {
  Q_OBJECT
 public:
  explicit TCategoriesPage(QWidget* parent = nullptr);
  QToolButton* sbNewCategory;
  QMenu* pmNewCategory;
  QToolButton* btCategoryEdit;
  QToolButton* btCategoryDelete;
  QLineEdit* edSearchCategories;
  QToolButton* sbPrintCategories;
  QToolButton* sbShowTransactionsThisMonth;
  QToolButton* sbShowTransactionsThisYear;
  TDataGrid* grCategories;
  QSplitter* CategoriesSplitter;  // between the summary and the bottom panel
  QWidget* paCategoriesBottom;
  QToolButton* sbTransCatEdit;
  QToolButton* sbSetCategory;
  QToolButton* sbTransCatDelete;
  TDataGrid* grTransCat;
  QSplitter* BottomSplitter;  // between the category transactions and the chart
  QWidget* Chart1;
};

class TOverviewPage : public QWidget {
  Q_OBJECT
 public:
  explicit TOverviewPage(QWidget* parent = nullptr);
  QTabWidget* pcCharts;
  QWidget* TotalsChart;
  QWidget* ExpensesChart;
  QToolBar* ExpensesToolbar;
};

// A flat toolbar button with the control's name.
QToolButton* AddToolButton(QToolBar* toolbar, const QString& name, const QString& text, const QString& hint = {});
