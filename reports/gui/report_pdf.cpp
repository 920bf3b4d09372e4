// Report PDF files and the rendering application of the command line.
#include "reports/report_pdf.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include "reports/gui/report_painter.h"

// The offscreen platform is chosen only when QT_QPA_PLATFORM is unset or empty, so command-line
// rendering needs no display and an explicit setting still wins; fonts and painting need a
// QGuiApplication.
std::unique_ptr<QCoreApplication> NewReportRenderingApplication(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
}

bool WriteReportPdf(const TReportDocument& document, const QString& fileName) {
  const TReportPainter painter(document);
  QPdfWriter writer(fileName);
  writer.setTitle(document.title);
  writer.setCreator(QStringLiteral("Tallyvane"));
  // At 600 dpi, DeviceScale makes each report pixel 6.25 device units.
  writer.setResolution(600);
  writer.setPageSize(painter.QtPageSize());
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  return painter.PrintPages(writer, 0, painter.PageCount() - 1);
}
