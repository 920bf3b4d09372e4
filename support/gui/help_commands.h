// The Help menu's ways to help: the online help page of the main window's
// page, the manual (F1, also in dialogs), and the About box.
#pragma once

#include <QString>
#include <functional>

class QWidget;
struct TWebSite;

// Opens the site's help page on the topic of the main window's page.
void OpenOnlineHelp(const TWebSite& site, int page);
// Opens a page of the manual in the browser (the contents for an empty or
// unknown page); false when the manual or the browser is missing.
bool OpenDocumentation(const QString& page = {});
// F1 in a dialog opens the dialog's manual page (the main window's F1 is its
// Documentation item).
void InstallDialogHelpKey();
void ShowAboutBox(const TWebSite& site, QWidget* parent);
