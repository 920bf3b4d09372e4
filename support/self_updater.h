// The update check's core: the latest version the site announces, the
// comparison with ours, and the download of a signed package.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "support/http_client.h"

// Character by character, as the site has always compared: "1.8" and "2.0"
// are newer than "1.7.4", "1.7.10" and "" are not.
bool IsNewerVersion(const QString& latest, const QString& current);

struct TLatestVersion {
  bool fetched = false;
  QString version;  // the body without surrounding blanks and line breaks
};
TLatestVersion FetchLatestVersion(const QUrl& versionUrl, int readTimeoutMs = kHttpReadTimeoutMs);

// True when signature (64 bytes, or their base64 text) is the Ed25519
// signature of data by the key (32 bytes as base64).
bool VerifyDetachedSignature(const QByteArray& data, const QByteArray& signature, const QString& publicKeyBase64);

// Downloads the package and its signature (the address followed by ".sig")
// and writes the package to targetFile only when the signature verifies.
// On any failure no file of that name is left behind.
bool DownloadSignedPackage(const QUrl& packageUrl, const QString& publicKeyBase64, const QString& targetFile,
                           int readTimeoutMs = kHttpReadTimeoutMs);
