// The calls to the product's web site: the report form, the announced
// version, the signed package, and what a silent or failing site gives.
#include <gtest/gtest.h>

#include <QFile>
#include <sodium.h>

#include "store/settings_file.h"
#include "support/bug_report.h"
#include "support/self_updater.h"
#include "support/web_site.h"
#include "tests/help/http_test_server.h"
#include "tests/support/test_support.h"

namespace {

// Points a site description at the local test server with a support address.
TWebSite SiteOf(const HttpTestServer& server) {
  TWebSite site;
  site.address = server.Address();
  site.supportEmail = QStringLiteral("help@example.org");
  return site;
}

// The form's fields in the order they were sent, by name.
QList<std::pair<QByteArray, QByteArray>> FormFields(const HttpTestServer::Request& request) {
  const QByteArray contentType = request.headers.value("content-type");
  // The boundary starts after "boundary=", 9 characters; quotes are removed and each delimiter
  // line is "--" plus the boundary.
  QByteArray boundary = contentType.mid(contentType.indexOf("boundary=") + 9);
  boundary = "--" + boundary.replace("\"", "");
  QList<std::pair<QByteArray, QByteArray>> fields;
  qsizetype at = request.body.indexOf(boundary);
  while (at >= 0) {
    // The closing "--boundary--" still matches the delimiter, so the last field is read and then
    // the loop ends when nothing follows.
    const qsizetype next = request.body.indexOf(boundary, at + boundary.size());
    if (next < 0) break;
    const QByteArray part = request.body.mid(at + boundary.size(), next - at - boundary.size());
    const qsizetype nameAt = part.indexOf("name=\"") + 6;
    const qsizetype bodyAt = part.indexOf("\r\n\r\n") + 4;
    // chopped(2) drops the CRLF that precedes the next delimiter.
    fields << std::pair{part.mid(nameAt, part.indexOf('"', nameAt) - nameAt), part.mid(bodyAt).chopped(2)};
    at = next;
  }
  return fields;
}

TEST(BugReportTest, PostsTheFourFieldsAsAMultipartForm) {
  HttpTestServer server;
  server.Route("/lib/bugreport.php", {200, "Thank you, report 17 filed."});
  const QString report = BugReportText(QStringLiteral("Debian GNU/Linux 12, Linux 6.1"), QStringLiteral("disk I/O error"));
  const TReportSendResult result =
      SendBugReport(SiteOf(server), TReportMode::Error, report, QStringLiteral("I clicked Backup.\nTwice, ünïcode."));

  ASSERT_EQ(server.Requests().size(), 1);
  const HttpTestServer::Request& request = server.Requests().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
  // Fields in sending order; error mode sends type 1, and the notes travel as UTF-8.
  const QList<std::pair<QByteArray, QByteArray>> expected{
      {"type", "1"},
      {"version", "1.7.4"},
      {"report", "OS: Debian GNU/Linux 12, Linux 6.1\nError Message: disk I/O error"},
      {"notes", QStringLiteral("I clicked Backup.\nTwice, ünïcode.").toUtf8()},
  };
  EXPECT_EQ(FormFields(request), expected);
  EXPECT_TRUE(result.sent);
  // The reply text is shown after the server's host name.
  EXPECT_EQ(result.message, QStringLiteral("Received response from 127.0.0.1:\nThank you, report 17 filed."));
}

TEST(BugReportTest, ASuggestionSendsTypeZeroAndAnEmptyErrorLine) {
  HttpTestServer server;
  server.Route("/lib/bugreport.php", {200, "ok"});
  // Suggestion mode with no error message.
  SendBugReport(SiteOf(server), TReportMode::Suggestion, BugReportText(QStringLiteral("X"), {}), {});
  ASSERT_EQ(server.Requests().size(), 1);
  const auto fields = FormFields(server.Requests().first());
  EXPECT_EQ(fields.value(0).second, "0");
  // The report keeps its second line with an empty value.
  EXPECT_EQ(fields.value(2).second, "OS: X\nError Message: ");
}

// A refusing server and an unreachable one give the same message, naming the support address.
TEST(BugReportTest, AServerErrorOrNoServerGivesTheFailureMessage) {
  const QString failure = QStringLiteral(
      "Tallyvane was unable to send the report.\nPlease send it manually to help@example.org (copy and paste error into the "
      "email message)");
  HttpTestServer server;
  server.Route("/lib/bugreport.php", {500, "Internal error: database down"});
  const TReportSendResult refused = SendBugReport(SiteOf(server), TReportMode::Error, QStringLiteral("r"), QStringLiteral("n"));
  EXPECT_FALSE(refused.sent);
  EXPECT_EQ(refused.message, failure);

  TWebSite nowhere = SiteOf(server);
  // An address where the test server does not listen.
  nowhere.address = QStringLiteral("http://127.0.0.1:1");
  const TReportSendResult unreachable = SendBugReport(nowhere, TReportMode::Error, QStringLiteral("r"), QStringLiteral("n"));
  EXPECT_FALSE(unreachable.sent);
  EXPECT_EQ(unreachable.message, failure);
}

TEST(UpdateCheckCoreTest, TheAnnouncedVersionIsComparedCharacterByCharacter) {
  struct Case { QByteArray file; const char* latest; bool newer; };
  // " 2.0\r\n" is trimmed to "2.0", newer since '2' beats '1'; "1.7.10" loses to "1.7.4" at index
  // 4, '1' against '4'; an empty file is still fetched and not newer.
  const Case cases[] = {
      {"1.7.4\n", "1.7.4", false}, {"1.7.5", "1.7.5", true}, {"", "", false},
      {"1.7.10", "1.7.10", false}, {" 2.0\r\n", "2.0", true}, {"1.8", "1.8", true},
  };
  HttpTestServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    server.Route("/version.ver", {200, c.file});
    const TLatestVersion latest = FetchLatestVersion(SiteOf(server).Url(QStringLiteral("/version.ver")));
    ASSERT_TRUE(latest.fetched);
    EXPECT_EQ(latest.version, QString::fromUtf8(c.latest));
    EXPECT_EQ(IsNewerVersion(latest.version, QStringLiteral("1.7.4")), c.newer);
  }
}

TEST(UpdateCheckCoreTest, ASiteThatNeverAnswersTimesOut) {
  HttpTestServer server;
  // A silent route times out after 300 ms; a 404 also counts as not fetched.
  server.Route("/version.ver", {200, {}, true});
  EXPECT_FALSE(FetchLatestVersion(SiteOf(server).Url(QStringLiteral("/version.ver")), 300).fetched);
  server.Route("/version.ver", {404, "gone"});
  EXPECT_FALSE(FetchLatestVersion(SiteOf(server).Url(QStringLiteral("/version.ver"))).fetched);
}

class SignedPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(sodium_init(), 0);
    crypto_sign_keypair(publicKey, secretKey);
    // Base64 of the raw public key, the form DownloadSignedPackage takes.
    key = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64());
  }
  QByteArray Sign(const QByteArray& data) {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), secretKey);
    return signature;
  }
  // The tests route the package path and the same path with ".sig" for its signature.
  bool Download() { return DownloadSignedPackage(SiteOf(server).Url(QStringLiteral("/downloads/pkg.deb")), key, target); }

  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  QString key;
  HttpTestServer server;
  ScratchFolder scratch;
  QString target = scratch.Path(QStringLiteral("tallyvane_setup.deb"));
  const QByteArray package = QByteArray("!<arch>\ndebian-binary package bytes", 36);
};

TEST_F(SignedPackageTest, ASignedPackageIsWrittenInRawOrBase64Form) {
  // The signature is accepted both as raw bytes and as Base64 text with a trailing newline.
  for (const QByteArray& signature : {Sign(package), Sign(package).toBase64() + "\n"}) {
    server.Route("/downloads/pkg.deb", {200, package});
    server.Route("/downloads/pkg.deb.sig", {200, signature});
    ASSERT_TRUE(Download());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package);
  }
}

TEST_F(SignedPackageTest, AnythingElseIsAFailedDownloadAndLeavesNoFile) {
  QByteArray tampered = package;
  // Changing one byte makes the signature no longer match.
  tampered[10] = 'X';
  struct Case { const char* what; QByteArray body; HttpTestServer::Reply signature; QString key; };
  const Case cases[] = {
      {"tampered package", tampered, {200, Sign(package)}, key},
      {"no signature", package, {404, "missing"}, key},
      {"garbage signature", package, {200, "not a signature"}, key},
      {"no key configured", package, {200, Sign(package)}, QString()},
      {"another key", package, {200, Sign(package)}, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file already at the target must also be removed on failure, not just left uncreated.
    QFile stale(target);  // an earlier download of that name
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    server.Route("/downloads/pkg.deb", {200, c.body});
    server.Route("/downloads/pkg.deb.sig", c.signature);
    EXPECT_FALSE(DownloadSignedPackage(SiteOf(server).Url(QStringLiteral("/downloads/pkg.deb")), c.key, target));
    EXPECT_FALSE(QFile::exists(target));
  }
}

TEST(WebSiteTest, AddressesComeFromTheSettingsWithHttpsDefaults) {
  ScratchFolder scratch;
  TSettingsFile settings(scratch.Path(QStringLiteral("t.ini")));
  const TWebSite defaults = ReadWebSite(settings);
  // With nothing in the settings, the address defaults to https.
  EXPECT_EQ(defaults.address, QStringLiteral("https://tallyvane.example"));
  EXPECT_EQ(defaults.HostName(), QStringLiteral("tallyvane.example"));
  EXPECT_EQ(defaults.DownloadPage().toString(), QStringLiteral("https://tallyvane.example/download?version=1.7.4"));
  settings.WriteString(QStringLiteral("Web\\Site"), QStringLiteral("http://127.0.0.1:8080/"));
  settings.WriteString(QStringLiteral("Web\\SupportEmail"), QStringLiteral("me@example.org"));
  const TWebSite site = ReadWebSite(settings);
  // The trailing slash of the configured address and the leading slash of the path join into one
  // slash.
  EXPECT_EQ(site.Url(QStringLiteral("/version.ver")).toString(), QStringLiteral("http://127.0.0.1:8080/version.ver"));
  EXPECT_EQ(site.supportEmail, QStringLiteral("me@example.org"));
}

}  // namespace
