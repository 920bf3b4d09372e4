// Tdm, the data module: the one owner of the open budget file.
//
// It holds the connection, the settings file, the caches and the datasets,
// and it is the only object that talks to the engine. Windows fill a record,
// hand it to a Tdm operation and free it. The operations are implemented in
// the folder of the subsystem they belong to; this header keeps them together
// because they are the vocabulary every window uses.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "reports/category_summary.h"
#include "reports/period.h"
#include "reports/period_sums.h"
#include "reports/running_sums.h"
#include "store/application_schema.h"
#include "store/business_model.h"
#include "store/jet_engine.h"
#include "store/search_rules.h"
#include "store/notes_completion.h"
#include "store/settings_file.h"
#include "store/transaction_list.h"
#include "store/undo_history.h"
#include "support/budget_file_ops.h"

// What the data module needs from the windows. The windows install these;
// without them (command line, tests) the data module asks nothing.
struct TDataModuleDialogs {
  // Single-instance guard: false when another instance runs (it has been
  // asked to come to the front).
  std::function<bool()> CheckSingleInstance;
  // The password prompt; true with the typed text on OK.
  std::function<bool(QString* password)> AskDatabasePassword;
  // The budget file manager; returns the chosen entry or none.
  std::function<TBudgetFile*(TBudgetFile* selected)> ShowBudgetFileManager;
  // The welcome dialog; returns the chosen action (0 none, 1 create, 2 use, 3 restore).
  std::function<int(TBudgetFile* entry, QString* backupName, int use)> ShowBudgetFileDialog;
  // A budget file could not be created (the engine's message): the window
  // says why and offers to report it.
  std::function<void(const QString& message)> ReportCreateFailure;
  // The approval dialog for the due occurrences of one recurring item (0 for
  // all): collects them, offers them ticked, approves the ticked ones on
  // Proceed; returns the id of the last transaction stored, 0 for none.
  // Without it nothing is approved.
  std::function<int(int atid)> ExecuteApproveDialog;
};

// Due occurrences of recurring items, each a transaction waiting for approval.
using TOccurrenceList = std::vector<std::unique_ptr<TTransaction>>;
// Takes over one collected occurrence.
using TOccurrenceCallback = std::function<void(std::unique_ptr<TTransaction> occurrence)>;

// What processing one recurring item stored.
struct TProcessResult {
  int tid = 0;  // the transaction stored (the last one approved); 0 for none
  TDateTime date = 0;  // the date of a transaction booked at once (random or held item); 0 otherwise
};

// What booking a held or random item's occurrence does with the item itself.
enum class TItemWrite { Keep, Add, Update };

// A category list is asked for by transaction kind (kKindExpense, kKindIncome,
// kKindRefund) or for every category at once.
constexpr int ckAll = kKindUnknown;

// How ComputeActualTotals answers the running total while its sums are being
// made in the background: Now waits for them; LaterIfBeingMade leaves it
// pending (RunningTotalPending) to be shown when the pass has ended.
enum class TRunningTotal { Now, LaterIfBeingMade };

class Tdm {
 public:
  explicit Tdm(QString settingsFileName = DefaultSettingsFileName());
  ~Tdm();
  Tdm(const Tdm&) = delete;
  Tdm& operator=(const Tdm&) = delete;

  TDataModuleDialogs Dialogs;

  // ---- Start-up and the open budget (store/data_module.cpp)
  void DataModuleCreate();
  void DataModuleDestroy();
  // The creation steps without choosing a budget file (command line, tests).
  void CreateWithoutBudget();
  // Makes a file that need not be registered current and opens it; true when connected.
  bool OpenBudgetFile(const QString& fileName, const QString& password = {});
  TBudgetFile* ChooseStartupBudgetFile();
  void OpenBudget();
  void ConnectBudget();
  void UpdateSchema();
  static QString BuildConnectionString(const QString& fileName, const QString& password);
  bool IsPasswordError() const;
  // Why the last open failed, in the engine's words; empty after an open, a
  // missing file or a refused password. The window that opened shows it.
  const QString& OpenError() const { return openError_; }
  bool IsConnected() const { return dbConnection.Connected(); }
  void CloseBudget();
  bool SwitchBudgetFile(TBudgetFile* file);
  void RememberLastTransaction();
  void PositionOnLastTransaction();
  // Moves tmTransactions to its first row of that day; false (and the row
  // kept) when there is none or no budget file is connected.
  bool LocateDay(TDateTime date);
  // The program ends: no budget file was chosen at start, or another instance runs.
  bool TerminateRequested() const { return terminateRequested_; }
  int ExitCode() const { return exitCode_; }

  // ---- Transaction store (store/transaction_store.cpp)
  bool ReadBaseRecord(TBaseTransaction* record, jet::Dataset* dataset);
  bool WriteBaseRecord(TBaseTransaction* record, jet::Dataset* dataset);
  bool ReadTransactionRecord(TTransaction* record, jet::Dataset* dataset);
  bool ReadTransactionRecord(TTransaction* record);  // the current row of tmTransactions
  bool WriteTransactionRecord(TTransaction* record, jet::Dataset* dataset);
  int InsertTransaction(TTransaction* record);
  void UpdateTransaction(TTransaction* record);
  void DeleteTransaction(int tid);
  void SetTransactionCategory(int tid, int catid);
  void SetCurrentTransactionCategory(int catid);
  void FillFromEntry(TBaseTransaction* record, int kind, const QString& notes, double amount, int position, TDateTime date);
  void DeriveTransactionType(TBaseTransaction* record);
  std::unique_ptr<jet::Dataset> OpenRowById(const QString& table, const QString& key, int id);
  // The transactions of one category (above 0), of none (0: catid 0 or null)
  // or of all (below 0) dated from start up to end exclusive, by date, with
  // the category's name; tid above 0 is made current. The caller owns it.
  std::unique_ptr<jet::Dataset> QueryTransactions(int catid, int tid, TDateTime start, TDateTime end);
  // Earlier notes that begin with the typed text, most recently used first,
  // each with its last category; empty without a budget file.
  std::vector<TNoteProposal> ProposeNotes(const QString& typed);
  QVariant QueryValue(const QString& sql, const QString& field = {});

  // ---- Category store (store/category_store.cpp)
  void RebuildCategoryCache();
  TUniStringList<TCategory>* CategoryList(int kind);
  int CategoryIndex(int kind, int catid);
  TCategory* FindCategory(int kind, int catid);
  int CategoryIdAt(int kind, int position);
  QString CategoryName(int kind, int catid);
  int CategoryType(int kind, int catid);
  TColor CategoryBackColor(int kind, int catid);
  const QStringList& GroupNames() const { return groupNames_; }
  int InsertCategory(TCategory* category);
  void UpdateCategory(TCategory* category);
  void RemoveCategory(int catid);
  bool CategoryUsedByTransactions(int catid);
  bool CategoryUsedBySchedule(int catid);
  bool ReassignCategory(int oldCatid, int newCatid);
  // The message that refuses a category name, or empty when the name is accepted
  // (then *accepted holds it without trailing blanks). startingName is the
  // category's name when its editor opened, empty for a new one.
  QString CategoryNameProblem(const QString& typed, const QString& startingName, QString* accepted);
  // The starter set (store/starter_categories.cpp): common household expense
  // and income categories with groups and colours, added to a budget that
  // has none; returns how many were added.
  bool HasNoCategories();
  int AddStarterCategories();
  // True once after this run created a new budget file that still has no
  // categories: the window offers the starter set.
  bool TakeStarterCategoriesOffer();

  // ---- Registry of budget files (store/registry.cpp)
  void LoadRegistry();
  void SaveRegistry();
  QString ReadDefaultFileName() const;
  void SetDefaultFile(const TBudgetFile* entry);
  bool IsDefaultFile(const TBudgetFile* entry) const;
  bool AliasInUse(const QString& alias, const TBudgetFile* leaveOut) const;
  bool FileNameInUse(const QString& fileName, const TBudgetFile* leaveOut) const;
  QString DefaultAlias() const;
  // The entry with exactly this file name, registered under the next free
  // default alias when there is none.
  TBudgetFile* RegisterBudgetFile(const QString& fileName);
  QString DefaultBudgetFileName(bool firstOnly) const;
  bool RunBudgetFileDialog(TBudgetFile* entry, int use);
  // An empty budget file; on failure the error holds the engine's message.
  TFileCareResult CreateBudgetFile(const QString& fileName);
  // Removes a registry entry; the open budget keeps its entry alive when it is the one removed.
  void RemoveRegistryEntry(int index);

  // ---- The transaction list (store/transaction_list_loader.cpp)
  // Reloads tmTransactions from the period's query and selects the id (0: the
  // current row); the remembered sort and the search filter apply again.
  void LoadTransactionList(int tid);
  // Binds the query to the period, then LoadTransactionList; nothing without a connected file.
  void RefreshTransactionList(int tid);
  // Remembers the sort (field names separated by ";", one direction for all)
  // and sorts tmTransactions with it; every reload sorts the same way.
  void SortTransactionList(const QString& fields, bool descending);
  void ReapplySort();
  // Sorting and searching of the lists (store/list_search.cpp)
  // Stores the search text of a list (slots ssTransactions, ssCategories,
  // ssSchedule of store/search_rules.h) trimmed and lower-cased, and filters
  // that list with it.
  void SetSearchText(int slot, const QString& text);
  // Filters the list anew over every row, or shows every row for an empty text.
  void ApplyFilter(TTransactionList& list, const QString& text);
  void ApplyFilter(jet::Dataset& dataset, const QString& text, const std::function<bool(jet::Dataset&)>& filterRecord);
  // The transaction list's rule for a stored search text.
  bool MatchesSearch(const QString& searchText, const QString& categoryName, double outflow, double inflow, const QString& notes) const;
  // The record filters of the searchable lists; each reads its slot.
  bool tmTransactionsFilterRecord(const TTransactionRow& row);
  bool quCategoriesFilterRecord(jet::Dataset& dataset);
  bool quScheduleFilterRecord(jet::Dataset& dataset);
  // Moves to the row after the current one and returns its id; when the
  // current row is the last one (or that id is 0), to the row before it
  // instead; 0 and no move when there is none.
  int NeighbourId(TTransactionList& list);
  int NeighbourId(jet::Dataset& dataset, const QString& idField);
  QString SearchTexts[4];


  // ---- Budget file maintenance (support/)
  // Each operation on the whole file ends with the connection closed; the
  // caller opens the budget again. On failure the budget file is the old,
  // complete file, and the result says so.
  // support/backup.cpp
  void LoadBackupSettings();  // once per run; later calls keep what is loaded
  void SaveBackupSettings(const TBackupSettings& settings);
  // The folder copies go to: the setting, or the budget file's own folder.
  QString BackupFolder() const;
  // A checked copy in the backup folder, when forced or when the file changed
  // since the last backup; fileName is the copy's name. Nothing made (not ok,
  // no error) when there was nothing to back up.
  TFileCareResult BackupBudgetFile(bool force);
  // support/budget_file_ops.cpp
  TFileCareResult CompactBudgetFile();
  // Replaces the target file with a copy of the source; the replaced file goes
  // to the trash (or, without a trash, stays under the result's keptFile).
  TFileCareResult RestoreBudgetFile(const QString& source, const QString& target);
  // Copies the budget to the new name (replacing a file there) and opens it there.
  TFileCareResult SaveBudgetFileAs(const QString& newFileName);
  // Sets, changes or (with an empty text) removes the password of the open budget.
  TFileCareResult SetDatabasePassword(const QString& newPassword);
  // support/bulk_delete.cpp
  // The oldest transaction's date, or today when there is none.
  TDateTime FirstTransactionDate();
  // The transactions from the first to the last day, both included.
  int CountTransactionsInRange(TDateTime firstDay, TDateTime lastDay);
  // Deletes them and returns how many were deleted; opens the budget first when it is closed.
  int DeleteTransactionsInRange(TDateTime firstDay, TDateTime lastDay);

  // ---- Recurring items (recurring/)
  // The recurring list (select s.*, c.name ...); RefreshRecurringList opens it.
  jet::Dataset& quSchedule();
  // A null dataset stands for quSchedule.
  bool ReadSchedule(TSchedule* item, jet::Dataset* dataset = nullptr);
  bool WriteSchedule(TSchedule* item, jet::Dataset* dataset);
  bool AddSchedule(TSchedule* item, jet::Dataset* dataset = nullptr);
  bool UpdateSchedule(TSchedule* item, jet::Dataset* dataset = nullptr);
  void DeleteSchedule(int atid);
  void ScheduleToTransaction(const TSchedule* item, TTransaction* transaction);
  void ScheduleFromTransaction(const TBaseTransaction* source, TSchedule* item);
  // The recurring editor's values into the item: the category and the
  // recurrence are given by their list positions; end 0 means no end date.
  void SetScheduleFields(TSchedule* item, int type, bool hold, const QString& notes, double amount, int categoryPosition,
                         int schedulePosition, TDateTime end, TDateTime start);
  // The due occurrences of one row of the schedule table, in date order.
  int CollectItemOccurrences(jet::Dataset* table, int atid, const TOccurrenceCallback& callback);
  // Of one item (atid above 0) or of all items.
  int CollectDueOccurrences(int atid, const TOccurrenceCallback& callback);
  bool ApproveOccurrence(TTransaction* occurrence);
  // The approval list: the due occurrences ordered by recurrence name.
  TOccurrenceList DueOccurrences(int atid);
  // Approves the occurrences at the positions not skipped, in list order;
  // returns the ids of the transactions stored.
  QList<int> ApproveOccurrences(const TOccurrenceList& occurrences, const QSet<int>& skipped = {});
  int CountWaitingItems();
  void RefreshRecurringList(int atid = 0);  // 0 keeps the current row
  QString ScheduleTypeName(int stype) const;
  // Process (no date) and Process as Today (the current moment) of the
  // current row; a null dataset stands for quSchedule.
  TProcessResult ProcessSelectedItem(jet::Dataset* dataset = nullptr, std::optional<TDateTime> date = {});
  // Books the occurrence a held or random item stands at: a transaction of the
  // item's date and, for a held item that is not random, the next date moved
  // on (only when due, within its end date, with a next date; else nothing is
  // booked). The item, written as `write` says, and the transaction are one
  // change of the file: both are stored or neither. A null dataset stands for quSchedule.
  TProcessResult BookItemOccurrence(TSchedule* item, TItemWrite write, jet::Dataset* dataset = nullptr);
  // Asks first; on Yes processes the current row as of now.
  TProcessResult ProcessSelectedItemAsToday(jet::Dataset* dataset = nullptr);
  // The expected income and expenses of the recurring items for the calendar month of the date.
  void ComputeExpectedTotals(TDateTime date, double* income, double* expenses);
  void UpdateExpectedTotals();  // of PeriodStart, into ExpectedIncome and ExpectedExpenses

  // ---- Period and totals (reports/)
  TDateTime PeriodStart = 0;  // first day, inclusive
  TDateTime PeriodEnd = 0;  // exclusive
  double ActualIncome = 0;
  double ActualExpenses = 0;
  double ActualNet = 0;
  double RunningTotal = 0;
  // The running total is still being added up in the background (see
  // ComputeActualTotals); RunningTotal is 0 meanwhile.
  bool RunningTotalPending = false;
  double ExpectedIncome = 0;
  double ExpectedExpenses = 0;
  // The category summaries of the shown month (reports/category_summary.h) and
  // the transactions of the current summary row. They only keep a reference to
  // dbConnection until they are opened.
  TQueryDataset quCategories{dbConnection, CategorySummarySql(TSummaryKind::Categories)};
  TQueryDataset quCategoriesColor{dbConnection, CategorySummarySql(TSummaryKind::Color)};
  TQueryDataset quMonthlyReport{dbConnection, CategorySummarySql(TSummaryKind::GroupYtd)};
  TQueryDataset quLast12MonthsReport{dbConnection, CategorySummarySql(TSummaryKind::Group12)};
  TQueryDataset quTransCat{dbConnection, kTransCatSql};
  // reports/period.cpp
  void SetMonthPeriod(TDateTime date);  // the whole calendar month of the date
  void SetDayPeriod(TDateTime date);  // that day alone
  bool IsDayPeriod() const;
  void SetPeriodParams(jet::Dataset* dataset, TDateTime endDate, TDateTime startDate);
  // Sets a parameter the dataset's statement names; true when the value changed.
  bool SetQueryParam(jet::Dataset* dataset, const QString& name, const QVariant& value, TParamType type);
  // reports/category_summary.cpp
  jet::Dataset& SummaryDataset(TSummaryKind kind);
  // Re-runs quCategories and quTransCat for the period, on the given category
  // or (with -1) the current one; the three report datasets get their
  // parameters and are re-run by their reports.
  void RefreshCategorySummary(int catid);
  void LocateCategory(int catid);
  // quTransCat follows the current row of quCategories.
  void RefreshTransCatDetail();
  // reports/actual_totals.cpp
  void ComputeActualTotals(TRunningTotal when);
  // sum(inflow-outflow) of the transactions dated before the date (quInitialRunning); 0 when none.
  double InitialRunningTotal(TDateTime date);
  // reports/period_sums.cpp: runs a period question (a summary's, a chart's,
  // a report's) from the kept month sums where they answer it, else its statement.
  void ForEachPeriodRow(const TKeptQuery& query, const QVariantMap& params, const std::function<void(sqlite3_stmt*)>& row);
  // Builds the kept sums now unless they are current (the first period question would).
  void PreparePeriodSums();
  // reports/background_sums.cpp: starts making the kept sums in another
  // thread (reports/kept_sums.h); they are taken on this thread when ready,
  // or by the first question, which waits for them. ended is called on this
  // thread once the running total's pass is over, taken or given up.
  void PrepareRunningSumsInBackground(std::function<void()> ended);
  void PreparePeriodSumsInBackground();
  bool PeriodSumsBuilding() const;
  bool RunningSumsBuilding() const;
  // reports/csv_export.cpp; failures to write raise EInOutError.
  void ExportCategoriesCsv(const QString& fileName, TDateTime calendarDate);
  void ExportTransactionsCsv(const QString& fileName);
  static QString CsvQuote(const QString& text);

  // ---- Statement import (import/)
  // import/import_patterns.cpp
  int FindImportedReference(const QString& reference);  // tid of a transaction with it, or 0
  int MatchImportPattern(const QString& text);  // catid the first pattern it contains gives, or 0
  void LearnImportPattern(const QString& text, int catid);
  void StoreImportPattern(TCategoryImportPattern* pattern);
  // The open file's patterns, in the order they were learned.
  void LoadImportPatterns();

  // ---- State
  TApplicationSchema* DeclaredSchema() const { return declaredSchema_.get(); }
  TSettingsFile& Settings() { return *settings_; }
  bool HasSettings() const { return settings_ != nullptr; }
  jet::Connection dbConnection;
  // The steps Undo and Redo of the Edit menu take back and do again.
  TUndoHistory& History() { return undoHistory_; }
  TBudgetFile* CurrentFile = nullptr;
  QString DbPassword;
  bool dataChanged = false;
  TTransactionList tmTransactions;
  QStringList ScheduleNames;  // the recurrence names, in list order
  TDailyTotals DailyTotals;
  TCategoryImportPatterns ImportPatterns;
  TUniStringList<TCategory> AllCategories;  // owns the categories
  TUniStringList<TCategory> ExpenseCategories;  // references
  TUniStringList<TCategory> IncomeCategories;  // references
  TUniStringList<TBudgetFile> BudgetFiles;
  QString TransactionSortFields;  // the remembered sort of tmTransactions
  bool TransactionSortDescending = false;
  bool BackupSettingsLoaded = false;
  TBackupSettings BackupSettings;

 private:
  void ClearCategoryCache();
  void FreeDataModule();
  bool PostSchedule(TSchedule* item, jet::Dataset* dataset, void (jet::Dataset::*start)());
  void AppendFramingCategories();
  // Period and totals
  bool LocateSummaryRow(int catid);
  bool SetTransCatCategory();
  void AddToDailyTotals(TDateTime tdate, int catid, double inflow, double outflow);
  void PrepareInBackground(TKeptSums& kept, int restarts, std::function<void()> ended);
  // Before the connection closes: no pass may read or write the file while
  // it is copied or replaced.
  void EndBackgroundPasses();
  bool periodPassWaiting_ = false;  // starts when the running total's pass ends
  TRunningSums runningSums_;
  TPeriodSums periodSums_;
  TUndoHistory undoHistory_{dbConnection};
  TNotesCompletion notesCompletion_;

  const TSearchMatcher& SearchMatcher(int slot);
  std::optional<TSearchMatcher> searchMatchers_[4];

  QString settingsFileName_;
  std::unique_ptr<TApplicationSchema> declaredSchema_;
  std::unique_ptr<TSettingsFile> settings_;
  QStringList groupNames_;
  std::unique_ptr<TCategory> unknownCategory_;
  std::unique_ptr<TCategory> addNewCategory_;
  QString openError_;
  std::unique_ptr<TBudgetFile> detachedCurrentFile_;  // CurrentFile after its entry left the registry
  std::unique_ptr<jet::Dataset> quSchedule_;  // made on first use, with the connection
  bool starterCategoriesOffer_ = false;
  bool terminateRequested_ = false;
  int exitCode_ = 0;
};
