/*
 * Runs the data module's life cycle. Construction wires the transaction filter, the four summary
 * datasets and the undo callback. DataModuleCreate picks and opens the start-up budget, OpenBudget
 * connects and reloads the caches, and CloseBudget, SwitchBudgetFile and teardown release them.
 * declaredSchema_ marks a created module: both teardown paths do nothing without it, and
 * FreeDataModule resets it, so teardown runs once. CurrentFile points either into BudgetFiles or
 * at detachedCurrentFile_.
 */
#include "store/data_module.h"

#include <QFileInfo>

#include "base/run_then_finish.h"
#include "recurring/recurrence_rules.h"
#include "store/db_schema.h"

Tdm::Tdm(QString settingsFileName) : settingsFileName_(std::move(settingsFileName)) {
  tmTransactions.SetOnFilterRecord([this](const TTransactionRow& row) { return tmTransactionsFilterRecord(row); });
  for (TSummaryKind kind : {TSummaryKind::Categories, TSummaryKind::Color, TSummaryKind::GroupYtd, TSummaryKind::Group12})
    MakePeriodDataset(SummaryDataset(kind), dbConnection, periodSums_, CategorySummaryQuery(kind));
  // Whenever the undo history calls back, the category cache is reloaded from the file.
  undoHistory_.OnWrittenBack = [this] { RebuildCategoryCache(); };
}

// The command line and the tests end here: only the program's own end (the
// program entry calls DataModuleDestroy) makes the automatic backup.
Tdm::~Tdm() {
  // Without declaredSchema_, either creation never ran or DataModuleDestroy has already freed
  // everything.
  if (!declaredSchema_) return;
  try {
    if (settings_) RememberLastTransaction();
  } catch (...) {
    // teardown never fails
  }
  FreeDataModule();
}

void Tdm::DataModuleCreate() {
  declaredSchema_ = std::make_unique<TApplicationSchema>();
  // When another instance is running, start-up ends with exit code 0 before the settings file is
  // made.
  if (Dialogs.CheckSingleInstance && !Dialogs.CheckSingleInstance()) {
    terminateRequested_ = true;
    exitCode_ = 0;
    return;
  }
  CreateWithoutBudget();
  // When no file is chosen (the dialog is cancelled or no manager is installed), termination is
  // requested instead of opening.
  CurrentFile = ChooseStartupBudgetFile();
  if (CurrentFile) OpenBudget();
  else terminateRequested_ = true;
}

void Tdm::CreateWithoutBudget() {
  if (!declaredSchema_) declaredSchema_ = std::make_unique<TApplicationSchema>();
  settings_ = std::make_unique<TSettingsFile>(settingsFileName_);
  tmTransactions.Close();
  TransactionSortFields.clear();
  TransactionSortDescending = false;
  DbPassword.clear();
  BackupSettingsLoaded = false;
  RebuildCategoryCache();
}

bool Tdm::OpenBudgetFile(const QString& fileName, const QString& password) {
  CloseBudget();
  // CloseBudget runs first. The alias is the complete base name, so "home.budget.db" gives
  // "home.budget". Assigning the new entry frees any previous detached file.
  detachedCurrentFile_ = std::make_unique<TBudgetFile>(TBudgetFile{fileName, QFileInfo(fileName).completeBaseName()});
  CurrentFile = detachedCurrentFile_.get();
  DbPassword = password;
  OpenBudget();
  return IsConnected();
}

void Tdm::DataModuleDestroy() {
  if (!declaredSchema_) return;
  try {
    // Remembers the current transaction, then copies the file when it changed during the run.
    if (settings_) BackupBudgetFile(false);
  } catch (...) {
    // teardown never fails
  }
  FreeDataModule();
}

// Every step runs in one try block, so an exception skips the remaining clearing steps, but
// declaredSchema_ is still reset. Background passes end before the connection closes, and
// CurrentFile is nulled before the objects it may point at are freed.
void Tdm::FreeDataModule() {
  try {
    EndBackgroundPasses();
    dbConnection.Close();
    DailyTotals.Clear();
    ScheduleNames.clear();
    ImportPatterns.Clear();
    ClearCategoryCache();
    unknownCategory_.reset();
    addNewCategory_.reset();
    CurrentFile = nullptr;
    detachedCurrentFile_.reset();
    BudgetFiles.Clear();
  } catch (...) {
  }
  declaredSchema_.reset();
}

TBudgetFile* Tdm::ChooseStartupBudgetFile() {
  const QString defaultFile = ReadDefaultFileName();
  LoadRegistry();
  // A default file that exists is registered (or its entry found) and opened without asking. A
  // missing default falls through to the manager or the creation dialog.
  if (!defaultFile.isEmpty() && QFileInfo::exists(defaultFile)) {
    return RegisterBudgetFile(defaultFile);
  }
  if (BudgetFiles.Count() > 0)
    return Dialogs.ShowBudgetFileManager ? Dialogs.ShowBudgetFileManager(nullptr) : nullptr;

  TBudgetFile scratch;
  // With no registered files, the dialog in use 1 supplies a file, and the new entry is
  // registered, saved and made the default.
  if (!RunBudgetFileDialog(&scratch, 1)) return nullptr;
  auto* entry = new TBudgetFile(scratch);
  BudgetFiles.AddObject(entry->Alias, entry);
  SaveRegistry();
  SetDefaultFile(entry);
  return entry;
}

void Tdm::OpenBudget() {
  RunThenFinish(
      [this] {
        ConnectBudget();
        ScheduleNames = RecurrenceNames();
        LoadImportPatterns();
      },
      [this] { RebuildCategoryCache(); });
}

QString Tdm::BuildConnectionString(const QString& fileName, const QString& password) {
  return jet::Connection::BuildConnectionString(fileName, password);
}

bool Tdm::IsPasswordError() const {
  const auto& errors = dbConnection.Errors();
  // Only the first engine error is checked against the password error number.
  return !errors.isEmpty() && errors.first().Number() == jet::kPasswordErrorNumber;
}

void Tdm::ConnectBudget() {
  openError_.clear();
  // These are cleared even when no file is current or the file is missing, so nothing from the
  // previous file survives.
  undoHistory_.Clear();
  notesCompletion_.Reset();
  if (!CurrentFile) return;
  EndBackgroundPasses();
  dbConnection.Close();
  // A missing file leaves the module disconnected with openError_ empty.
  if (!QFileInfo::exists(CurrentFile->FileName)) return;
  // Each refused password prompts again. A cancelled prompt, or no prompt installed, leaves the
  // module disconnected with no error text. Any other engine error records its message and stops.
  // For example, two wrong passwords and then the right one make three Open attempts.
  for (;;) {
    try {
      dbConnection.Open(BuildConnectionString(CurrentFile->FileName, DbPassword));
      break;
    } catch (const jet::EngineError& e) {
      if (IsPasswordError()) {
        QString typed;
        if (Dialogs.AskDatabasePassword && Dialogs.AskDatabasePassword(&typed)) {
          DbPassword = typed;
          continue;
        }
        break;
      }
      openError_ = e.Message();
      break;
    }
  }
  // Called after every attempt; UpdateSchema itself returns when not connected.
  UpdateSchema();
}

void Tdm::UpdateSchema() {
  if (!IsConnected()) return;
  TJetDBSchema reconciler(dbConnection);
  reconciler.Reconcile(*declaredSchema_);
}

// The datasets go with the connection: none keeps rows of a file that is no longer open.
void Tdm::CloseBudget() {
  for (jet::Dataset* dataset : {static_cast<jet::Dataset*>(&quCategories), static_cast<jet::Dataset*>(&quCategoriesColor),
                                static_cast<jet::Dataset*>(&quMonthlyReport), static_cast<jet::Dataset*>(&quLast12MonthsReport),
                                static_cast<jet::Dataset*>(&quTransCat)})
    dataset->Close();
  quSchedule().Close();
  ImportPatterns.Clear();  // their keys belong to this file's table
  undoHistory_.Clear();
  notesCompletion_.Reset();
  EndBackgroundPasses();
  dbConnection.Close();
}

bool Tdm::SwitchBudgetFile(TBudgetFile* file) {
  // Runs while the old file is still open and current, so its row is saved under the old alias.
  RememberLastTransaction();
  // Choosing a different entry drops the detached file; choosing the same file again keeps it.
  if (CurrentFile != file) detachedCurrentFile_.reset();
  CurrentFile = file;
  SaveRegistry();
  CloseBudget();
  // The new file is first tried without a password; a protected file then prompts through
  // ConnectBudget.
  DbPassword.clear();
  OpenBudget();
  return IsConnected();
}

// Only a registered file's row is remembered: the alias of a file opened
// without the registry (the command line) is made up and may be another
// file's.
void Tdm::RememberLastTransaction() {
  if (!IsConnected() || !CurrentFile || !tmTransactions.Active() || tmTransactions.Eof()) return;
  if (!FileNameInUse(CurrentFile->FileName, nullptr)) return;
  const int tid = tmTransactions.Current().tid;
  // Only a positive id is saved, under the alias followed by "_LastTransaction".
  if (tid > 0) settings_->WriteInteger(CurrentFile->Alias + QStringLiteral("_LastTransaction"), tid);
}

void Tdm::PositionOnLastTransaction() {
  if (!tmTransactions.Active() || !CurrentFile) return;
  tmTransactions.DisableControls();
  const int tid = settings_->ReadInteger(CurrentFile->Alias + QStringLiteral("_LastTransaction"), 0);
  // Tries the saved row first, then the first row of today, then the last row, with controls
  // disabled during the moves.
  bool found = tid > 0 && tmTransactions.LocateTid(tid);
  if (!found) found = LocateDay(Today());
  if (!found) tmTransactions.Last();
  tmTransactions.EnableControls();
}

// Moves the current row only: the views follow the move, no reset needed.
bool Tdm::LocateDay(TDateTime date) { return IsConnected() && tmTransactions.LocateDay(date); }
