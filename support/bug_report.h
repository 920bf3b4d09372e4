// Error and suggestion reports sent to the product's web site.
#pragma once

#include <QString>

#include "support/http_client.h"

struct TWebSite;

enum class TReportMode : int { Suggestion = 0, Error = 1 };

// The report as the user sees it before sending: the system and the error.
QString BugReportText(const QString& osText, const QString& errorMessage);

struct TReportSendResult {
  bool sent = false;
  QString message;  // what to tell the user, on success and on failure
};

// Posts the fields "type", "version", "report" and "notes" to the site's
// "/lib/bugreport.php". Only the texts given here leave the machine.
TReportSendResult SendBugReport(const TWebSite& site, TReportMode mode, const QString& report, const QString& notes,
                                int readTimeoutMs = kHttpReadTimeoutMs);
