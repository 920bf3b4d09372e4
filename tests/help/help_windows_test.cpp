// The windows and questions around error reports, the update check and
// help: what the user is asked, what is sent, what is opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <sodium.h>

#include "support/gui/application_errors.h"
#include "support/gui/form_about.h"
#include "support/gui/form_exception.h"
#include "support/gui/help_commands.h"
#include "support/gui/update_check.h"
#include "support/help_manual.h"
#include "tests/help/http_test_server.h"
#include "tests/support/budget_fixture.h"
#include "ui/main.h"

namespace {

// Records the files and addresses handed to the desktop.
class RecordedOpens {
 public:
  // Installs a handler that only records each name and reports success, so nothing is handed to
  // the desktop during a test; the handler it replaces is kept for the destructor.
  RecordedOpens() {
    previous_ = SetOpenDocumentHandler([this](const QString& name) {
      names << name;
      return true;
    });
  }
  // Puts back the handler that was active at construction, so fixtures that follow each other
  // leave the global hook as they found it.
  ~RecordedOpens() { SetOpenDocumentHandler(previous_); }
  // Names in the order they were opened; tests compare the whole list, so an extra or a missing
  // open fails the check.
  QStringList names;

 private:
  OpenDocumentHandler previous_;
};

// Points a site description at the local test server and gives it a support address, so reports
// and update checks reach the routes the test registers.
TWebSite SiteOf(const HttpTestServer& server) {
  TWebSite site;
  site.address = server.Address();
  site.supportEmail = QStringLiteral("help@example.org");
  return site;
}

// Each test gets a fresh signing key pair, with the site's update key set to its public half, and
// the package target is removed both before and after the test.
class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // sodium_init returns a negative value on failure; the key pair and signing calls below need
    // it to have succeeded.
    ASSERT_GE(sodium_init(), 0);
    crypto_sign_keypair(publicKey, secretKey);
    site = SiteOf(server);
    // The public key is passed as Base64 text of its raw bytes, the same form the signed-package
    // tests use.
    site.updateKey = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64());
    // A package left behind by an earlier test would let an existence check pass without any
    // download.
    QFile::remove(target);
  }
  void TearDown() override { QFile::remove(target); }
  // Serves version 1.8, the package and a detached signature; because signedBytes is signed rather
  // than package, a test can make the signature disagree with the served bytes.
  void OfferPackage(const QByteArray& package, const QByteArray& signedBytes) {
    // crypto_sign_detached writes exactly crypto_sign_BYTES bytes, so the buffer is sized for that
    // and the length output is not requested.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(signedBytes.constData()), size_t(signedBytes.size()), secretKey);
    // "1.8" against the running "1.7.4" first differs at index 2, where '8' is greater than '7',
    // so the update is offered.
    server.Route("/version.ver", {200, "1.8\n"});
    server.Route("/downloads/tallyvane_setup.deb", {200, package});
    server.Route("/downloads/tallyvane_setup.deb.sig", {200, signature});
  }
  // Runs the check as from version 1.7.4; only tests that use a silent site shorten the timeout.
  bool Check(bool quiet = false, int timeoutMs = kHttpReadTimeoutMs) {
    return CheckForUpdate(site, QStringLiteral("1.7.4"), kVersionInfoPath, kPackagePath, quiet, timeoutMs);
  }
  // The download page expected to open carries the running version as a query.
  QString DownloadPage() const { return server.Address() + QStringLiteral("/download?version=1.7.4"); }

  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  HttpTestServer server;
  TWebSite site;
  // Questions shown during a test are answered from what Answer queued, and their texts, captions
  // and flags are recorded for the checks.
  ScriptedMessageBoxes boxes;
  RecordedOpens opens;
  // Where the check saves the package, and so also the name expected to be opened after a verified
  // download.
  const QString target = TempFolderPath() + QStringLiteral("tallyvane_setup.deb");
};

TEST_F(UpdateCheckTest, TheVersionFileDecidesWhatTheUserIsTold) {
  // Each case gives the version file's body, whether the check runs quietly, and the texts
  // expected to appear.
  struct Case { QByteArray file; bool quiet; QStringList texts; };
  const QString upToDate = QStringLiteral("Your Tallyvane is up to date.");
  // "1.7.10" does not count as newer because versions are compared character by character: index 4
  // holds '1' against '4'. An empty file also counts as up to date, and a quiet check shows
  // nothing when there is no update.
  const Case cases[] = {
      {"1.7.4\n", false, {upToDate}},
      {"", false, {upToDate}},
      {"1.7.10", false, {upToDate}},
      {"1.7.4", true, {}},
      {"1.7.5", false, {QStringLiteral("New version 1.7.5 is available. Would you like to download and install it?")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    server.Route("/version.ver", {200, c.file});
    // Counting the boxes shown before this case means only this case's boxes are compared.
    const qsizetype shown = boxes.Texts().size();
    // Answering No to the 1.7.5 offer makes that case return false like the others, and nothing is
    // downloaded or opened.
    boxes.Answer(mb::IdNo);
    EXPECT_FALSE(Check(c.quiet));
    EXPECT_EQ(boxes.Texts().mid(shown), c.texts);
  }
  // Caption and icon are checked only on the first box, the up-to-date message of the first case.
  EXPECT_EQ(boxes.Captions().value(0), QStringLiteral("Self Update"));
  EXPECT_EQ(mb::Icon(boxes.Flags().value(0)), mb::IconInformation);
  // No case opens anything: the up-to-date messages ask nothing, and the one offer was declined.
  EXPECT_TRUE(opens.names.isEmpty());
}

TEST_F(UpdateCheckTest, AnUnreachableOrSilentSiteOffersTheDownloadPage) {
  // A 503 reply counts as failing to reach the update info; Yes then opens the download page.
  server.Route("/version.ver", {503, "busy"});
  boxes.Answer(mb::IdYes);
  EXPECT_FALSE(Check());
  // The third field marks the route silent, so the request is read but never answered, and the 300
  // ms timeout ends the wait.
  server.Route("/version.ver", {200, {}, true});
  boxes.Answer(mb::IdNo);
  EXPECT_FALSE(Check(false, 300));
  const QString question = QStringLiteral("Tallyvane could not reach the update info.\nWould you like to open the download page?");
  // Both failures ask the same question, but only the first was answered Yes, so the download page
  // opens once.
  EXPECT_EQ(boxes.Texts(), QStringList({question, question}));
  EXPECT_EQ(opens.names, QStringList{DownloadPage()});
}

TEST_F(UpdateCheckTest, ASignedPackageIsOpenedAndTheCheckSucceeds) {
  const QByteArray package("signed package bytes");
  // The signature covers exactly the served bytes, so verification passes.
  OfferPackage(package, package);
  boxes.Answer(mb::IdYes);
  EXPECT_TRUE(Check());
  // The verified package is opened from its target path, and its contents match what the server
  // sent byte for byte.
  ASSERT_EQ(opens.names, QStringList{target});
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), package);
}

TEST_F(UpdateCheckTest, ATamperedPackageIsRefusedDeletedAndNeverOpened) {
  // The served bytes differ from the signed bytes, so verification fails after the user agreed to
  // install.
  OfferPackage("tampered package bytes", "original package bytes");
  boxes.Answer(mb::IdYes);  // download and install
  boxes.Answer(mb::IdYes);  // go to the download page instead
  EXPECT_FALSE(Check());
  EXPECT_EQ(boxes.Texts().last(), QStringLiteral("Tallyvane was unable to update itself.\nWould you like to download from the webpage?"));
  EXPECT_EQ(opens.names, QStringList{DownloadPage()});
  // A package that failed verification does not stay on disk.
  EXPECT_FALSE(QFile::exists(target));
}

TEST(ApplicationErrorsTest, TheCounterDecidesBetweenReportAndAdviceToClose) {
  ScriptedMessageBoxes boxes;
  // The site factory returns an empty site; the two hooks below stand in for the report window and
  // program close so the test can count what each error led to.
  TApplicationErrors errors([] { return TWebSite{}; });
  QStringList reported;
  int closes = 0;
  errors.ShowErrorReport = [&](const QString& message) { reported << message; };
  errors.CloseProgram = [&] { ++closes; };
  // Answers are queued only from the third error on, because the first two ask no question.
  for (int i = 1; i <= 4; ++i) {
    if (i >= 3) boxes.Answer(mb::IdNo);
    errors.HandleApplicationError(QStringLiteral("error %1").arg(i));
  }
  // The third error is both reported and followed by the close question; from the fourth on only
  // the question appears.
  EXPECT_EQ(reported, QStringList({QStringLiteral("error 1"), QStringLiteral("error 2"), QStringLiteral("error 3")}));
  const QString advice = QStringLiteral("Too many exceptions happened and it is recommended to finish this session. Close?");
  EXPECT_EQ(boxes.Texts(), QStringList({advice, advice}));
  // The question has Yes/No buttons and the error icon.
  EXPECT_EQ(boxes.Flags().value(0), mb::YesNo | mb::IconError);
  // Declining the advice twice leaves the program running with no close requested.
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(errors.CloseRequested());

  // Yes on the fifth error closes once and marks the close as requested, with no further report,
  // while the counter still counts all 5 errors.
  boxes.Answer(mb::IdYes);
  errors.HandleApplicationError(QStringLiteral("error 5"));
  EXPECT_EQ(reported.size(), 3);
  EXPECT_EQ(errors.Count(), 5);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(errors.CloseRequested());
}

TEST(ReportWindowTest, ShowsTheModeTextsWithTheNotesFocused) {
  TWebSite site;
  // The window is built from mode, error message, OS text and site; an empty site is enough here
  // because nothing is sent.
  TfmException error(TReportMode::Error, QStringLiteral("disk full"), QStringLiteral("Debian 12"), site);
  error.show();
  EXPECT_EQ(error.windowTitle(), QStringLiteral("An Error has occured..."));
  EXPECT_TRUE(error.meExplanation->toPlainText().startsWith(QStringLiteral("We are sorry to admit")));
  EXPECT_TRUE(error.meExplanation->toPlainText().contains(QStringLiteral("on your behalf to \ntallyvane.example? Also")));
  // The report is two lines, OS then error message; in error mode it is read-only, while the notes
  // stay editable and take the focus so the user can type at once.
  EXPECT_EQ(error.meReport->toPlainText(), QStringLiteral("OS: Debian 12\nError Message: disk full"));
  EXPECT_TRUE(error.meReport->isReadOnly());
  EXPECT_FALSE(error.meNotes->isReadOnly());
  EXPECT_EQ(error.focusWidget(), error.meNotes);
  EXPECT_TRUE(error.btSendReport->isDefault());

  // Suggestion mode passes no error message, leaving the second line's value empty.
  TfmException suggestion(TReportMode::Suggestion, {}, QStringLiteral("Debian 12"), site);
  EXPECT_EQ(suggestion.windowTitle(), QStringLiteral("Submit a Bug/Suggestion Report"));
  EXPECT_EQ(suggestion.meReport->toPlainText(), QStringLiteral("OS: Debian 12\nError Message: "));
  EXPECT_FALSE(suggestion.meReport->isReadOnly());  // the explanation asks the user to describe the issue there
}

TEST(ReportWindowTest, SendsWhatTheWindowShowsAndClosesOnlyOnSuccess) {
  HttpTestServer server;
  ScriptedMessageBoxes boxes;
  RecordedOpens opens;
  // The site points at the local server, so Send posts to its report route.
  TfmException window(TReportMode::Error, QStringLiteral("disk full"), QStringLiteral("Debian 12"), SiteOf(server));
  window.show();
  // The typed notes must end up in the request body checked below.
  QTest::keyClicks(window.meNotes, QStringLiteral("Pressed Backup"));

  // A 500 reply is a failure: the window stays open and the user is told, so the notes are kept
  // for another try.
  server.Route("/lib/bugreport.php", {500, "broken"});
  QTest::mouseClick(window.btSendReport, Qt::LeftButton);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(boxes.Texts().value(0).startsWith(QStringLiteral("Tallyvane was unable to send the report.")));

  // On success the server's reply is shown after the host name, and the dialog is accepted and
  // hidden.
  server.Route("/lib/bugreport.php", {200, "Filed as 42"});
  QTest::mouseClick(window.btSendReport, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(boxes.Texts().value(1), QStringLiteral("Received response from 127.0.0.1:\nFiled as 42"));
  // Two requests reached the server, the failed one and the successful one; the last carries both
  // the report text and the typed notes.
  ASSERT_EQ(server.Requests().size(), 2);
  EXPECT_TRUE(server.Requests().last().body.contains("OS: Debian 12\nError Message: disk full"));
  EXPECT_TRUE(server.Requests().last().body.contains("Pressed Backup"));

  // The report window's update button opens the download page for the running version.
  QTest::mouseClick(window.btCheckForUpdates, Qt::LeftButton);
  EXPECT_EQ(opens.names, QStringList{server.Address() + QStringLiteral("/download?version=1.7.4")});
}

class HelpMenuTest : public BudgetFixture {
 protected:
  void SetUp() override {
    BudgetFixture::SetUp();
    // Written before the main window is built; every address expected from the help actions starts
    // with it.
    dm->Settings().WriteString(QStringLiteral("Web\\Site"), QStringLiteral("https://help.example"));
    window = std::make_unique<TfmMain>(*dm);
  }
  void TearDown() override {
    // The window is destroyed before the fixture's own teardown, since it was built on *dm.
    window.reset();
    BudgetFixture::TearDown();
  }
  // Triggers a named action of the main window, failing the test when the action is missing or
  // disabled, since a disabled menu item could not be clicked.
  void Trigger(const char* name) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
  }
  RecordedOpens opens;
  std::unique_ptr<TfmMain> window;
};

TEST_F(HelpMenuTest, OnlineHelpAndTheManualFollowTheActivePage) {
  // The manual pages are expected under this folder, so it must be known.
  const QString folder = HelpFolderPath();
  ASSERT_FALSE(folder.isEmpty());
  struct Case { int page; const char* topic; const char* manual; };
  // Each page maps to an online help topic, sent after '#', and to a manual file.
  const Case cases[] = {{kPageTransactions, "Transactions", "transactions.html"}, {kPageRecurring, "Recurring", "recurring.html"},
                        {kPageCategories, "Categories", "categories.html"}, {kPageOverview, "Overview", "overview.html"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    window->ShowPage(c.page);
    // Cleared after switching pages so only the two opens made from this page are compared.
    opens.names.clear();
    Trigger("OnlineHelp1");
    Trigger("Documentation1");
    EXPECT_EQ(opens.names, QStringList({QStringLiteral("https://help.example/gettips?version=1.7.4#") + QString::fromLatin1(c.topic),
                                        folder + QString::fromLatin1(c.manual)}));
    // The manual page must exist on disk, not merely be named.
    EXPECT_TRUE(QFile::exists(opens.names.value(1)));
  }
  EXPECT_EQ(OnlineHelpTopic(7), QStringLiteral("help"));
  EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("Documentation1"))->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(HelpMenuTest, TheAboutBoxShowsVersionAndOpensItsLinks) {
  // Checked inside the callback because the About box is modal; accepting it ends the dialog so
  // the trigger returns.
  WhenDialogShows([](QWidget* dialog) {
    auto* about = qobject_cast<TfmAbout*>(dialog);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about->pcAbout->tabText(0), QStringLiteral("Info"));
    EXPECT_EQ(about->pcAbout->tabText(1), QStringLiteral("Thanks"));
    EXPECT_EQ(about->laWebSite->text(), QStringLiteral("https://help.example"));
    // Clicking the site label opens the site address with the running version as a query, the
    // single open checked after the dialog closes.
    QTest::mouseClick(about->laWebSite, Qt::LeftButton);
    // Every credit label must carry an address to open.
    for (const char* credit : {"laIconCredit", "laToolbarCredit", "laReportCredit"})
      EXPECT_FALSE(about->findChild<TLinkLabel*>(QString::fromLatin1(credit))->Address().isEmpty());
    about->accept();
  });
  Trigger("About1");
  EXPECT_EQ(opens.names, QStringList{QStringLiteral("https://help.example?version=1.7.4")});
}

TEST_F(HelpMenuTest, F1InADialogOpensThatDialogsPage) {
  InstallDialogHelpKey();
  TfmAbout about(ReadWebSite(dm->Settings()), window.get());
  about.show();
  // F1 inside the About box opens that dialog's own manual page rather than the main window's
  // current page.
  QTest::keyClick(about.pcAbout, Qt::Key_F1);
  EXPECT_EQ(opens.names, QStringList{HelpFolderPath() + QStringLiteral("about.html")});
}

TEST_F(HelpMenuTest, SubmitBugOpensTheSuggestionWindow) {
  WhenDialogShows([](QWidget* dialog) {
    auto* report = qobject_cast<TfmException*>(dialog);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Submit a Bug/Suggestion Report"));
    // Rejecting the modal window lets the trigger return so the action state can be checked.
    report->reject();
  });
  Trigger("SubmitBugReport1");
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("Checkforupdates1"))->isEnabled());
}

}  // namespace
