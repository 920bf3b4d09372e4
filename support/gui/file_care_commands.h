// The menu commands on the whole budget file (File and Settings menus) and the
// bulk deletion of the Tools menu. The window asks and tells; the data module acts.
#pragma once

#include <functional>

class QWidget;
class Tdm;

struct TFileCareWindow {
  Tdm& dm;
  QWidget* parent;  // of the dialogs
  // Opens the budget again and refreshes every view: every command here ends with it.
  std::function<void()> ReloadBudget;
};

void Backup1Click(const TFileCareWindow& window);
void Compact1Click(const TFileCareWindow& window);
void Restore1Click(const TFileCareWindow& window);
void SaveAs1Click(const TFileCareWindow& window);
void SetPassword1Click(const TFileCareWindow& window);
void mnBackupSettingsClick(const TFileCareWindow& window);
void DeleteAllTransactions1Click(const TFileCareWindow& window);
