/*
 * Finds the HTML manual on disk and maps main window pages and window classes to its pages and to
 * online help topics. HelpFolderPath returns the override set through SetHelpFolderPath; otherwise
 * it returns the first candidate folder that holds index.html. ManualFile joins that folder with a
 * page name and falls back to the contents page. The lookups know main window page indexes 0 to 3
 * and a fixed set of class names, and give empty text for anything else.
 */
#include "support/help_manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
// An empty value means search; a set value always ends in '/', so page names can be appended
// directly.
QString g_helpFolder;
const QString kContentsPage = QStringLiteral("index.html");

// The folder must end in a separator, because the page name is appended without one.
bool HoldsManual(const QString& folder) { return QFileInfo::exists(folder + kContentsPage); }

// For example, "/a/help" becomes "/a/help/", while "/a/help/" is returned unchanged.
QString WithSeparator(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }
}  // namespace

void SetHelpFolderPath(const QString& folder) { g_helpFolder = folder.isEmpty() ? QString() : WithSeparator(folder); }

QString HelpFolderPath() {
  // Without an override the search runs again on every call; nothing is cached.
  if (!g_helpFolder.isEmpty()) return g_helpFolder;
  // The order means an installed manual beside the executable wins over the path compiled in from
  // TALLYVANE_SOURCE_HELP_DIR.
  const QStringList candidates{
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tallyvane/help/"),
      QString::fromUtf8(TALLYVANE_SOURCE_HELP_DIR "/"),
  };
  for (const QString& folder : candidates)
    if (HoldsManual(folder)) return QDir::cleanPath(folder) + QLatin1Char('/');
  return {};
}

QString ManualPageForMainPage(int page) {
  static const QStringList pages{QStringLiteral("transactions.html"), QStringLiteral("recurring.html"),
                                 QStringLiteral("categories.html"), QStringLiteral("overview.html")};
  // value() gives an empty string for any index outside 0 to 3, negative ones included.
  return pages.value(page);
}

QString ManualPageForWindow(const QString& className) {
  static const QHash<QString, QString> pages{
      {QStringLiteral("TfmTransaction"), QStringLiteral("transaction-editor.html")},
      {QStringLiteral("TfmCategory"), QStringLiteral("category-editor.html")},
      {QStringLiteral("TfmReplaceDeletingCategory"), QStringLiteral("delete-category.html")},
      {QStringLiteral("TfmSchedule"), QStringLiteral("recurring-editor.html")},
      {QStringLiteral("TfmApproveTransactions"), QStringLiteral("approve.html")},
      {QStringLiteral("TfmBudgetFileManager"), QStringLiteral("file-manager.html")},
      {QStringLiteral("TfmWelcome"), QStringLiteral("welcome.html")},
      {QStringLiteral("TfmDBPassword"), QStringLiteral("password-prompt.html")},
      {QStringLiteral("TfmImportTransactions"), QStringLiteral("import.html")},
      {QStringLiteral("TfmImportLoading"), QStringLiteral("import.html")},
      {QStringLiteral("TfmCSVConfig"), QStringLiteral("csv-mapping.html")},
      {QStringLiteral("TfmBackupSetup"), QStringLiteral("backup-settings.html")},
      {QStringLiteral("TfmSetDBPassword"), QStringLiteral("set-password.html")},
      {QStringLiteral("TfmBulkDelete"), QStringLiteral("delete-transactions.html")},
      {QStringLiteral("TfmTransactionView"), QStringLiteral("category-transactions.html")},
      {QStringLiteral("TfmReportPreview"), QStringLiteral("printed-reports.html")},
      {QStringLiteral("TfmException"), QStringLiteral("error-report.html")},
      {QStringLiteral("TfmAbout"), QStringLiteral("about.html")},
  };
  // An unknown class name gives an empty string; both import windows share one page.
  return pages.value(className);
}

QString ManualFile(const QString& page) {
  const QString folder = HelpFolderPath();
  if (folder.isEmpty()) return {};
  // A named page missing from the folder falls back to index.html rather than to an empty result.
  if (!page.isEmpty() && QFileInfo::exists(folder + page)) return folder + page;
  return folder + kContentsPage;
}

QString OnlineHelpTopic(int page) {
  static const QStringList topics{QStringLiteral("Transactions"), QStringLiteral("Recurring"), QStringLiteral("Categories"),
                                  QStringLiteral("Overview")};
  // Any page index outside 0 to 3 gets the general "help" anchor.
  return topics.value(page, QStringLiteral("help"));
}
