// Where a report's bands fall: the page size, the height of every band, and
// the pages with the bands each one carries. Pure arithmetic, so the page
// count is known before anything is painted.
#pragma once

#include <vector>

#include "reports/report_document.h"

// Pixels at 96 per inch.
struct TReportPageSize {
  int width = 0;
  int height = 0;
};
TReportPageSize ReportPageSize(TPaper paper);

// The band heights and the page's margins above and below.
namespace report_geometry {
inline constexpr int kTopMargin = 32;
inline constexpr int kBottomMargin = 32;
inline constexpr int kPageHeader = 64;  // heading, stamp and period line
inline constexpr int kHeadingsLine = 24;  // column headings with their rule
inline constexpr int kGroupCaption = 26;  // a group caption or the colour swatch
inline constexpr int kHeadingsCaption = 16;  // "Last 12 Months" above some headings
inline constexpr int kDataLine = 18;
inline constexpr int kTotalsLine = 24;
inline constexpr int kPageFooter = 24;
inline constexpr int kRuleWidth = 2;
}  // namespace report_geometry

int PageHeaderHeight(const TReportLayout& layout);  // with the column header band, when there is one
int BandHeight(const TReportLayout& layout, const TReportBand& band);

struct TPlacedBand {
  int band = 0;  // index into the document's bands
  int y = 0;
};

struct TReportPages {
  TReportPageSize size;
  std::vector<std::vector<TPlacedBand>> pages;  // at least one page, empty for a report without rows
  int Count() const { return int(pages.size()); }
};

// Bands flow down the pages; a group header is never left alone at the foot
// of a page.
TReportPages PaginateReport(const TReportDocument& document);
