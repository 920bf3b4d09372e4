/*
 * Builds the report window shown for an error the program could not handle or for a bug or
 * suggestion the user reports, and sends that report to the site. ReportExplanation picks the
 * opening text by mode. The constructor stacks that text above an error report box filled by
 * BugReportText and an empty notes box, with buttons to check for updates or to send.
 * btSendReportClick posts the report and notes through SendBugReport, using the mode and site kept
 * from construction. It shows the outcome and closes the window only when sending succeeded.
 */
#include "support/gui/form_exception.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/utils.h"

// Every mode other than Suggestion gets the error text, which names the host the report would be
// sent to.
QString ReportExplanation(TReportMode mode, const QString& hostName) {
  if (mode == TReportMode::Suggestion)
    return QStringLiteral(
        "If you believe there is something wrong with Tallyvane or you have a suggestion that will improve Tallyvane, "
        "please fill the form below.\n"
        "\n"
        "Please use the \"Error Report\" field to describe the issue.\n"
        "\n"
        "The second field you can use to describe how to reproduce the issue.");
  return QStringLiteral(
             "We are sorry to admit, but something went wrong in Tallyvane.\n"
             "\n"
             "Tallyvane may continue to work fine after, however, we'd like \n"
             "to investigate this issue and fix the problem. To accomplish this task, we \n"
             "need your help. Can Tallyvane submit a bug report on your behalf to \n") +
         hostName +
         QStringLiteral(
             "? Also, could you please describe briefly \n"
             "what steps we should take to reproduce this issue?\n"
             "\n"
             "The report is confidential, and only the information below is included in the \n"
             "report.");
}

namespace {
QPlainTextEdit* TextBox(const QString& name, const QString& text, bool readOnly, QWidget* parent) {
  auto* box = new QPlainTextEdit(text, parent);
  box->setObjectName(name);
  box->setReadOnly(readOnly);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return box;
}
}  // namespace

// The site is moved into site_, so the window keeps its own copy for both buttons.
TfmException::TfmException(TReportMode mode, const QString& errorMessage, const QString& osText, TWebSite site, QWidget* parent)
    : QDialog(parent), mode_(mode), site_(std::move(site)) {
  setObjectName(QStringLiteral("fmException"));
  // Only Error mode gets the error title; every other mode gets the submit title.
  setWindowTitle(mode == TReportMode::Error ? QStringLiteral("An Error has occured...") : QStringLiteral("Submit a Bug/Suggestion Report"));
  setModal(true);
  resize(520, 480);

  meExplanation = TextBox(QStringLiteral("meExplanation"), ReportExplanation(mode, site_.HostName()), true, this);
  // Capped at 150 pixels; the report and notes boxes get stretch factor 1 below and share the
  // remaining height.
  meExplanation->setMaximumHeight(150);
  // In a suggestion the user describes the issue in the report box itself,
  // as the explanation asks; an error's report stays what the program found.
  meReport = TextBox(QStringLiteral("meReport"), BugReportText(osText, errorMessage), mode == TReportMode::Error, this);
  meNotes = TextBox(QStringLiteral("meNotes"), QString(), false, this);
  auto* reportLabel = new QLabel(QStringLiteral("Error Report:"), this);
  reportLabel->setBuddy(meReport);
  auto* notesLabel = new QLabel(QStringLiteral("Additional notes (how to reproduce the issue):"), this);
  notesLabel->setBuddy(meNotes);

  btCheckForUpdates = new QPushButton(QStringLiteral("Check for updates..."), this);
  btCheckForUpdates->setObjectName(QStringLiteral("btCheckForUpdates"));
  // With auto-default off, Enter pressed while this button has focus still sends the report rather
  // than opening the browser.
  btCheckForUpdates->setAutoDefault(false);
  btSendReport = new QPushButton(QStringLiteral("Send error report"), this);
  btSendReport->setObjectName(QStringLiteral("btSendReport"));
  btSendReport->setDefault(true);
  connect(btCheckForUpdates, &QPushButton::clicked, this, &TfmException::btCheckForUpdatesClick);
  connect(btSendReport, &QPushButton::clicked, this, &TfmException::btSendReportClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btCheckForUpdates);
  buttons->addStretch(1);
  buttons->addWidget(btSendReport);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(meExplanation);
  layout->addWidget(reportLabel);
  layout->addWidget(meReport, 1);
  layout->addWidget(notesLabel);
  layout->addWidget(meNotes, 1);
  layout->addLayout(buttons);
  // Focus starts in the notes, which stay editable in every mode.
  meNotes->setFocus();
}

void TfmException::btSendReportClick() {
  // The wait cursor covers the blocking send and is restored before the message box appears, so
  // the message shows the normal cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TReportSendResult result = SendBugReport(site_, mode_, meReport->toPlainText(), meNotes->toPlainText());
  QApplication::restoreOverrideCursor();
  // The outcome message is shown whether or not the report went out.
  ShowMessage(result.message);
  // After a failure the window stays so that the report can be copied.
  if (result.sent) accept();
}

// Opens the download page in the browser; the report window stays open.
void TfmException::btCheckForUpdatesClick() { OpenDocument(site_.DownloadPage().toString()); }

// The result of exec() is not needed, because the send outcome is shown inside the window.
void ShowReportWindow(TReportMode mode, const QString& errorMessage, const QString& osText, const TWebSite& site, QWidget* parent) {
  TfmException window(mode, errorMessage, osText, site, parent);
  window.exec();
}
