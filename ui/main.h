// TfmMain, the main window: the side bar and four pages, the period that the
// calendar selects, the refresh of stale parts, the menus, and the settings
// the window keeps. The pages' lists, editors and commands are attached by
// their own classes; this class coordinates them.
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
class TDataGrid;
class TTransaction;
class TTransactionListModel;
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
  TQuickAddPanel* QuickAdd() const { return quickAdd_; }
  int EntryKind() const;  // of the quick-add panel: 1 expense, 2 income, 3 refund
  void rbOutFlowClick(QRadioButton* button);
  void cbCategoryDropDown();
  void cbCategorySelect(int position);
  void btAddTransactionClick();
  void edAmountKeyPress();  // Enter in the quick-add amount field
  bool StoreNewTransaction(TTransaction* record);
  bool EditTransaction();  // the current row of tmTransactions
  bool EditTransaction(jet::Dataset* dataset);
  bool EditTransactionDialog(TTransaction* record);
  void sbAddNewTransactionClick();
  void btTransactionEditClick();
  void sbTransCatEditClick();
  void EditTransactionByDoubleClick();
  void ReloadCategoryCombo();

  // Category menus (ui/main_category_menus.cpp)
  static void PaintCategoryGlyph(QAction* item, const TCategory& category);
  QMenu* mnChangeCategory() const { return mnChangeCategory_; }  // in the transaction list's pop-up menu
  QMenu* mnTransCatChangeCategory() const { return mnTransCatChangeCategory_; }  // in grTransCat's pop-up menu
  QMenu* pmSetCategory() const { return pmSetCategory_; }
  void pmTransCategoryPopup();
  void pmTransCatCategoryPopup();
  void pmSetCategoryPopup();
  void pmCategoryEditPopup();
  void SetTransCategoryItemClick(QAction* item);
  void AddTransCategoryItemClick(QAction* item);
  void SetCategoryItemClick(QAction* item);
  void AddTransCatCategoryItemClick(QAction* item);
  void MoveToCategory(TDataGrid* grid, int catid);
  // The work of MoveToCategory on the grid's dataset and the rows marked in it.
  void MoveToCategory(jet::Dataset& dataset, const QList<int>& markedRows, int catid);

  // ---- Category management (ui/main_categories.cpp)
  // The id of the last category stored, or -1.
  int AddNewCategory(int type);
  // What an entry dialog over this window calls for "Add new...": a new
  // category, then the quick-add list and the categories brought up to date.
  std::function<int(int type)> CategoryAdder();
  void EditCategory(int catid);
  void DeleteCategory(int catid);
  void Income1Click(int tag);
  void mnAddNewCategoryClick();
  void btCategoryEditClick();
  void btCategoryDeleteClick();
  void mnEditCategoryClick();
  void mnDeleteCategoryClick();
  // A double click on a data row of the category summary, in the column of the field.
  void grCategoriesDblClick(const QString& field);
  // The current row of the category summary: its category id, and its type (1 or 2).
  int SummaryCategoryId();
  int SummaryCategoryType();

  // ---- Recurring items in the window (ui/main_recurring.cpp)
  void sbAddNewScheduleClick();  // "New" and the side bar's "Add Recurring"
  void sbEditScheduleClick();
  void grScheduleDblClick();
  void sbDeleteScheduleClick();
  void grScheduleKeyUp();  // the Delete key released in the list
  void sbScheduleProcessClick();
  void sbScheduleProcessTodayClick();
  void sbMakeRecurringClick();  // "Recur" on the Transactions page
  void DeleteSelectedItem();
  // The editor's whole flow: edit the dataset's current row, or make a new
  // item (from the source record when one is given) and store it there.
  void EditRecurringItem(jet::Dataset* dataset, bool isNew, const TBaseTransaction* source = nullptr);
  // The approval dialog over this window for one item's due occurrences (0
  // for all); returns the id of the last transaction stored, 0 for none.
  int ApproveDueOccurrences(int atid);
  // At the first activation: offers every due occurrence and shows the last
  // one approved.
  void ApproveDueAtStartup();
  QMenu* pmSchedule() const { return pmSchedule_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildMenus();
  void ConnectEntry();  // ui/main_entry.cpp
  void BuildCategoryMenus();  // ui/main_category_menus.cpp
  void BuildListPopupMenus();
  void ConnectCategoryCommands();  // ui/main_categories.cpp
  // The category id of the quick-add list's selection when it is a real category, else 0.
  int QuickAddCategoryId() const;

  void ConnectPeriod();
  void InstallKeyboardHandling();
  void LoadSettings();
  void BuildLists();
  void ConnectSearchBoxes();
  void RefreshTransactionsStep();
  void RefreshCategoriesStep(bool forced);
  QWidget* SearchBoxOfPage(int page) const;
  TDataGrid* GridOfPage(int page) const;
  void ConnectRecurringCommands();
  void AddRecurToTransactionMenu();
  void ShowProcessedTransaction(const TProcessResult& result);
  int SaveAndProcessItem(TSchedule* item, bool isNew, jet::Dataset* dataset);
  bool StoreScheduleItem(TSchedule* item, bool isNew, jet::Dataset* dataset);
  bool HasCurrentScheduleRow();

  Tdm& dm_;
  TSideBar* sideBar_;
  QTabWidget* pcMain_;
  TTransactionsPage* transactionsPage_;
  TRecurringPage* recurringPage_;
  TCategoriesPage* categoriesPage_;
  TOverviewPage* overviewPage_;
  TQuickAddPanel* quickAdd_;
  QMenu* mnChangeCategory_ = nullptr;
  QMenu* mnTransCatChangeCategory_ = nullptr;
  QMenu* pmSetCategory_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* openCurrentAction_ = nullptr;
  QList<QObject*> openFileItems_;
  QMenu* pmSchedule_ = nullptr;
  int staleFlags_ = 0;
  bool firstActivation_ = true;
  bool settingsLoaded_ = false;
  TTransactionListModel* transactionListModel_ = nullptr;
  TScheduleListModel* scheduleListModel_ = nullptr;
  TCategorySummaryModel* categorySummaryModel_ = nullptr;
  TDatasetModel* categoryTransactionsModel_ = nullptr;
};
