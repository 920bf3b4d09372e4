// Commands on the whole budget file: backup, compaction, restore, save-as,
// password; and the deletion of a range of transactions.
#include <QDir>
#include <QFileInfo>

#include "cli/commands.h"
#include "store/data_module.h"

namespace cli {

namespace {
// Lets a command end with `return Finish(...)`. A failed result becomes a CliError that carries
// the result's error text, which main prints with exit code 1. A successful result gives kSuccess.
int Finish(const TFileCareResult& result) {
  if (!result) throw CliError(result.error);
  return kSuccess;
}

// The backup history is kept per alias: a registered file keeps its entry's alias.
void TakeRegisteredAlias(Tdm& dm) {
  // The registry is loaded before the scan, so BudgetFiles lists the registered files. QFileInfo
  // equality compares the two paths as files, not as strings. If no entry matches, the alias stays
  // as it is. If several match, the last one wins.
  dm.LoadRegistry();
  for (int i = 0; i < dm.BudgetFiles.Count(); ++i)
    if (QFileInfo(dm.BudgetFiles.Objects(i)->FileName) == QFileInfo(dm.CurrentFile->FileName))
      dm.CurrentFile->Alias = dm.BudgetFiles.Objects(i)->Alias;
}

// Backup settings are loaded and saved only when --location, --suffix or --histories is given.
// Otherwise the stored settings are left untouched.
void ApplyBackupOptions(Tdm& dm, const Args& args) {
  const bool changes = args.Has(QStringLiteral("location")) || args.Has(QStringLiteral("suffix")) || args.Has(QStringLiteral("histories"));
  if (!changes) return;
  dm.LoadBackupSettings();
  TBackupSettings settings = dm.BackupSettings;
  // A relative --location is made absolute against the working directory. Without it, an empty
  // stored location is filled with BackupFolder(), so saved settings always name a folder.
  if (args.Has(QStringLiteral("location"))) settings.Location = QDir(args.Option(QStringLiteral("location"))).absolutePath();
  else if (settings.Location.isEmpty()) settings.Location = dm.BackupFolder();
  if (args.Has(QStringLiteral("suffix"))) settings.Suffix = args.Option(QStringLiteral("suffix"));
  if (args.Has(QStringLiteral("histories"))) {
    bool ok = false;
    settings.Histories = args.Option(QStringLiteral("histories")).toInt(&ok);
    // The limits are inclusive. "21" or "5x" is a usage error, and nothing is saved because the
    // throw comes before SaveBackupSettings.
    if (!ok || settings.Histories < 0 || settings.Histories > 20) throw CliError(QStringLiteral("--histories takes a number from 0 to 20"), kUsage);
  }
  dm.SaveBackupSettings(settings);
}
}  // namespace

int CmdBackup(const Args& args) {
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  // The alias is taken before the options are applied and the backup runs, so the backup is filed
  // under the registered alias.
  TakeRegisteredAlias(*dm);
  ApplyBackupOptions(*dm, args);
  const TFileCareResult result = dm->BackupBudgetFile(true);
  // Finish throws on failure, so the backup's file name is printed only after a successful backup.
  Finish(result);
  Out() << QDir::toNativeSeparators(result.fileName) << '\n';
  return kSuccess;
}

int CmdCompact(const Args& args) { return Finish(OpenBudget(args)->CompactBudgetFile()); }

int CmdRestore(const Args& args) {
  const QString target = args.Positional(0, QStringLiteral("BUDGET"));
  const QString source = args.Required(QStringLiteral("from"));
  // Only the source is checked here. The target is passed on as an absolute path and is never
  // opened as a budget.
  if (!QFileInfo(source).isFile()) throw CliError(QStringLiteral("no such file: ") + source);
  Tdm dm;
  dm.CreateWithoutBudget();
  const TFileCareResult result = dm.RestoreBudgetFile(QFileInfo(source).absoluteFilePath(), QFileInfo(target).absoluteFilePath());
  Finish(result);
  // A kept file still counts as success. The warning goes to standard error, so standard output
  // stays empty.
  if (!result.keptFile.isEmpty()) Err() << "the previous file could not go to the trash and was kept as " << result.keptFile << '\n';
  return kSuccess;
}

int CmdSaveAs(const Args& args) {
  // The new name is the second positional word and is made absolute before the budget is opened.
  const QString newName = QFileInfo(args.Positional(1, QStringLiteral("NEWFILE"))).absoluteFilePath();
  return Finish(OpenBudget(args)->SaveBudgetFileAs(newName));
}

int CmdPassword(const Args& args) {
  // The new password is read from a file rather than taken from the command line.
  const QString newPassword = ReadPasswordFile(args.Required(QStringLiteral("new-password-file")));
  return Finish(OpenBudget(args)->SetDatabasePassword(newPassword));
}

int CmdDeleteRange(const Args& args) {
  const double first = ParseIsoDate(args.Required(QStringLiteral("from")), QStringLiteral("from"));
  const double last = ParseIsoDate(args.Required(QStringLiteral("to")), QStringLiteral("to"));
  // Dates are day numbers, so --from equal to --to is a one-day range. Both dates are checked
  // before the budget is opened, so a usage error never opens the file.
  if (first > last) throw CliError(QStringLiteral("--from is later than --to"), kUsage);
  std::unique_ptr<Tdm> dm = OpenBudget(args);
  // Prints whatever DeleteTransactionsInRange returns, on one line.
  Out() << dm->DeleteTransactionsInRange(first, last) << '\n';
  return kSuccess;
}

}  // namespace cli
