#include "support/budget_file_ops.h"

#include <QFile>
#include <QFileInfo>

#include "store/data_module.h"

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

// The copy is made under the hold name first, so the budget file is replaced
// only by a complete copy; the old file is kept aside until the copy is in place.
bool Tdm::RestoreBudgetFile(const QString& source, const QString& target) {
  CloseBudget();
  const QString side = SideFileName(target);
  const QString hold = HoldFileName(target);
  QFile::remove(hold);
  QFile::remove(side);
  if (!QFile::copy(source, hold)) return false;
  if (QFileInfo::exists(target) && !QFile::rename(target, side)) {
    QFile::remove(hold);
    return false;
  }
  if (QFile::rename(hold, target)) {
    if (QFileInfo::exists(side) && !MoveToTrash(side)) {
      // Without a trash the previous file stays beside the budget under its side name.
    }
    return true;
  }
  if (QFileInfo::exists(side)) QFile::rename(side, target);
  return false;
}
