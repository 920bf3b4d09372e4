// Compaction, restore, save-as and the password: each writes the new budget
// file under a temporary name, checks it is complete, and only then gives it
// the budget file's name in one step, so that the name always holds either
// the old or the new complete file.
#include "support/budget_file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "store/data_module.h"
#include "support/safe_files.h"

QString SideFileName(const QString& fileName) {
  const QFileInfo info(fileName);
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  const bool hasExtension = dot > fileName.lastIndexOf(QLatin1Char('/')) && !info.suffix().isEmpty();
  if (!hasExtension) return fileName + QStringLiteral(".~");
  QString side = fileName;
  side[dot + 1] = QLatin1Char('~');
  return side;
}

QString HoldFileName(const QString& fileName) { return SideFileName(fileName) + QLatin1Char('_'); }

QString FreeBackupCopyName(const QString& folder, const QString& budgetFileName, const QString& suffix, const QDateTime& when) {
  QString base = folder;
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  base += QFileInfo(budgetFileName).completeBaseName() + suffix + QLatin1Char('_') +
          when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
  const QString extension = QStringLiteral(".tvnf");
  QString name = base + extension;
  for (int n = 1; QFileInfo::exists(name); ++n) name = base + QLatin1Char('_') + QString::number(n) + extension;
  return name;
}

namespace {
TFileCareResult Failed(const QString& error) { return {false, {}, error, {}}; }

QString Unchanged(const QString& budget) {
  return QStringLiteral(" The budget file \"%1\" is unchanged.").arg(QDir::toNativeSeparators(budget));
}

// A file just written beside the budget: complete on the disk and readable.
QString CheckWrittenFile(const QString& file, const QString& password) {
  if (QFileInfo(file).size() == 0) return QStringLiteral("The new file \"%1\" is empty.").arg(file);
  if (FileStepFails(TFileStep::CheckCopy)) return QStringLiteral("The new file \"%1\" failed its check.").arg(file);
  QString error = FlushToDisk(file);
  if (error.isEmpty()) error = jet::Connection::IntegrityProblem(file, password);
  return error;
}

// Puts a complete new file in the budget's place in one step. With keepAs the
// previous file first gets that second name, which it keeps afterwards.
TFileCareResult PutInPlace(const QString& fresh, const QString& budget, const QString& keepAs = {}) {
  const bool keepPrevious = !keepAs.isEmpty() && QFileInfo::exists(budget);
  if (keepPrevious) {
    const QString error = KeepUnderSecondName(budget, keepAs);
    if (!error.isEmpty()) {
      QFile::remove(fresh);
      return Failed(error + QLatin1Char('.') + Unchanged(budget));
    }
  }
  const QString error = ReplaceInOneStep(fresh, budget);
  if (!error.isEmpty()) {
    QFile::remove(fresh);
    if (keepPrevious) QFile::remove(keepAs);
    return Failed(error + QLatin1Char('.') + Unchanged(budget));
  }
  return {true, budget, {}, keepPrevious ? keepAs : QString()};
}
// Writes the new budget file at the side name, checks it (opened with the
// password it will have), and puts it in the budget's place.
TFileCareResult ReplaceWithSideFile(const QString& budget, const QString& newPassword, const std::function<void()>& writeSide) {
  const QString side = SideFileName(budget);
  try {
    if (FileStepFails(TFileStep::WriteSide)) throw jet::EngineError(QStringLiteral("Cannot write \"%1\".").arg(side));
    writeSide();
  } catch (const jet::EngineError& e) {
    QFile::remove(side);
    return Failed(e.Message() + Unchanged(budget));
  }
  const QString problem = CheckWrittenFile(side, newPassword);
  if (!problem.isEmpty()) {
    QFile::remove(side);
    return Failed(problem + Unchanged(budget));
  }
  return PutInPlace(side, budget);
}
}  // namespace

TFileCareResult Tdm::CompactBudgetFile() {
  if (!CurrentFile) return Failed(QStringLiteral("No budget file is open."));
  CloseBudget();
  const QString budget = CurrentFile->FileName;
  const QString side = SideFileName(budget);
  const QString hold = HoldFileName(budget);
  QFile::remove(hold);
  QFile::remove(side);
  return ReplaceWithSideFile(budget, DbPassword, [&] {
    jet::Connection connection;
    connection.OpenFile(budget, DbPassword);
    connection.CompactInto(side);
  });
}

TFileCareResult Tdm::RestoreBudgetFile(const QString& source, const QString& target) {
  CloseBudget();
  const QString side = SideFileName(target);
  const QString hold = HoldFileName(target);
  QFile::remove(hold);
  QFile::remove(side);
  const QString error = CopyFileDurably(source, hold);
  if (!error.isEmpty()) return Failed(error + QLatin1Char('.') + Unchanged(target));
  TFileCareResult result = PutInPlace(hold, target, side);
  if (result && !result.keptFile.isEmpty() && !FileStepFails(TFileStep::Trash) && MoveToTrash(result.keptFile))
    result.keptFile.clear();
  return result;
}

TFileCareResult Tdm::SaveBudgetFileAs(const QString& newFileName) {
  if (!CurrentFile) return Failed(QStringLiteral("No budget file is open."));
  CloseBudget();
  const QString budget = CurrentFile->FileName;
  // Written beside the new name first: an existing file there is replaced only by a complete copy.
  const QString fresh = HoldFileName(newFileName);
  QFile::remove(fresh);
  QString error = CopyFileDurably(budget, fresh);
  if (error.isEmpty()) error = ReplaceInOneStep(fresh, newFileName);
  if (!error.isEmpty()) {
    QFile::remove(fresh);
    return Failed(error + QStringLiteral(". The budget stays in \"%1\".").arg(QDir::toNativeSeparators(budget)));
  }
  CurrentFile->FileName = newFileName;
  if (BudgetFiles.IndexOfObject(CurrentFile) >= 0) SwitchBudgetFile(CurrentFile);
  else DbPassword.clear();  // a file outside the registry (command line): nothing to write there
  return {true, newFileName, {}, {}};
}

TFileCareResult Tdm::SetDatabasePassword(const QString& newPassword) {
  if (!CurrentFile || !IsConnected()) return Failed(QStringLiteral("No budget file is open."));
  dataChanged = true;
  CloseBudget();
  const QString budget = CurrentFile->FileName;
  const QString side = SideFileName(budget);
  QFile::remove(side);
  TFileCareResult result =
      ReplaceWithSideFile(budget, newPassword, [&] { jet::Connection::WriteKeyedCopy(budget, DbPassword, side, newPassword); });
  if (!result) return result;
  dataChanged = false;
  DbPassword = newPassword;
  return result;
}
