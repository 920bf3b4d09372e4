/*
 * Carries out the Help commands. It opens the site's online help for a main window page, opens a
 * manual page in the browser, and shows the About box modally. It also sends F1 pressed inside any
 * dialog to that dialog's manual page, through an application-wide event filter.
 */
#include "support/gui/help_commands.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "base/utils.h"
#include "support/gui/form_about.h"
#include "support/help_manual.h"
#include "support/web_site.h"

void OpenOnlineHelp(const TWebSite& site, int page) {
  // For page 1 this opens "/gettips?version=<version>#Recurring"; an out-of-range page gives the
  // anchor "help".
  OpenDocument(site.Url(QStringLiteral("/gettips?version=") + ProgramVersion() + QLatin1Char('#') + OnlineHelpTopic(page)).toString());
}

bool OpenDocumentation(const QString& page) {
  const QString file = ManualFile(page);
  // When no manual file is found, the browser is never asked.
  return !file.isEmpty() && OpenDocument(file);
}

namespace {
// Catches F1 on its way through a dialog and opens that dialog's page.
class TDialogHelpKey : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Anything other than an F1 key press on a widget passes through untouched.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 || !watched->isWidgetType())
      return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    // Only dialog windows are handled, so the main window's F1 reaches its own Documentation item.
    if (!qobject_cast<QDialog*>(window)) return false;
    // A class missing from the page table gives an empty page, which ManualFile turns into the
    // contents page.
    OpenDocumentation(ManualPageForWindow(QString::fromLatin1(window->metaObject()->className())));
    // Returning true consumes the key, so the dialog does not also handle F1.
    return true;
  }
};
}  // namespace

// The filter is parented to qApp, so it lives as long as the application.
void InstallDialogHelpKey() { qApp->installEventFilter(new TDialogHelpKey(qApp)); }

void ShowAboutBox(const TWebSite& site, QWidget* parent) {
  TfmAbout about(site, parent);
  about.exec();
}
