/*
 * Builds the web site's addresses from a base address that the settings may override, and reads
 * the program version from a build-time macro.
 */
#include "support/web_site.h"

#include "store/settings_file.h"

QString ProgramVersion() { return QString::fromUtf8(TALLYVANE_VERSION); }

QString TWebSite::HostName() const { return QUrl(address).host(); }

QUrl TWebSite::Url(const QString& path) const {
  QString base = address;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + path);
}

QUrl TWebSite::DownloadPage() const { return Url(QStringLiteral("/download?version=") + ProgramVersion()); }

TWebSite ReadWebSite(const TSettingsFile& settings) {
  TWebSite site;
  site.address = settings.ReadString(QStringLiteral("Web\\Site"), site.address);
  site.supportEmail = settings.ReadString(QStringLiteral("Web\\SupportEmail"), site.supportEmail);
  site.updateKey = settings.ReadString(QStringLiteral("Web\\UpdateKey"));
  return site;
}
