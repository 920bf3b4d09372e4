// Paints the pages of a printed report. One painter unit is one report pixel
// (1/96 inch); the caller scales the painter to its device.
#pragma once

#include <QPageSize>

#include "reports/report_pages.h"

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

class TReportPainter {
 public:
  // Lays the document out at once; the document must outlive the painter.
  explicit TReportPainter(const TReportDocument& document);

  int PageCount() const { return pages_.Count(); }
  TReportPageSize PageSize() const { return pages_.size; }
  QPageSize QtPageSize() const;
  // The scale that makes one painter unit a report pixel on the device.
  static double DeviceScale(const QPaintDevice& device);

  // Paints one page (0-based) on white paper.
  void PaintPage(QPainter& painter, int page) const;
  // Pages first..last (0-based, inclusive) on a printer or PDF writer that
  // already has the report's page size, one device page each; false when the
  // device could not be painted on (a file that cannot be written).
  bool PrintPages(QPagedPaintDevice& device, int first, int last) const;

 private:
  void PaintPageHeader(QPainter& painter) const;
  void PaintPageFooter(QPainter& painter, int page) const;
  void PaintBand(QPainter& painter, const TReportBand& band, int y) const;
  void PaintGroupHeader(QPainter& painter, const TReportBand& band, int y) const;
  void PaintDataLine(QPainter& painter, const TReportBand& band, int y) const;
  void PaintTotals(QPainter& painter, const TReportTotals& totals, const TReportBand& band, int y) const;
  void PaintHeadings(QPainter& painter, const QList<TReportBox>& headings, const TReportRule& rule, int y) const;

  const TReportDocument& document_;
  const TReportLayout& layout_;
  TReportPages pages_;
};
