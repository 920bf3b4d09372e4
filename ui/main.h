// TfmMain, the main window: the side bar and four pages, the period that the
// calendar selects, the refresh of stale parts, the menus, and the settings
// the window keeps. The pages' lists, editors and commands are attached by
// their own classes; this class coordinates them.
#pragma once

#include <QMainWindow>

#include <functional>

#include "ui/utils.h"

class QMenu;
class QAction;
class QTabWidget;
class Tdm;
class TSideBar;
class TTransactionsPage;
class TRecurringPage;
class TCategoriesPage;
class TOverviewPage;
class TDataGrid;
class TTransaction;
class TTransactionListModel;
class TScheduleListModel;
class TCategorySummaryModel;
class TDatasetModel;

// Parts of the window that a refresh pass brings up to date.
enum : int {
  rpTransactions = 1,
  rpRecurring = 2,
  rpCategories = 4,
  rpOverview = 8,
  rpActualTotals = 16,
  rpExpectedTotals = 32,
  rpAll = 63,
};

enum : int { kPageTransactions = 0, kPageRecurring = 1, kPageCategories = 2, kPageOverview = 3 };

class TfmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmMain(Tdm& dm, QWidget* parent = nullptr);
  ~TfmMain() override;

  // The period.
  int MonthKey = 0;
  TDateTime MonthFirstDay = 0;
  TDateTime MonthLastDay = 0;
  bool DayMode = false;
  TDateTime SelectedDay = 0;
  TDateTime CalendarDate() const;
  void SetCalendarDate(TDateTime date);  // as the user's click on that date
  void mcActivityCalendarClick();
  void mcActivityCalendarDblClick();
  void GoToMonthOf(TDateTime date);
  void UpdateMonthBounds();
  void UpdateCalendarCursor();

  // The refresh.
  void MarkStale(int flags, bool refreshNow, bool forced = false);
  void RefreshStale(bool forced);
  int StaleFlags() const { return staleFlags_; }
  void pcMainChange();
  void ShowPage(int page);
  int CurrentPage() const;

  // Budget files.
  void ShowWindowCaption();
  void ReloadBudget();
  void File1Click();
  void RebuildOpenFileMenu();
  void OpenFileItemClick(int index);
  void mnOpenManagerClick();
  void Connect1Click();
  // Entry commands need a budget: without one the manager opens first. True when connected.
  bool EnsureBudgetForEntry();

  // Look.
  void GridColor1Click();
  void ExporttoCSV1Click();
  void sbCloseClick();
  TDataGrid* ColorTargetGrid() const;

  Tdm& Dm() const { return dm_; }
  TSideBar* SideBar() const { return sideBar_; }
  TTransactionsPage* TransactionsPage() const { return transactionsPage_; }
  TRecurringPage* RecurringPage() const { return recurringPage_; }
  TCategoriesPage* CategoriesPage() const { return categoriesPage_; }
  TOverviewPage* OverviewPage() const { return overviewPage_; }
  QTabWidget* pcMain() const { return pcMain_; }
  QMenu* FileMenu() const { return fileMenu_; }
  bool FirstActivationPending() const { return firstActivation_; }
  // What the first activation runs (the start-up approval joins here); public for tests.
  void FormActivate();
  // Writes what the window keeps in the settings file (at close).
  void SaveSettings();

  // Steps of the refresh pass, each defined with its subsystem's window code.
  void ShowActualTotals();  // ui/main_totals.cpp
  void ShowExpectedTotals();
  void ShowExpectedNet();
  void ShowDaySummary();
  void ShowRecurringCaption();  // the recurring list and the page caption

  // ---- The lists: grids, search, sorting, deletion (ui/main_lists.cpp)
  // After a transaction was stored: its month, a search that lets it
  // through (or none), and the transaction selected.
  void ShowTransaction(const TTransaction& transaction);
  // Empties the transaction search; a box without the focus shows the placeholder again.
  void ClearTransactionSearch();
  // Deletes the grid's marked transactions, or its current one, after asking;
  // the neighbouring row is selected afterwards. True when a delete was issued.
  bool DeleteTransactions(TDataGrid* grid);
  // The sort columns of a grid in the settings file, and back.
  void SaveGridSort(TDataGrid* grid);
  void RestoreGridSort(TDataGrid* grid);
  // A search box's text changed.
  void edSearchTransactionsChange();
  void edSearchCategoriesChange();
  void edSearchScheduleChange();
  // The grids in the order their layouts and sorts are kept.
  QList<TDataGrid*> ListGrids() const;
  TTransactionListModel* TransactionListModel() const { return transactionListModel_; }
  TScheduleListModel* ScheduleListModel() const { return scheduleListModel_; }
  TCategorySummaryModel* CategorySummaryModel() const { return categorySummaryModel_; }
  TDatasetModel* CategoryTransactionsModel() const { return categoryTransactionsModel_; }

  // ---- Entering and editing transactions (ui/main_entry.cpp)

  // ---- Category management (ui/main_categories.cpp)

  // ---- Recurring items in the window (ui/main_recurring.cpp)

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildMenus();
  void ConnectPeriod();
  void InstallKeyboardHandling();
  void LoadSettings();
  void BuildLists();
  void ConnectSearchBoxes();
  void RefreshTransactionsStep();
  void RefreshCategoriesStep(bool forced);
  QWidget* SearchBoxOfPage(int page) const;
  TDataGrid* GridOfPage(int page) const;

  Tdm& dm_;
  TSideBar* sideBar_;
  QTabWidget* pcMain_;
  TTransactionsPage* transactionsPage_;
  TRecurringPage* recurringPage_;
  TCategoriesPage* categoriesPage_;
  TOverviewPage* overviewPage_;
  QMenu* fileMenu_ = nullptr;
  QAction* openManagerAction_ = nullptr;
  QAction* openCurrentAction_ = nullptr;
  QList<QAction*> budgetFileActions_;  // "Backup", "Compact", "Save As...", "Set Password..."
  QList<QObject*> openFileItems_;
  int staleFlags_ = 0;
  bool firstActivation_ = true;
  bool settingsLoaded_ = false;
  int categoriesAlternateColor_ = 13434828;
  TTransactionListModel* transactionListModel_ = nullptr;
  TScheduleListModel* scheduleListModel_ = nullptr;
  TCategorySummaryModel* categorySummaryModel_ = nullptr;
  TDatasetModel* categoryTransactionsModel_ = nullptr;
};
