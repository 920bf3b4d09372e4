/*
 * Runs the self-update exchange with the user. It fetches the latest version number from the site
 * and compares it with the running version. Before downloading the signed package into the temp
 * folder it asks the user, and it opens the downloaded file with the desktop. Each network step
 * runs under a wait cursor inside its own block, and each failure offers the download page instead
 * and returns false.
 */
#include "support/gui/update_check.h"

#include <QFileInfo>

#include "base/utils.h"
#include "support/self_updater.h"
#include "support/web_site.h"
#include "ui/wait_cursor.h"

namespace {
const QString kCaption = QStringLiteral("Self Update");

bool Ask(const QString& question) { return MessageBoxText(question, kCaption, mb::YesNo | mb::IconQuestion) == mb::IdYes; }
}  // namespace

bool CheckForUpdate(const TWebSite& site, const QString& currentVersion, const QString& versionPath, const QString& packagePath,
                    bool quiet, int readTimeoutMs) {
  TLatestVersion latest;
  {
    // The block ends the wait cursor before any message box can appear.
    const TWaitCursor wait;  // while the site is asked
    latest = FetchLatestVersion(site.Url(versionPath), readTimeoutMs);
  }
  if (!latest.fetched) {
    if (Ask(QStringLiteral("Tallyvane could not reach the update info.\nWould you like to open the download page?")))
      OpenDocument(site.DownloadPage().toString());
    return false;
  }
  if (!IsNewerVersion(latest.version, currentVersion)) {
    // Quiet mode hides only this message; failures and the offer of a new version still ask.
    if (!quiet) MessageBoxText(QStringLiteral("Your Tallyvane is up to date."), kCaption, mb::Ok | mb::IconInformation);
    return false;
  }
  if (!Ask(QStringLiteral("New version ") + latest.version + QStringLiteral(" is available. Would you like to download and install it?")))
    return false;
  const QUrl packageUrl = site.Url(packagePath);
  // The file keeps the last part of the package URL's path, so "/downloads/tallyvane_setup.deb" is
  // saved as tallyvane_setup.deb in the temp folder.
  const QString target = TempFolderPath() + QFileInfo(packageUrl.path()).fileName();
  bool downloaded;
  {
    const TWaitCursor wait;
    downloaded = DownloadSignedPackage(packageUrl, site.updateKey, target, readTimeoutMs);
  }
  if (!downloaded) {
    if (Ask(QStringLiteral("Tallyvane was unable to update itself.\nWould you like to download from the webpage?")))
      OpenDocument(site.DownloadPage().toString());
    return false;
  }
  // The result is OpenDocument's, so true also requires the desktop to accept the file.
  return OpenDocument(target);
}
