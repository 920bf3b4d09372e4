// The registry of budget files in the settings file, the default file, and
// the creation of new budget files.
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "store/data_module.h"

namespace {
const QString kDefaultAlias = QStringLiteral("My Finances");

// Settings path of entry index, e.g. "BudgetFile\2".
QString EntrySection(int index) { return QStringLiteral("BudgetFile\\") + QString::number(index); }
}  // namespace

void Tdm::LoadRegistry() {
  if (CurrentFile && BudgetFiles.IndexOfObject(CurrentFile) >= 0) {
    // The open file's entry outlives the reload.
    detachedCurrentFile_.reset(BudgetFiles.Extract(BudgetFiles.IndexOfObject(CurrentFile)));
  }
  BudgetFiles.Clear();
  // Each entry has a section of its own: a count beyond the sections present
  // (a damaged file, or 2147483647) names no more entries.
  const int count = std::min(settings_->ReadInteger(QStringLiteral("DBFiles\\Count"), 0), settings_->SectionCount());
  for (int i = 0; i < count; ++i) {
    const QString fileName = settings_->ReadString(EntrySection(i) + QStringLiteral("\\FileName"));
    // Entries without a file name are skipped, so the next SaveRegistry numbers the remaining
    // entries from 0 without gaps.
    if (fileName.isEmpty()) continue;
    // An entry without an alias gets "File" plus its index, e.g. "File3".
    const QString alias = settings_->ReadString(EntrySection(i) + QStringLiteral("\\Alias"), QStringLiteral("File") + QString::number(i));
    BudgetFiles.AddObject(alias, new TBudgetFile{fileName, alias});
  }
}

void Tdm::SaveRegistry() {
  // Entries are rewritten from index 0. Sections beyond the new count stay in the settings but lie
  // outside the count that is read back.
  for (int i = 0; i < BudgetFiles.Count(); ++i) {
    settings_->WriteString(EntrySection(i) + QStringLiteral("\\FileName"), BudgetFiles.Objects(i)->FileName);
    settings_->WriteString(EntrySection(i) + QStringLiteral("\\Alias"), BudgetFiles.Objects(i)->Alias);
  }
  settings_->WriteInteger(QStringLiteral("DBFiles\\Count"), BudgetFiles.Count());
}

QString Tdm::ReadDefaultFileName() const { return settings_->ReadString(QStringLiteral("DB")); }

void Tdm::SetDefaultFile(const TBudgetFile* entry) {
  // A null entry removes the default.
  if (entry) settings_->WriteString(QStringLiteral("DB"), entry->FileName);
  else settings_->DeleteValue(QStringLiteral("DB"));
}

bool Tdm::IsDefaultFile(const TBudgetFile* entry) const {
  // File names are compared exactly, case included.
  return entry && entry->FileName == ReadDefaultFileName();
}

// leaveOut lets an entry being edited be skipped, so it does not clash with its own alias.
bool Tdm::AliasInUse(const QString& alias, const TBudgetFile* leaveOut) const {
  for (int i = 0; i < BudgetFiles.Count(); ++i)
    if (BudgetFiles.Objects(i) != leaveOut && BudgetFiles.Objects(i)->Alias == alias) return true;
  return false;
}

bool Tdm::FileNameInUse(const QString& fileName, const TBudgetFile* leaveOut) const {
  for (int i = 0; i < BudgetFiles.Count(); ++i)
    if (BudgetFiles.Objects(i) != leaveOut && BudgetFiles.Objects(i)->FileName == fileName) return true;
  return false;
}

TBudgetFile* Tdm::RegisterBudgetFile(const QString& fileName) {
  // An entry already registered under this exact file name is returned without saving anything.
  for (int i = 0; i < BudgetFiles.Count(); ++i)
    if (BudgetFiles.Objects(i)->FileName == fileName) return BudgetFiles.Objects(i);
  auto* entry = new TBudgetFile{fileName, DefaultAlias()};
  BudgetFiles.AddObject(entry->Alias, entry);
  SaveRegistry();
  return entry;
}

// Counts up until the candidate is free, whatever order the entries stand in.
QString Tdm::DefaultAlias() const {
  // With "My Finances" and "My Finances 3" taken, n = 2 is free and gives "My Finances 2".
  for (int n = 1;; ++n) {
    const QString candidate = n == 1 ? kDefaultAlias : kDefaultAlias + QLatin1Char(' ') + QString::number(n);
    if (!AliasInUse(candidate, nullptr)) return candidate;
  }
}

QString Tdm::DefaultBudgetFileName(bool firstOnly) const {
  const QString folder = DocumentsFolderPath();
  // Candidates are tallyvane, tallyvane2 … tallyvane999, and a name is free only if both its .tvnf
  // and .mdb files are absent. firstOnly returns tallyvane.tvnf without looking at the disk. If
  // all 999 names are taken, n ends at 1000 and tallyvane1000.tvnf is returned unchecked.
  // processEvents runs the pending events between checks.
  int n = 1;
  for (; n <= 999; ++n) {
    const QString base = folder + QStringLiteral("tallyvane") + (n > 1 ? QString::number(n) : QString());
    if (firstOnly) break;
    if (!QFileInfo::exists(base + QStringLiteral(".tvnf")) && !QFileInfo::exists(base + QStringLiteral(".mdb"))) break;
    QCoreApplication::processEvents();
  }
  return folder + QStringLiteral("tallyvane") + (n > 1 ? QString::number(n) : QString()) + QStringLiteral(".tvnf");
}

bool Tdm::RunBudgetFileDialog(TBudgetFile* entry, int use) {
  QString backupName;
  // Without a dialog hook the action is 0, and the result is false.
  const int action = Dialogs.ShowBudgetFileDialog ? Dialogs.ShowBudgetFileDialog(entry, &backupName, use) : 0;
  switch (action) {
    case 1: {
      const TFileCareResult created = CreateBudgetFile(entry->FileName);
      if (!created && Dialogs.ReportCreateFailure) Dialogs.ReportCreateFailure(created.error);
      return created.ok;
    }
    // Action 2 succeeds only if the chosen file exists, and action 3 only if the backup exists and
    // is restored over the entry's file.
    case 2: return QFileInfo::exists(entry->FileName);
    case 3: return QFileInfo::exists(backupName) && RestoreBudgetFile(backupName, entry->FileName);
    default: return false;
  }
}

TFileCareResult Tdm::CreateBudgetFile(const QString& fileName) {
  try {
    jet::Connection::CreateDatabase(fileName);
    // A new file marks the starter categories to be offered.
    starterCategoriesOffer_ = true;
    return {true, fileName, {}, {}};
  } catch (const jet::EngineError& e) {
    return {false, {}, e.Message(), {}};
  }
}

void Tdm::RemoveRegistryEntry(int index) {
  // The open file's entry is detached and kept rather than deleted.
  if (BudgetFiles.Objects(index) == CurrentFile) detachedCurrentFile_.reset(BudgetFiles.Extract(index));
  else BudgetFiles.Delete(index);
}
