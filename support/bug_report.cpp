/*
 * Builds the plain-text report the user reviews and posts it, with the program version, as a form
 * to the site's report script. The outcome comes back as a user-facing message in either case,
 * never as an exception.
 */
#include "support/bug_report.h"

#include "support/web_site.h"

QString BugReportText(const QString& osText, const QString& errorMessage) {
  return QStringLiteral("OS: ") + osText + QStringLiteral("\nError Message: ") + errorMessage;
}

TReportSendResult SendBugReport(const TWebSite& site, TReportMode mode, const QString& report, const QString& notes,
                                int readTimeoutMs) {
  // The mode is sent as its integer value, so Suggestion goes as "0" and Error as "1".
  const TFormFields fields{{QStringLiteral("type"), QString::number(int(mode))},
                           {QStringLiteral("version"), ProgramVersion()},
                           {QStringLiteral("report"), report},
                           {QStringLiteral("notes"), notes}};
  const THttpResult reply = HttpPostForm(site.Url(QStringLiteral("/lib/bugreport.php")), fields, readTimeoutMs);
  // On success the server's reply body, decoded as UTF-8, is quoted to the user; on failure the
  // user is pointed to the support address instead.
  if (reply.ok)
    return {true, QStringLiteral("Received response from ") + site.HostName() + QStringLiteral(":\n") + QString::fromUtf8(reply.body)};
  return {false, QStringLiteral("Tallyvane was unable to send the report.\nPlease send it manually to ") + site.supportEmail +
                     QStringLiteral(" (copy and paste error into the email message)")};
}
