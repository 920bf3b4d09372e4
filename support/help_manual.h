// Where help lives: the HTML manual shipped with the program, its page for
// each window, and the topics of the online help pages.
#pragma once

#include <QString>

// The manual's folder with a trailing separator: share/tallyvane/help beside
// the program's bin folder when installed, else the sources' resources/help
// (a program run from its build tree). Empty when neither holds the manual.
QString HelpFolderPath();
// Overrides the folder (tests); an empty text returns to the search.
void SetHelpFolderPath(const QString& folder);

// The manual page for a main window page (0 transactions, 1 recurring,
// 2 categories, 3 overview) or a window class; empty when it has none.
QString ManualPageForMainPage(int page);
QString ManualPageForWindow(const QString& className);
// The full file name of a manual page; the contents page for an empty or
// unknown page; empty when the manual is missing.
QString ManualFile(const QString& page);

// The anchor of the online help page for a main window page.
QString OnlineHelpTopic(int page);
