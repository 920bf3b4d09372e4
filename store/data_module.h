// Tdm, the data module: the one owner of the open budget file.
//
// It holds the connection, the settings file, the caches and the datasets,
// and it is the only object that talks to the engine. Windows fill a record,
// hand it to a Tdm operation and free it. The operations are implemented in
// the folder of the subsystem they belong to; this header keeps them together
// because they are the vocabulary every window uses.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "store/application_schema.h"
#include "store/business_model.h"
#include "store/jet_engine.h"
#include "store/settings_file.h"
#include "store/transaction_list.h"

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
  // The error report window for a failure the user chose to report.
  std::function<void(const QString& message)> ReportError;
};

// The category list kinds.
enum : int { ckAll = 0, ckExpense = 1, ckIncome = 2, ckRefund = 3 };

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
  bool IsConnected() const { return dbConnection.Connected(); }
  void CloseBudget();
  bool SwitchBudgetFile(TBudgetFile* file);
  void RememberLastTransaction();
  void PositionOnLastTransaction();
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
  void FillFromEntry(TTransaction* record, int kind, const QString& notes, double amount, int position, TDateTime date);
  void DeriveTransactionType(TBaseTransaction* record);
  std::unique_ptr<jet::Dataset> OpenRowById(const QString& table, const QString& key, int id);
  QVariant QueryValue(const QString& sql, const QString& field = {});
  // Deleting a row of tmTransactions itself asks first; true when confirmed.
  bool tmTransactionsBeforeDelete();
  void tmTransactionsAfterDelete();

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

  // ---- Registry of budget files (store/registry.cpp)
  void LoadRegistry();
  void SaveRegistry();
  QString ReadDefaultFileName() const;
  void SetDefaultFile(const TBudgetFile* entry);
  bool IsDefaultFile(const TBudgetFile* entry) const;
  bool AliasInUse(const QString& alias, const TBudgetFile* leaveOut) const;
  bool FileNameInUse(const QString& fileName, const TBudgetFile* leaveOut) const;
  QString DefaultAlias() const;
  QString DefaultBudgetFileName(bool firstOnly) const;
  bool RunBudgetFileDialog(TBudgetFile* entry, int use);
  bool CreateBudgetFile(const QString& fileName);
  // Removes a registry entry; the open budget keeps its entry alive when it is the one removed.
  void RemoveRegistryEntry(int index);

  // ---- Budget file maintenance (support/)
  // Replaces the target file with a copy of the source; the replaced file goes to the trash.
  bool RestoreBudgetFile(const QString& source, const QString& target);

  // ---- Recurring items (recurring/)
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
  double ExpectedIncome = 0;
  double ExpectedExpenses = 0;

  // ---- Statement import (import/)

  // ---- State
  TApplicationSchema* DeclaredSchema() const { return declaredSchema_.get(); }
  TSettingsFile& Settings() { return *settings_; }
  jet::Connection dbConnection;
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

 private:
  void ClearCategoryCache();
  void AppendFramingCategories();

  QString settingsFileName_;
  std::unique_ptr<TApplicationSchema> declaredSchema_;
  std::unique_ptr<TSettingsFile> settings_;
  QStringList groupNames_;
  std::unique_ptr<TCategory> unknownCategory_;
  std::unique_ptr<TCategory> addNewCategory_;
  std::unique_ptr<TBudgetFile> detachedCurrentFile_;  // CurrentFile after its entry left the registry
  bool terminateRequested_ = false;
  int exitCode_ = 0;
};
