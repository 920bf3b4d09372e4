/*
 * Checks for and fetches program updates over HTTP. The version page's trimmed body is compared
 * with ours by IsNewerVersion. DownloadSignedPackage fetches the package and then its detached
 * signature, and checks both against the Ed25519 key in VerifyDetachedSignature. Only after that
 * does it write the package through QSaveFile, so the target name never holds unverified bytes.
 */
#include "support/self_updater.h"

#include <QFile>
#include <QSaveFile>
#include <sodium.h>

// QString::compare orders by UTF-16 code units, so "2.0" counts as newer than "10.0", because '2'
// sorts after '1'.
bool IsNewerVersion(const QString& latest, const QString& current) { return latest.compare(current) > 0; }

TLatestVersion FetchLatestVersion(const QUrl& versionUrl, int readTimeoutMs) {
  const THttpResult reply = HttpGet(versionUrl, readTimeoutMs);
  // A failed request gives fetched false with an empty version.
  if (!reply.ok) return {};
  return {true, QString::fromUtf8(reply.body).trimmed()};
}

namespace {

QByteArray DecodeSignature(const QByteArray& signature) {
  // Exactly 64 bytes are used as they are. Anything else is trimmed and read as base64, and the
  // caller checks the decoded size.
  if (signature.size() == crypto_sign_BYTES) return signature;
  return QByteArray::fromBase64(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
}

bool WritePackage(const QString& targetFile, const QByteArray& data) {
  QSaveFile file(targetFile);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(data);
  // commit gives the file its final name only when all writes succeeded; otherwise the temporary
  // data is dropped.
  return file.commit();
}

}  // namespace

bool VerifyDetachedSignature(const QByteArray& data, const QByteArray& signature, const QString& publicKeyBase64) {
  // sodium_init returns 1 when it was already initialized, so only a negative result counts as
  // failure.
  if (sodium_init() < 0) return false;
  const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray sig = DecodeSignature(signature);
  // libsodium reads fixed lengths through these pointers, so both sizes are checked before the
  // call.
  if (key.size() != crypto_sign_PUBLICKEYBYTES || sig.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.constData()),
                                     reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()),
                                     reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

bool DownloadSignedPackage(const QUrl& packageUrl, const QString& publicKeyBase64, const QString& targetFile, int readTimeoutMs) {
  // A file left from an earlier attempt must never be mistaken for this download.
  QFile::remove(targetFile);
  const THttpResult package = HttpGet(packageUrl, readTimeoutMs);
  if (!package.ok) return false;
  const THttpResult signature = HttpGet(QUrl(packageUrl.toString() + QStringLiteral(".sig")), readTimeoutMs);
  // The signature is checked against the bytes held in memory, before anything reaches the disk.
  if (!signature.ok || !VerifyDetachedSignature(package.body, signature.body, publicKeyBase64)) return false;
  if (WritePackage(targetFile, package.body)) return true;
  QFile::remove(targetFile);
  return false;
}
