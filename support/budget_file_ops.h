// File-level operations on a budget file: backup copies, compaction, restore,
// save-as and the password. They are Tdm operations (store/data_module.h);
// this header holds what they hand back and the names they use.
#pragma once

#include <QDateTime>
#include <QString>

// What an operation on the whole budget file did. On failure the error says
// which step failed and which file now holds the budget's data.
struct TFileCareResult {
  bool ok = false;
  QString fileName;  // the file written: the backup copy, the new location
  QString error;
  // Set when the operation succeeded but left something to tell (the
  // previous file could not go to the trash and stays under this name).
  QString keptFile;
  explicit operator bool() const { return ok; }
};

// The backup settings of the settings file ("Backup\..."), as Tdm keeps them.
struct TBackupSettings {
  QString Location;  // empty: the budget file's own folder
  QString Suffix = QStringLiteral("_backup");
  int Histories = 0;  // older copies kept besides the newest
  bool Configured = false;  // a location was read, or the dialog was confirmed
};

// The budget file's name with the first character of its extension replaced
// by "~" ("budget.tvnf" -> "budget.~vnf"; no extension gives ".~").
QString SideFileName(const QString& fileName);
// The side name followed by "_".
QString HoldFileName(const QString& fileName);
// The first free backup copy name for the budget file at the given moment:
// folder, base name, suffix, "_yyyymmdd_hhnnss", then "_1", "_2"... when taken, ".tvnf".
QString FreeBackupCopyName(const QString& folder, const QString& budgetFileName, const QString& suffix, const QDateTime& when);
