// TfmMain, the main window: the shell around the four pages (ui/pages/,
// each with its own lists and commands). It keeps the period that the
// calendar selects, the stale parts and the order of their refresh, the
// menus, the settings, the side bar with the quick-add panel, budget files,
// and the operations several pages share (the transaction editor, category
// management, deleting transactions).
#pragma once

#include <QMainWindow>

#include <functional>

#include "base/utils.h"

class QMenu;
class QAction;
class QRadioButton;
class QTabWidget;
class Tdm;
class TCategory;
class TCategoryCombo;
class TQuickAddPanel;
class TTransaction;
namespace jet {
class Dataset;
}
class TSideBar;
class TTransactionsPage;
class TRecurringPage;
class TCategoriesPage;
class TOverviewPage;
class TReportCommands;
class TDataGrid;
class TTransaction;
class TTransactionListModel;
struct TTransactionViewCommands;
class TScheduleListModel;
class TCategorySummaryModel;
class TDatasetModel;
class TBaseTransaction;
class TSchedule;
struct TProcessResult;
namespace jet {
class Dataset;
}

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

// When MarkStale brings the parts up to date: at the next refresh pass
// (showing a page runs it), now for the shown page only, or now for every
// page (a forced pass also refreshes the lists of pages not shown).
enum class TRefresh { Later, Now, NowForced };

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
  void dsCategoriesTotalDataChange();  // ui/main_categories.cpp
  void mcActivityCalendarDblClick();
  void GoToMonthOf(TDateTime date);
  void UpdateMonthBounds();
  void UpdateCalendarCursor();

  // The refresh.
  void MarkStale(int flags, TRefresh when);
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
  void OnlineHelp1Click();
  TDataGrid* ColorTargetGrid() const;

  Tdm& Dm() const { return dm_; }
  TSideBar* SideBar() const { return sideBar_; }
  TTransactionsPage* TransactionsPage() const { return transactionsPage_; }
  TRecurringPage* RecurringPage() const { return recurringPage_; }
  TCategoriesPage* CategoriesPage() const { return categoriesPage_; }
  QTabWidget* pcMain() const { return pcMain_; }
  QMenu* FileMenu() const { return fileMenu_; }
  bool FirstActivationPending() const { return firstActivation_; }
  // What the first activation runs (the start-up approval joins here); public for tests.
  void FormActivate();
  // Writes what the window keeps in the settings file (at close).
  void SaveSettings();

  // Steps of the refresh pass, each defined with its subsystem's window code.
  void ShowActualTotals();  // ui/main_totals.cpp
  // Starts adding up the running total in the background (a million
  // transactions take a noticeable moment); the side bar shows it when done.
  void PrepareRunningTotal();
  void ShowExpectedTotals();
  void ShowExpectedNet();

  // ---- The lists: sorting, deletion (ui/main_lists.cpp)
  // Deletes the grid's marked transactions, or its current one, after asking;
  // the neighbouring row is selected afterwards. True when a delete was issued.
  bool DeleteTransactions(TDataGrid* grid);
  // The sort columns of a grid in the settings file, and back.
  void SaveGridSort(TDataGrid* grid);
  void RestoreGridSort(TDataGrid* grid);
  // The grids in the order their layouts and sorts are kept.
  QList<TDataGrid*> ListGrids() const;
  TTransactionListModel* TransactionListModel() const;
  TScheduleListModel* ScheduleListModel() const;
  TCategorySummaryModel* CategorySummaryModel() const;
  TDatasetModel* CategoryTransactionsModel() const;

  // ---- Entering and editing transactions (ui/main_entry.cpp)
  TQuickAddPanel* QuickAdd() const { return quickAdd_; }
  int EntryKind() const;  // of the quick-add panel: 1 expense, 2 income, 3 refund
  void rbOutFlowClick(QRadioButton* button);
  void cbCategoryDropDown();
  void cbCategorySelect(int position);
  void btAddTransactionClick();
  void edAmountKeyPress();  // Enter in the quick-add amount field
  // Stores the new transaction and shows it; the quick-add amount and notes
  // are emptied only once it is stored.
  bool StoreNewTransaction(TTransaction* record);
  // Edits the dataset's current row; true when the change was stored.
  bool EditTransaction(jet::Dataset* dataset);
  // The transaction editor over this window.
  bool EditTransactionDialog(TTransaction* record);
  // The quick-add list keeps its category (or falls back to "Unknown") and
  // the categories are refreshed.
  void ReloadCategoryCombo();

  // ---- Category management (ui/main_categories.cpp)
  // The id of the last category stored, or -1.
  int AddNewCategory(int type);
  // What an entry dialog over this window calls for "Add new...": a new
  // category, then the quick-add list and the categories brought up to date.
  std::function<int(int type)> CategoryAdder();
  void EditCategory(int catid);
  void DeleteCategory(int catid);
  // The quick-add list's pop-up menu.
  void pmCategoryEditPopup();
  void mnAddNewCategoryClick();
  void mnEditCategoryClick();
  void mnDeleteCategoryClick();

  // ---- Starter categories (ui/main_comfort.cpp)
  // After this run created a new budget file: asks once whether to add the starter set.
  void OfferStarterCategories();

  // ---- Undo and redo (ui/main_undo.cpp)
  void mnUndoClick();
  void mnRedoClick();

  // ---- The transactions window (ui/form_view_transactions.h)
  // Its Edit and Delete are the main window's: the lists here follow.
  TTransactionViewCommands TransactionViewCommands();

  // ---- Recurring items over the window (ui/main_recurring.cpp)
  // The approval dialog over this window for one item's due occurrences (0
  // for all); returns the id of the last transaction stored, 0 for none.
  int ApproveDueOccurrences(int atid);
  // At the first activation: offers every due occurrence and shows the last
  // one approved.
  void ApproveDueAtStartup();

  // ---- Printed reports (ui/main_reports.cpp)
  TReportCommands* ReportCommands() const { return reportCommands_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildMenus();
  // A menu item of the budget file commands (support/gui/file_care_commands.h).
  void AddFileCareItem(QMenu* menu, const QString& name, const QString& text, void (*handler)(const struct TFileCareWindow&));
  void ConnectEntry();  // ui/main_entry.cpp
  void ConnectCategoryCommands();  // ui/main_categories.cpp
  // The quick-add notes propose earlier notes (ui/main_comfort.cpp).
  void ConnectNotesCompletion();
  void BuildEditMenu();  // ui/main_undo.cpp
  // After an undo or redo: the transaction it wrote back shown, every view refreshed.
  void ShowUndoneStep(int tid);
  // Every page and the window stop listening to the widgets before they go.
  void DisconnectChildren();
  // The category id of the quick-add list's selection when it is a real category, else 0.
  int QuickAddCategoryId() const;

  void ConnectPeriod();
  void InstallKeyboardHandling();
  void LoadSettings();
  QWidget* SearchBoxOfPage(int page) const;
  TDataGrid* GridOfPage(int page) const;
  void ConnectRecurringCommands();
  // The Import command: the import window, then the last stored line shown (ui/main_import.cpp).
  void ImportfromaBankStatement1Click();
  void ConnectReportCommands();  // ui/main_reports.cpp

  Tdm& dm_;
  TSideBar* sideBar_;
  QTabWidget* pcMain_;
  TTransactionsPage* transactionsPage_;
  TRecurringPage* recurringPage_;
  TCategoriesPage* categoriesPage_;
  TOverviewPage* overviewPage_;
  TQuickAddPanel* quickAdd_;
  QMenu* fileMenu_ = nullptr;
  QAction* openCurrentAction_ = nullptr;
  QList<QObject*> openFileItems_;
  TReportCommands* reportCommands_ = nullptr;
  int staleFlags_ = 0;
  bool firstActivation_ = true;
  bool settingsLoaded_ = false;
};
