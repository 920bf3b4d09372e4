// The product's web site and its addresses: bug reports, the update check,
// the download page and the online help all live under one address that
// the user (or a test) can change in the settings.
#pragma once

#include <QString>
#include <QUrl>

class TSettingsFile;

// The program's version text, as the web site knows it.
QString ProgramVersion();

struct TWebSite {
  QString address = QStringLiteral("https://tallyvane.example");
  QString supportEmail = QStringLiteral("support@tallyvane.example");
  // The Ed25519 public key (base64) that signs downloaded updates; empty
  // means no download can be trusted.
  QString updateKey;

  QString HostName() const;
  // The site's address followed by a path ("/lib/bugreport.php").
  QUrl Url(const QString& path) const;
  // The download page for this version.
  QUrl DownloadPage() const;
};

// The site as the settings "Web\Site", "Web\SupportEmail" and "Web\UpdateKey"
// give it, with the built-in defaults for absent keys.
TWebSite ReadWebSite(const TSettingsFile& settings);
