// Painting report pages: boxes of text, rules, shaded data cells and the
// colour swatch.
#include "reports/gui/report_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "ui/colors.h"

using namespace report_geometry;

namespace {

// Printed reports use Arial; where it is missing the desktop's substitute
// (a metric-compatible face) takes its place.
const QString kReportFontFamily = QStringLiteral("Arial");
// Width of the right-aligned boxes holding the stamp and the page number, which end at the
// layout's stampRight and pageNumberRight.
constexpr int kStampWidth = 196;
// Inset on both sides of cell text: a 100-unit column leaves 96 units for its text.
constexpr int kCellPadding = 2;
// Fill of even-numbered data lines; odd lines stay white.
const QColor kEvenLineColor(192, 192, 192);

QFont ReportFont(const TReportFont& font, const QPainter& painter) {
  QFont result(kReportFontFamily);
  // Point sizes are of the report's 96-per-inch units, whatever the device.
  result.setPointSizeF(font.points * 96.0 / painter.device()->logicalDpiY());
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

// Text is always centred vertically; Left ends left-aligned.
Qt::Alignment Alignment(TAlign align) {
  switch (align) {
    case TAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlign::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

void DrawText(QPainter& painter, int x, int y, int width, int height, TAlign align, const QString& text) {
  if (text.isEmpty()) return;
  // A single line only: longer text is clipped to the padded cell, not wrapped.
  painter.drawText(QRectF(x + kCellPadding, y, width - 2 * kCellPadding, height), Alignment(align) | Qt::TextSingleLine, text);
}

void DrawBox(QPainter& painter, const TReportBox& box, int y, int height, const QString& text) {
  painter.setFont(ReportFont(box.font, painter));
  DrawText(painter, box.x, y, box.width, height, box.align, text);
  // The border is a one-unit line on the box's last row, inside the given height.
  if (box.bottomBorder) painter.fillRect(QRectF(box.x, y + height - 1, box.width, 1), Qt::black);
}

void DrawRule(QPainter& painter, const TReportRule& rule, int y) {
  // The rule is kRuleWidth thick, from `from` to `to`; an absent rule draws nothing.
  if (rule.Present()) painter.fillRect(QRectF(rule.from, y, rule.to - rule.from, kRuleWidth), Qt::black);
}

}  // namespace

TReportPainter::TReportPainter(const TReportDocument& document)
    : document_(document), layout_(*document.layout), pages_(PaginateReport(document)) {}

QPageSize TReportPainter::QtPageSize() const {
  return QPageSize(layout_.paper == TPaper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

// For example, a 600-dpi PDF writer gives 6.25 and a 96-DPI screen gives 1; the X resolution
// serves both axes.
double TReportPainter::DeviceScale(const QPaintDevice& device) { return device.logicalDpiX() / 96.0; }

void TReportPainter::PaintPage(QPainter& painter, int page) const {
  // save and restore keep this page's font and pen from reaching the caller's next page.
  painter.save();
  painter.fillRect(QRectF(0, 0, pages_.size.width, pages_.size.height), Qt::white);
  painter.setPen(Qt::black);
  PaintPageHeader(painter);
  // For a page index outside the report, the header and footer are still painted and only the
  // bands are left out; each placed band gives an index into document.bands and its y.
  if (page >= 0 && page < PageCount()) {
    for (const TPlacedBand& placed : pages_.pages[size_t(page)]) PaintBand(painter, document_.bands[size_t(placed.band)], placed.y);
  }
  PaintPageFooter(painter, page);
  painter.restore();
}

bool TReportPainter::PrintPages(QPagedPaintDevice& device, int first, int last) const {
  QPainter painter(&device);
  // A device that cannot be opened, such as an unwritable file, leaves the painter inactive.
  if (!painter.isActive()) return false;
  const double scale = DeviceScale(device);
  painter.scale(scale, scale);
  for (int page = first; page <= last && page < PageCount(); ++page) {
    // New pages are started between pages, never before the first, which the device already
    // provides.
    if (page > first) device.newPage();
    PaintPage(painter, page);
  }
  // end() also reports whether the output could be finished.
  return painter.end();
}

void TReportPainter::PaintPageHeader(QPainter& painter) const {
  const int y = kTopMargin;
  // The heading and stamp share the top line; the period line sits 32 units below it, and the
  // column headings start at kPageHeader.
  DrawBox(painter, layout_.heading, y, 28, layout_.heading.text);
  painter.setFont(ReportFont({8, false, false}, painter));
  DrawText(painter, layout_.stampRight - kStampWidth, y, kStampWidth, 14, TAlign::Right, document_.stamp);
  DrawBox(painter, layout_.periodLine, y + 32, 18, document_.period);
  if (!layout_.columnHeadings.isEmpty()) PaintHeadings(painter, layout_.columnHeadings, layout_.headingsRule, y + kPageHeader);
}

void TReportPainter::PaintPageFooter(QPainter& painter, int page) const {
  // The footer band ends at the bottom margin; the number shows pages from 1.
  const int y = pages_.size.height - kBottomMargin - kPageFooter;
  painter.setFont(ReportFont({8, false, false}, painter));
  const QString text = QStringLiteral("Page %1 of %2").arg(page + 1).arg(PageCount());
  DrawText(painter, layout_.pageNumberRight - kStampWidth, y + 6, kStampWidth, 14, TAlign::Right, text);
}

void TReportPainter::PaintHeadings(QPainter& painter, const QList<TReportBox>& headings, const TReportRule& rule, int y) const {
  // The heading text fills the line above the rule, and the rule sits on the line's bottom edge.
  for (const TReportBox& heading : headings) DrawBox(painter, heading, y, kHeadingsLine - kRuleWidth - 2, heading.text);
  DrawRule(painter, rule, y + kHeadingsLine - kRuleWidth - 1);
}

void TReportPainter::PaintBand(QPainter& painter, const TReportBand& band, int y) const {
  switch (band.kind) {
    case TBandKind::GroupHeader: PaintGroupHeader(painter, band, y); break;
    case TBandKind::Data: PaintDataLine(painter, band, y); break;
    // A group footer takes the layout of its band's group level; all three totals kinds are
    // painted by PaintTotals with different layouts.
    case TBandKind::GroupFooter: PaintTotals(painter, layout_.groups[band.level].footer, band, y); break;
    case TBandKind::ColumnFooter: PaintTotals(painter, layout_.columnFooter, band, y); break;
    case TBandKind::Summary: PaintTotals(painter, layout_.summary, band, y); break;
  }
}

void TReportPainter::PaintGroupHeader(QPainter& painter, const TReportBand& band, int y) const {
  const TReportGroup& group = layout_.groups[band.level];
  // The swatch takes the caption's place; a band with no colour is filled with clWindow.
  if (group.swatch) {
    // "ColorShape": white in the layout, filled with the group's colour.
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(DisplayColor(band.swatch.value_or(clWindow)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawRoundedRect(QRectF(32, y + 4, 96, 18), 4, 4);
    painter.restore();
    y += kGroupCaption;
  } else if (!group.caption.text.isEmpty()) {
    DrawBox(painter, group.caption, y, kGroupCaption - 2, band.cells.value(0));
    y += kGroupCaption;
  }
  if (!group.headingsCaption.text.isEmpty()) {
    DrawBox(painter, group.headingsCaption, y, kHeadingsCaption, group.headingsCaption.text);
    y += kHeadingsCaption;
  }
  if (!group.headings.isEmpty()) PaintHeadings(painter, group.headings, group.headingsRule, y);
}

void TReportPainter::PaintDataLine(QPainter& painter, const TReportBand& band, int y) const {
  painter.setFont(ReportFont(layout_.dataFont, painter));
  const QColor fill = band.line % 2 == 1 ? QColor(Qt::white) : kEvenLineColor;
  for (int c = 0; c < layout_.columns.size(); ++c) {
    const TReportColumn& column = layout_.columns[c];
    painter.fillRect(QRectF(column.x, y, column.width, kDataLine), fill);
    DrawText(painter, column.x, y, column.width, kDataLine, column.align, band.cells.value(c));
  }
}

void TReportPainter::PaintTotals(QPainter& painter, const TReportTotals& totals, const TReportBand& band, int y) const {
  // The rule sits one unit below the band's top, and the text starts below it.
  DrawRule(painter, totals.rule, y + 1);
  const int textY = y + kRuleWidth + 2;
  const int height = kTotalsLine - kRuleWidth - 2;
  DrawBox(painter, totals.label, textY, height, totals.label.text);
  // Cells use 10-point regular text while the label keeps its own font.
  painter.setFont(ReportFont({10, false, false}, painter));
  for (int c = 0; c < layout_.columns.size(); ++c) {
    const TReportColumn& column = layout_.columns[c];
    DrawText(painter, column.x, textY, column.width, height, column.align, band.cells.value(c));
  }
}
