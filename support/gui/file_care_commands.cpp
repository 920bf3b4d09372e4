/*
 * Each command checks that a budget is open, asks the user for what it needs, then runs one Tdm
 * operation on the whole file with the views' controls held back and a wait cursor shown, and
 * finally reopens the budget through the window's ReloadBudget before reporting the outcome.
 * OnWholeFile ties these steps together so that the reload follows every operation, including
 * failed ones. The bulk deletion keeps the same order, but handles its optional backup itself and
 * reloads only after the deletion.
 */
#include "support/gui/file_care_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

#include "base/run_then_finish.h"
#include "base/utils.h"
#include "store/data_module.h"
#include "support/gui/form_backup_setup.h"
#include "support/gui/form_bulk_delete.h"
#include "support/gui/form_protect_database.h"
#include "ui/file_box.h"

namespace {
// The wait cursor and the lists held back while the file is closed under them.
class TWholeFileWork {
 public:
  // The controls are disabled before the operation closes the file under the datasets, and the
  // destructor enables them again in reverse order, so they and the cursor come back on any exit
  // from the enclosing scope.
  explicit TWholeFileWork(Tdm& dm) : dm_(dm) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dm_.tmTransactions.DisableControls();
    for (jet::Dataset* dataset : Datasets()) dataset->DisableControls();
  }
  ~TWholeFileWork() {
    for (jet::Dataset* dataset : Datasets()) dataset->EnableControls();
    dm_.tmTransactions.EnableControls();
    QApplication::restoreOverrideCursor();
  }
  // Copies are forbidden because each copy's destructor would enable the controls and restore the
  // cursor once more than they were disabled and set.
  TWholeFileWork(const TWholeFileWork&) = delete;
  TWholeFileWork& operator=(const TWholeFileWork&) = delete;

 private:
  QList<jet::Dataset*> Datasets() const { return {&dm_.quCategories, &dm_.quTransCat, &dm_.quSchedule()}; }
  Tdm& dm_;
};

// Runs an operation that closes the budget file, then opens the budget again,
// also when the operation failed.
TFileCareResult OnWholeFile(const TFileCareWindow& window, const std::function<TFileCareResult()>& operation) {
  TFileCareResult result;
  // The work object lives inside the first function, so the controls and cursor are restored
  // before ReloadBudget runs.
  RunThenFinish(
      [&] {
        TWholeFileWork work(window.dm);
        result = operation();
      },
      [&] { window.ReloadBudget(); });
  return result;
}

void ShowFailure(const QString& error) {
  MessageBoxText(error, kApplicationTitle, mb::Ok | mb::IconError);
}

void ShowOutcome(const TFileCareResult& result, const QString& success) {
  if (result) ShowMessage(success);
  else ShowFailure(result.error);
}

QString ShortDate(TDateTime day) { return QLocale().toString(ValueToDate(day), QLocale::ShortFormat); }
}  // namespace

void Backup1Click(const TFileCareWindow& window) {
  Tdm& dm = window.dm;
  if (!dm.IsConnected()) return;
  dm.LoadBackupSettings();
  // The setup dialog is offered only when no location was ever stored or confirmed; if Configured
  // is still false afterwards, no backup is made.
  if (!dm.BackupSettings.Configured) ExecuteBackupSetup(dm, window.parent);
  if (!dm.BackupSettings.Configured) return;
  // force is true, so a copy is made even when nothing changed since the last backup.
  const TFileCareResult result = OnWholeFile(window, [&] { return dm.BackupBudgetFile(true); });
  ShowOutcome(result, QStringLiteral("The backup for your database is complete."));
}

void Compact1Click(const TFileCareWindow& window) {
  Tdm& dm = window.dm;
  if (!dm.IsConnected()) return;
  const TFileCareResult result = OnWholeFile(window, [&] { return dm.CompactBudgetFile(); });
  ShowOutcome(result, QStringLiteral("The database is compacted."));
}

void Restore1Click(const TFileCareWindow& window) {
  Tdm& dm = window.dm;
  if (!dm.IsConnected() || !dm.CurrentFile) return;
  dm.LoadBackupSettings();
  // The dialog starts in the backup folder: the configured location or, when none is set, the
  // budget file's own folder.
  const QString source = AskFileName({FileDialogKind::Open, QStringLiteral("Restore from backup"), dm.BackupFolder(),
                                      kBudgetFileFilter, QStringLiteral("tvnf")});
  if (source.isEmpty()) return;
  const QString notRestored = QStringLiteral("The database was not restored.");
  // A name that is not an existing regular file, such as a folder, stops here, before the budget
  // is closed.
  if (!QFileInfo(source).isFile()) {
    ShowMessage(notRestored);
    return;
  }
  const QString target = dm.CurrentFile->FileName;
  const TFileCareResult result = OnWholeFile(window, [&] { return dm.RestoreBudgetFile(source, target); });
  // A non-empty keptFile means the restore succeeded, but the previous file stayed under that name
  // instead of going to the trash.
  if (!result) ShowMessage(notRestored + QStringLiteral("\n\n") + result.error);
  else if (result.keptFile.isEmpty())
    ShowMessage(QStringLiteral("The database was restored from selected source. Previous database is moved to the Recycle Bin."));
  else
    ShowMessage(QStringLiteral("The database was restored from selected source. The previous database could not be moved to "
                               "the trash and was kept as \"%1\".").arg(result.keptFile));
}

void SaveAs1Click(const TFileCareWindow& window) {
  Tdm& dm = window.dm;
  if (!dm.IsConnected() || !dm.CurrentFile) return;
  const QString newName = AskFileName({FileDialogKind::Save, QStringLiteral("Save As"), dm.CurrentFile->FileName,
                                       kBudgetFileFilter, QStringLiteral("tvnf")});
  if (newName.isEmpty()) return;
  const TFileCareResult result = OnWholeFile(window, [&] { return dm.SaveBudgetFileAs(newName); });
  ShowOutcome(result, QStringLiteral("The database was saved to the new location."));
}

void SetPassword1Click(const TFileCareWindow& window) {
  Tdm& dm = window.dm;
  if (!dm.IsConnected()) return;
  QString password;
  if (!AskNewDatabasePassword(window.parent, &password)) return;
  const TFileCareResult result = OnWholeFile(window, [&] { return dm.SetDatabasePassword(password); });
  ShowOutcome(result, QStringLiteral("New password has been set for current database."));
}

void mnBackupSettingsClick(const TFileCareWindow& window) { ExecuteBackupSetup(window.dm, window.parent); }

void DeleteAllTransactions1Click(const TFileCareWindow& window) {
  Tdm& dm = window.dm;
  if (!dm.IsConnected()) return;
  TDateTime first = 0, last = 0;
  if (!ChooseDeletionRange(dm.FirstTransactionDate(), &first, &last, window.parent)) return;
  const int count = dm.CountTransactionsInRange(first, last);
  // With no transactions in the range, nothing is closed or deleted.
  if (count <= 0) {
    MessageBoxText(QStringLiteral("No transactions found between %1 and %2.").arg(ShortDate(first), ShortDate(last)),
                   QStringLiteral("Message"), mb::Ok | mb::IconInformation);
    return;
  }
  if (MessageBoxText(QStringLiteral("Delete %1 transactions between %2 and %3?").arg(count).arg(ShortDate(first), ShortDate(last)),
                     QStringLiteral("Warning"), mb::YesNo | mb::IconWarning) != mb::IdYes)
    return;
  if (MessageBoxText(QStringLiteral("Do the backup before deleting transactions?"), QStringLiteral("Warning"),
                     mb::YesNo | mb::IconInformation) == mb::IdYes) {
    // The backup runs with the controls held back but without a reload, so the budget stays closed
    // until DeleteTransactionsInRange opens it again.
    TFileCareResult backup;
    {
      TWholeFileWork work(dm);
      backup = dm.BackupBudgetFile(true);
    }
    // The deletion goes ahead without the copy, as asked; the user learns it is missing.
    if (!backup) ShowFailure(backup.error);
  }
  // The reload runs once the deletion has been attempted, so the views show what is left.
  RunThenFinish([&] { dm.DeleteTransactionsInRange(first, last); }, [&] { window.ReloadBudget(); });
}
