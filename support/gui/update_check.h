// The update check the Help menu runs: the questions around the core's
// version fetch and signed download.
#pragma once

#include <QString>

#include "support/http_client.h"

struct TWebSite;

// Where the site keeps the latest version's number and the Linux package.
inline const QString kVersionInfoPath = QStringLiteral("/version.ver");
inline const QString kPackagePath = QStringLiteral("/downloads/tallyvane_setup.deb");

// True when a newer package was downloaded, verified and handed to the
// desktop to install; the caller then closes the program.
bool CheckForUpdate(const TWebSite& site, const QString& currentVersion, const QString& versionPath, const QString& packagePath,
                    bool quiet, int readTimeoutMs = kHttpReadTimeoutMs);
