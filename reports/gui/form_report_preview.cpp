// The report preview window.
#include "reports/gui/form_report_preview.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "reports/gui/report_painter.h"
#include "reports/report_pdf.h"
#include "ui/window_placement.h"

namespace {
// Added on every side of the scaled page in Show, and taken off twice from the room in ApplyZoom,
// so a fitted page keeps the same grey border.
constexpr int kPageGap = 12;  // grey space around the page
// Fixed zoom choices listed after the two fitting entries: combo index i from 2 up means
// kZoomPercents[i - 2], so index 4 is 100%.
const QList<int> kZoomPercents{50, 75, 100, 150, 200};
// Combo indices of the entries that fit the page to the window; every higher index is a fixed
// percentage.
enum : int { kZoomPageWidth = 0, kZoomWholePage = 1 };
}  // namespace

// Paints the shown page at the window's zoom on a grey surround.
class TReportPageView : public QWidget {
 public:
  // Holds a reference to the preview's painter and does not own it; the preview creates the
  // painter before this view.
  TReportPageView(const TReportPainter& painter, QWidget* parent) : QWidget(parent), painter_(painter) {
    setObjectName(QStringLiteral("pbPage"));
  }
  // The fixed size follows the zoom, so the scroll area's bars follow it too: a 794x1123 page at
  // 0.5 gives int(397)+24 by int(561.5)+24, that is 421x585.
  void Show(int page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    const TReportPageSize size = painter_.PageSize();
    setFixedSize(int(size.width * zoom) + 2 * kPageGap, int(size.height * zoom) + 2 * kPageGap);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    // Translating before scaling keeps the grey gap in widget pixels, unaffected by the zoom.
    painter.translate(kPageGap, kPageGap);
    // The painter draws in report pixels (1/96 inch); DeviceScale converts them to this widget's
    // logical DPI, so 100% is the printed size: scale 1 at 96 DPI, 1.5 at 144 DPI.
    const double scale = zoom_ * TReportPainter::DeviceScale(*this);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter_.PaintPage(painter, page_);
  }

 private:
  const TReportPainter& painter_;
  int page_ = 0;
  double zoom_ = 1;
};

// document_ is declared before painter_, so it is moved in before the painter takes a reference to
// it; the painter paginates at once, so PageCount is ready when BuildToolbar sets the spin box's
// range.
TfmReportPreview::TfmReportPreview(TReportDocument document, QWidget* parent)
    : QDialog(parent), document_(std::move(document)), painter_(std::make_unique<TReportPainter>(document_)) {
  setObjectName(QStringLiteral("fmReportPreview"));
  setWindowTitle(QStringLiteral("Preview - ") + document_.title);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  scroller_ = new QScrollArea(this);
  scroller_->setObjectName(QStringLiteral("sbPreview"));
  scroller_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroller_->setBackgroundRole(QPalette::Dark);
  view_ = new TReportPageView(*painter_, scroller_);
  scroller_->setWidget(view_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // BuildToolbar adds to layout(), so the layout must exist first; adding the toolbar before the
  // scroller puts it above the page.
  BuildToolbar();
  layout->addWidget(scroller_, 1);
  resize(900, 760);
  // The scroller's size is not final yet; resizeEvent recomputes the fitting zoom once the dialog
  // has its real size.
  SetZoomEntry(kZoomPageWidth);
  ShowPage(0);
}

TfmReportPreview::~TfmReportPreview() = default;

void TfmReportPreview::BuildToolbar() {
  auto* toolbar = new QToolBar(this);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout()->addWidget(toolbar);
  auto button = [toolbar](const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(toolbar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    toolbar->addWidget(b);
    return b;
  };
  QToolButton* print = button(QStringLiteral("sbPrint"), QStringLiteral("Print..."), QStringLiteral("Print the report"));
  connect(print, &QToolButton::clicked, this, &TfmReportPreview::sbPrintClick);
  QToolButton* pdf = button(QStringLiteral("sbSavePdf"), QStringLiteral("Save as PDF..."), QStringLiteral("Save the report as a PDF file"));
  connect(pdf, &QToolButton::clicked, this, &TfmReportPreview::sbSavePdfClick);
  toolbar->addSeparator();

  cbZoom_ = new QComboBox(toolbar);
  cbZoom_->setObjectName(QStringLiteral("cbZoom"));
  cbZoom_->addItems({QStringLiteral("Page width"), QStringLiteral("Whole page")});
  // Percent entries follow the two fitting ones in kZoomPercents order, which keeps the index
  // mapping ApplyZoom relies on.
  for (int percent : kZoomPercents) cbZoom_->addItem(QString::number(percent) + QLatin1Char('%'));
  toolbar->addWidget(cbZoom_);
  // activated fires only when the user chooses an entry, so the setCurrentIndex inside
  // SetZoomEntry does not call it again.
  connect(cbZoom_, &QComboBox::activated, this, &TfmReportPreview::SetZoomEntry);
  toolbar->addSeparator();

  sbFirstPage_ = button(QStringLiteral("sbFirstPage"), QStringLiteral("|<"), QStringLiteral("First page"));
  sbPriorPage_ = button(QStringLiteral("sbPriorPage"), QStringLiteral("<"), QStringLiteral("Previous page"));
  edPage_ = new QSpinBox(toolbar);
  edPage_->setObjectName(QStringLiteral("edPage"));
  edPage_->setRange(1, PageCount());
  toolbar->addWidget(edPage_);
  laPageCount_ = new QLabel(QStringLiteral(" of %1 ").arg(PageCount()), toolbar);
  laPageCount_->setObjectName(QStringLiteral("laPageCount"));
  toolbar->addWidget(laPageCount_);
  sbNextPage_ = button(QStringLiteral("sbNextPage"), QStringLiteral(">"), QStringLiteral("Next page"));
  sbLastPage_ = button(QStringLiteral("sbLastPage"), QStringLiteral(">|"), QStringLiteral("Last page"));
  // Every navigation route goes through ShowPage, whose clamp makes Previous on the first page and
  // Next on the last page do nothing.
  connect(sbFirstPage_, &QToolButton::clicked, this, [this] { ShowPage(0); });
  connect(sbPriorPage_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
  connect(sbNextPage_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
  connect(sbLastPage_, &QToolButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
  // The spin box counts from 1 and pages from 0.
  connect(edPage_, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
  toolbar->addSeparator();
  QToolButton* close = button(QStringLiteral("sbClose"), QStringLiteral("Close"), QStringLiteral("Close the preview"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
}

int TfmReportPreview::PageCount() const { return painter_->PageCount(); }

void TfmReportPreview::ShowPage(int page) {
  // Out-of-range requests stop at the ends: asking for page 5 of a 3-page report shows index 2.
  page = std::clamp(page, 0, PageCount() - 1);
  const bool changed = page != page_;
  page_ = page;
  view_->Show(page_, zoom_);
  // Scrolls back to the top only on a real page change, so showing the same page again at a new
  // zoom keeps the scroll position.
  if (changed) scroller_->verticalScrollBar()->setValue(0);
  UpdateControls();
}

void TfmReportPreview::SetZoomEntry(int index) {
  // Selects the entry when called from code; ApplyZoom reads the combo rather than the argument,
  // so the combo must match it first.
  if (cbZoom_->currentIndex() != index) cbZoom_->setCurrentIndex(index);
  ApplyZoom();
}

void TfmReportPreview::ApplyZoom() {
  const TReportPageSize page = painter_->PageSize();
  // Room for the page beside the vertical scroll bar, which a page width shows.
  const QSize room = scroller_->size() - QSize(2 * kPageGap + scroller_->verticalScrollBar()->sizeHint().width() + 4, 2 * kPageGap + 4);
  const int index = cbZoom_->currentIndex();
  // Example: a scroller 900 wide with a 17-wide scroll bar leaves 900 - (24 + 17 + 4) = 855, so a
  // 794-wide page gets zoom about 1.077; Whole page also checks the height ratio and keeps the
  // smaller one.
  if (index == kZoomPageWidth) zoom_ = double(room.width()) / page.width;
  else if (index == kZoomWholePage) zoom_ = std::min(double(room.width()) / page.width, double(room.height()) / page.height);
  else zoom_ = kZoomPercents.value(index - 2, 100) / 100.0;
  // A window smaller than the gaps gives zero or negative room; the floor keeps the zoom positive.
  zoom_ = std::max(zoom_, 0.1);
  view_->Show(page_, zoom_);
}

void TfmReportPreview::UpdateControls() {
  sbFirstPage_->setEnabled(page_ > 0);
  sbPriorPage_->setEnabled(page_ > 0);
  sbNextPage_->setEnabled(page_ + 1 < PageCount());
  sbLastPage_->setEnabled(page_ + 1 < PageCount());
  // Without the blocker, setValue would emit valueChanged and call ShowPage again.
  const QSignalBlocker blocker(edPage_);
  edPage_->setValue(page_ + 1);
}

// The window's size suits a page at 1x on a large screen; at 1.5x or on a
// small screen it would reach past the screen's edge.
void TfmReportPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitOnScreen(this);
}

void TfmReportPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Only the two fitting entries depend on the window's size; fixed percentages keep their zoom.
  if (cbZoom_->currentIndex() <= kZoomWholePage) ApplyZoom();
}

// Page Down and Page Up step one page, Ctrl+Home and Ctrl+End jump to the ends; handled keys
// return early, while plain Home and End and every other key reach QDialog (Escape still closes).
void TfmReportPreview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown: ShowPage(page_ + 1); return;
    case Qt::Key_PageUp: ShowPage(page_ - 1); return;
    case Qt::Key_Home:
      if (event->modifiers() & Qt::ControlModifier) return ShowPage(0);
      break;
    case Qt::Key_End:
      if (event->modifiers() & Qt::ControlModifier) return ShowPage(PageCount() - 1);
      break;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

bool TfmReportPreview::PrintTo(QPrinter& printer) const {
  printer.setPageSize(painter_->QtPageSize());
  // Zero margins make the painter's page origin the paper's corner, matching the PDF output.
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(document_.title);
  int first = 0;
  int last = PageCount() - 1;
  // The dialog's pages count from 1, and the end is capped at the last page: pages 2 to 9 of a
  // 5-page report print indexes 1 to 4; PrintPages also stops at PageCount.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage() - 1;
    last = std::min(last, printer.toPage() - 1);
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    // The "current page" choice is the page shown in the preview; every other range prints all
    // pages.
    first = last = page_;
  }
  return painter_->PrintPages(printer, first, last);
}

void TfmReportPreview::sbPrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  // Setting the page size before the dialog opens lets the dialog show the report's paper.
  printer.setPageSize(painter_->QtPageSize());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, PageCount());
  // Enables the current-page choice, which PrintTo maps to page_; setMinMax bounds the page-range
  // fields.
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintTo(printer)) ShowMessage(QStringLiteral("The report could not be printed."));
}

void TfmReportPreview::sbSavePdfClick() {
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.caption = QStringLiteral("Save as PDF");
  request.fileName = DocumentsFolderPath() + document_.title + QStringLiteral(".pdf");
  request.filter = QStringLiteral("PDF Files (*.pdf)");
  request.defaultSuffix = QStringLiteral("pdf");
  const QString fileName = AskFileName(request);
  // An empty name means the dialog was cancelled.
  if (fileName.isEmpty()) return;
  // WriteReportPdf paginates again with its own painter and writes every page, whatever page is
  // shown.
  if (!WriteReportPdf(document_, fileName)) ShowMessage(QStringLiteral("Cannot write the file ") + fileName);
}

void ShowReportPreview(TReportDocument document, QWidget* parent) {
  // A stack dialog run with exec: the call returns when the preview closes, and the dialog and its
  // document are destroyed then.
  TfmReportPreview preview(std::move(document), parent);
  preview.exec();
}
