// Writing a printed report to a PDF file, for callers without windows (the
// command line). Declared here so that such callers include nothing of the
// windows; the definitions live in reports/gui/report_pdf.cpp, in the small
// library tallyvane_report_render that those callers link.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "reports/report_document.h"

// An application object that can render reports: painting needs fonts, which
// only a GUI application has. Without a display it uses the offscreen
// platform (unless QT_QPA_PLATFORM names another).
std::unique_ptr<QCoreApplication> NewReportRenderingApplication(int& argc, char** argv);

// Writes every page of the report; false when the file cannot be written.
bool WriteReportPdf(const TReportDocument& document, const QString& fileName);
