// Backup copies of the budget file with a history per budget file, and the
// backup settings.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/data_module.h"
#include "support/budget_file_ops.h"
#include "support/safe_files.h"

namespace {
const QString kLocationKey = QStringLiteral("Backup\\Location");
const QString kSuffixKey = QStringLiteral("Backup\\Suffix");
const QString kHistoriesKey = QStringLiteral("Backup\\Histories");

QString HistoryListPath(const QString& alias) { return QStringLiteral("Backup\\HistoryList\\") + alias; }
}  // namespace

void Tdm::LoadBackupSettings() {
  if (BackupSettingsLoaded) return;
  BackupSettings = {};
  BackupSettings.Location = settings_->ReadString(kLocationKey);
  BackupSettings.Configured = !BackupSettings.Location.isEmpty();
  if (settings_->ValueExists(kSuffixKey)) BackupSettings.Suffix = settings_->ReadString(kSuffixKey);
  // A count that cannot be read keeps one older copy.
  if (settings_->ValueExists(kHistoriesKey)) BackupSettings.Histories = settings_->ReadInteger(kHistoriesKey, 1);
  BackupSettingsLoaded = true;
}

void Tdm::SaveBackupSettings(const TBackupSettings& settings) {
  BackupSettings = settings;
  BackupSettings.Configured = true;
  BackupSettingsLoaded = true;
  settings_->WriteString(kLocationKey, settings.Location);
  settings_->WriteString(kSuffixKey, settings.Suffix);
  settings_->WriteInteger(kHistoriesKey, settings.Histories);
}

QString Tdm::BackupFolder() const {
  if (!BackupSettings.Location.isEmpty()) return BackupSettings.Location;
  return CurrentFile ? QFileInfo(CurrentFile->FileName).absolutePath() : QString();
}

// The copy is written under a temporary name, checked, and only then given its
// name: a copy under a backup name is always complete. Older copies are pruned
// only once the new one is in place, so a failed backup never costs one.
TFileCareResult Tdm::BackupBudgetFile(bool force) {
  RememberLastTransaction();
  if (!force && !dataChanged) return {};
  if (!CurrentFile) return {false, {}, QStringLiteral("No budget file is open."), {}};
  const bool wasChanged = dataChanged;
  dataChanged = false;
  const QString listPath = HistoryListPath(CurrentFile->Alias);
  QStringList history = settings_->ReadStringList(listPath);
  LoadBackupSettings();
  const QString copyName = FreeBackupCopyName(BackupFolder(), CurrentFile->FileName, BackupSettings.Suffix, QDateTime::currentDateTime());
  CloseBudget();

  const QString partial = SideFileName(copyName);
  QFile::remove(partial);
  QString error = CopyFileDurably(CurrentFile->FileName, partial);
  if (error.isEmpty() && FileStepFails(TFileStep::CheckCopy)) error = QStringLiteral("the copy failed its check");
  if (error.isEmpty()) {
    const QString problem = jet::Connection::IntegrityProblem(partial, DbPassword);
    if (!problem.isEmpty()) error = QStringLiteral("the copy failed its check: ") + problem;
  }
  if (error.isEmpty()) error = PlaceWithoutReplacing(partial, copyName);
  if (!error.isEmpty()) {
    QFile::remove(partial);
    dataChanged = wasChanged;
    return {false, {}, QStringLiteral("The backup copy \"%1\" was not made: %2. The budget file \"%3\" is unchanged.")
                           .arg(QDir::toNativeSeparators(copyName), error, QDir::toNativeSeparators(CurrentFile->FileName)), {}};
  }

  history << copyName;
  while (history.size() > BackupSettings.Histories + 1) {
    const QString oldest = history.takeFirst();
    if (QFileInfo::exists(oldest)) QFile::remove(oldest);  // a copy that cannot be deleted is only forgotten
  }
  settings_->WriteStringList(listPath, history);
  return {true, copyName, {}, {}};
}
