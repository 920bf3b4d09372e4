// TfmException, the report window: an error the program could not handle
// (error mode) or a bug or suggestion the user wants to tell us about.
#pragma once

#include <QDialog>

#include "support/bug_report.h"
#include "support/web_site.h"

class QPlainTextEdit;
class QPushButton;

class TfmException : public QDialog {
  Q_OBJECT
 public:
  TfmException(TReportMode mode, const QString& errorMessage, const QString& osText, TWebSite site, QWidget* parent = nullptr);

  QPlainTextEdit* meExplanation;
  QPlainTextEdit* meReport;
  QPlainTextEdit* meNotes;
  QPushButton* btCheckForUpdates;
  QPushButton* btSendReport;

  void btSendReportClick();
  void btCheckForUpdatesClick();

 private:
  TReportMode mode_;
  TWebSite site_;
};

// The explanation the window opens with in each mode.
QString ReportExplanation(TReportMode mode, const QString& hostName);

void ShowReportWindow(TReportMode mode, const QString& errorMessage, const QString& osText, const TWebSite& site,
                      QWidget* parent = nullptr);
