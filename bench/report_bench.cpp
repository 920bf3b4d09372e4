// The transactions report of a month of 10,000 transactions on the offscreen
// platform: filling the report from the list, the page count, the preview
// window up with its first page painted, and the whole report as PDF.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "bench/bench_support.h"
#include "bench/budget_generator.h"
#include "reports/gui/form_report_preview.h"
#include "reports/gui/report_painter.h"
#include "reports/report_pdf.h"
#include "store/data_module.h"

namespace {

constexpr int kRuns = 5;

// Median of kRuns calls, each timed from start to return.
double Time(const std::function<void()>& action) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    action();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen only when no platform was chosen in the environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A budget of 10,000 transactions over one year, with 10,000 of them in the busy month.
  GeneratedBudget spec;
  spec.transactions = 10000;
  spec.years = 1;
  spec.busyMonthTransactions = 10000;
  const QString file = EnsureBudget(spec, BenchDataFolder());
  QTemporaryDir settings;
  Tdm dm(settings.filePath(QStringLiteral("tallyvane.ini")));
  dm.CreateWithoutBudget();
  if (!dm.OpenBudgetFile(file)) return 1;
  // The busy month is shown and its list filled, so the report reads the month's transactions and
  // rows gives their count for the labels.
  dm.SetMonthPeriod(EncodeDate(kBusyMonthYear, kBusyMonth, 1));
  dm.RefreshTransactionList(0);
  TReportPeriod period;
  period.calendarDate = dm.PeriodStart;
  const QString rows = QString::number(dm.tmTransactions.RecordCount());

  // Each of the five builds replaces the document; the last one is what the page count, the
  // painting and the PDF rows use.
  TReportDocument document;
  PrintRow(QStringLiteral("transactions report of ") + rows + QStringLiteral(" rows: filled from the list"),
           Time([&] { document = BuildReport(dm, TReportKind::Transactions, period, Now()); }), QStringLiteral("ms"));
  int pages = 0;
  PrintRow(QStringLiteral("  page count (layout of every band)"), Time([&] { pages = TReportPainter(document).PageCount(); }),
           QStringLiteral("ms"));
  PrintRow(QStringLiteral("  pages"), pages, {});
  PrintRow(QStringLiteral("  one page painted at 100%"), Time([&] {
             const TReportPainter painter(document);
             QImage image(816, 1123, QImage::Format_RGB32);
             QPainter p(&image);
             // Paints the middle page, which needs pages from the row before; with one page that
             // is page 0.
             painter.PaintPage(p, pages / 2);
           }),
           QStringLiteral("ms"));
  PrintRow(QStringLiteral("  click to first preview page: fill, lay out, window shown and painted"), Time([&] {
             // Each run builds a new report and a new window; processEvents lets it lay out and
             // paint, grab renders it once more, and the window is deleted before the next run.
             auto* preview = new TfmReportPreview(BuildReport(dm, TReportKind::Transactions, period, Now()));
             preview->show();
             QApplication::processEvents();
             preview->grab();
             delete preview;
           }),
           QStringLiteral("ms"));
  QTemporaryDir out;
  // Every run writes the same path in the temporary folder.
  PrintRow(QStringLiteral("  every page written as PDF"), Time([&] { WriteReportPdf(document, out.filePath(QStringLiteral("r.pdf"))); }),
           QStringLiteral("ms"));
  return 0;
}
