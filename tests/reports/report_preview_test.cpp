// The preview window and the report commands of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "reports/gui/form_report_preview.h"
#include "reports/gui/report_commands.h"
#include "tests/reports/report_fixture.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/transactions_page.h"

// Lets gtest print a QString mismatch as quoted text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Returns the PDF's text with its layout kept, waiting up to 60 s for pdftotext.
QString PdfText(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  text.waitForFinished(60000);
  return QString::fromUtf8(text.readAllStandardOutput());
}

class ReportPreviewTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    ids = AddMarchBudget();
    // The 120 extra lines on 20 March make the transactions report run to three pages.
    for (int i = 0; i < 120; ++i) AddTransaction(Day(2024, 3, 20), 0, 1, ids.food, QStringLiteral("line %1").arg(i));
    dm->SetMonthPeriod(Day(2024, 3, 1));
    dm->RefreshTransactionList(0);
  }
  TReportDocument Transactions() {
    TReportPeriod period;
    period.calendarDate = Day(2024, 3, 1);
    return BuildReport(*dm, TReportKind::Transactions, period, Day(2024, 4, 1));
  }
  template <typename T>
  static T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  Ids ids;
};

TEST_F(ReportPreviewTest, NavigatesZoomsAndSavesAsPdf) {
  TfmReportPreview preview(Transactions());
  preview.show();
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview - Transactions Report"));
  ASSERT_EQ(preview.PageCount(), 3);
  EXPECT_EQ(Child<QLabel>(&preview, "laPageCount")->text().trimmed(), QStringLiteral("of 3"));
  EXPECT_FALSE(Child<QToolButton>(&preview, "sbPriorPage")->isEnabled());

  QTest::mouseClick(Child<QToolButton>(&preview, "sbNextPage"), Qt::LeftButton);
  // CurrentPage counts from 0 and the spin box from 1, so page index 1 shows as 2 and setValue(1)
  // goes to index 0.
  EXPECT_EQ(preview.CurrentPage(), 1);
  EXPECT_EQ(Child<QSpinBox>(&preview, "edPage")->value(), 2);
  QTest::mouseClick(Child<QToolButton>(&preview, "sbLastPage"), Qt::LeftButton);
  EXPECT_EQ(preview.CurrentPage(), 2);
  EXPECT_FALSE(Child<QToolButton>(&preview, "sbNextPage")->isEnabled());
  Child<QSpinBox>(&preview, "edPage")->setValue(1);
  EXPECT_EQ(preview.CurrentPage(), 0);

  QWidget* page = Child<QWidget>(&preview, "pbPage");
  preview.SetZoomEntry(4);  // 100%
  const int actualWidth = page->width();
  preview.SetZoomEntry(6);  // 200%
  // Doubling the zoom must double the page's width, within 30 pixels.
  EXPECT_NEAR(page->width(), 2 * actualWidth, 30);

  const QString pdf = scratch.Path(QStringLiteral("saved.pdf"));
  // The save dialog is replaced by a handler that checks it is a Save request and returns the
  // scratch path; the previous handler is restored right after the click.
  const FileDialogHandler previous = SetFileDialogHandler([&pdf](const FileDialogRequest& request) {
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    return pdf;
  });
  QTest::mouseClick(Child<QToolButton>(&preview, "sbSavePdf"), Qt::LeftButton);
  SetFileDialogHandler(previous);
  const QString text = PdfText(pdf);
  // The footer of the third page and the last extra line show that every page was saved.
  EXPECT_TRUE(text.contains(QStringLiteral("Page 3 of 3"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("line 119")));

  // The printer gets the pages its range asks for.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(scratch.Path(QStringLiteral("printed.pdf")));
  printer.setPrintRange(QPrinter::PageRange);
  // Only page 2 is asked for, so the first page's footer must be absent.
  printer.setFromTo(2, 2);
  ASSERT_TRUE(preview.PrintTo(printer));
  const QString printed = PdfText(printer.outputFileName());
  EXPECT_TRUE(printed.contains(QStringLiteral("Page 2 of 3")));
  EXPECT_FALSE(printed.contains(QStringLiteral("Page 1 of 3")));
}

// The buttons and menu entries prepare the report from what the window shows.
// The preview's size suits a large screen; on a smaller one (the test
// screen, or 1.5x scaling) it lies on the screen whole.
TEST_F(ReportPreviewTest, WindowFitsTheScreen) {
  TfmReportPreview preview(Transactions());
  preview.show();
  QApplication::processEvents();
  const QRect available = preview.screen()->availableGeometry();
  // The test makes sense only when the screen cannot hold the preview's 900x760.
  ASSERT_FALSE(available.contains(QRect(available.topLeft(), QSize(900, 760))));  // the preview's own size
  const QRect frame = preview.frameGeometry();
  // The whole frame, decorations included, must lie inside the available area.
  EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST_F(ReportPreviewTest, WindowCommandsReportWhatTheListsShow) {
  TfmMain window(*dm);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.SetCalendarDate(Day(2024, 3, 1));
  QStringList titles;
  QStringList periods;
  QList<int> lines;
  // Each report is captured instead of opened: its title, its period text and the number of its
  // data bands.
  window.ReportCommands()->ShowPreview = [&](TReportDocument document) {
    titles << document.title;
    periods << document.period;
    int count = 0;
    for (const TReportBand& band : document.bands) count += band.kind == TBandKind::Data;
    lines << count;
  };

  QLineEdit* search = window.TransactionsPage()->edSearchTransactions;
  search->setFocus();
  // Typing "bread" into the search filters the list down to one transaction.
  QTest::keyClicks(search, QStringLiteral("bread"));
  QToolButton* print = window.TransactionsPage()->sbPrintTransactions;
  ASSERT_TRUE(print->isEnabled());
  QTest::mouseClick(print, Qt::LeftButton);

  window.ShowPage(kPageCategories);
  QToolButton* categories = window.CategoriesPage()->sbPrintCategories;
  ASSERT_TRUE(categories->isEnabled());
  ASSERT_NE(categories->menu(), nullptr);
  // The four menu entries give the 2nd to 5th titles, and the three named actions give the last
  // three.
  for (QAction* item : categories->menu()->actions()) item->trigger();
  for (const char* name : {"mnSummaryByGroup", "mnSummaryByColor", "mnSummaryLite"}) Child<QAction>(&window, name)->trigger();

  EXPECT_EQ(titles, (QStringList{QStringLiteral("Transactions Report"), QStringLiteral("Monthly Summary"), QStringLiteral("Last 12 Months Summary"),
                                 QStringLiteral("Monthly Summary - Categories grouped by Color"), QStringLiteral("Monthly Summary - Categories"),
                                 QStringLiteral("Monthly Summary"), QStringLiteral("Monthly Summary - Categories grouped by Color"),
                                 QStringLiteral("Monthly Summary - Categories")}));
  EXPECT_EQ(periods.value(0), QStringLiteral("March, 2024, search for \"bread\""));
  // The 12-month report's period names April 2023 as the start of its totals.
  EXPECT_EQ(periods.value(2), QStringLiteral("March, 2024, totals from April, 2023"));
  EXPECT_EQ(lines.value(0), 1);  // the one transaction the search shows
  // The first category report prints five data lines.
  EXPECT_EQ(lines.value(1), 5);
}

}  // namespace
