// Laying a report's bands out on pages.
#include "reports/report_pages.h"

using namespace report_geometry;

// Any paper other than A4 gets letter size. At 96 pixels per inch, 8.5 x 11 inches is 816 x 1056,
// and A4 rounds to 794 x 1123.
TReportPageSize ReportPageSize(TPaper paper) {
  // 210 x 297 mm and 8.5 x 11 inches.
  return paper == TPaper::A4 ? TReportPageSize{794, 1123} : TReportPageSize{816, 1056};
}

int PageHeaderHeight(const TReportLayout& layout) {
  return kPageHeader + (layout.columnHeadings.isEmpty() ? 0 : kHeadingsLine);
}

int BandHeight(const TReportLayout& layout, const TReportBand& band) {
  switch (band.kind) {
    case TBandKind::Data: return kDataLine;
    case TBandKind::GroupHeader: {
      // band.level must index layout.groups. A header with a caption, a headings caption and
      // headings is 26 + 16 + 24 = 66 pixels.
      const TReportGroup& group = layout.groups[band.level];
      int height = (group.swatch || !group.caption.text.isEmpty()) ? kGroupCaption : 0;
      if (!group.headingsCaption.text.isEmpty()) height += kHeadingsCaption;
      if (!group.headings.isEmpty()) height += kHeadingsLine;
      return height;
    }
    case TBandKind::GroupFooter:
    case TBandKind::ColumnFooter:
    case TBandKind::Summary: return kTotalsLine;
  }
  return 0;
}

TReportPages PaginateReport(const TReportDocument& document) {
  const TReportLayout& layout = *document.layout;
  TReportPages pages;
  pages.size = ReportPageSize(layout.paper);
  const int top = kTopMargin + PageHeaderHeight(layout);
  // On A4 with column headings, bands start at 32 + 88 = 120 and must end by 1123 - 32 - 24 =
  // 1067.
  const int limit = pages.size.height - kBottomMargin - kPageFooter;
  pages.pages.emplace_back();
  int y = top;
  const auto& bands = document.bands;
  for (size_t i = 0; i < bands.size(); ++i) {
    const int height = BandHeight(layout, bands[i]);
    int needed = height;
    // A group header goes down with the headers under it and the first line.
    for (size_t next = i; next + 1 < bands.size() && bands[next].kind == TBandKind::GroupHeader; ++next)
      needed += BandHeight(layout, bands[next + 1]);
    // A band goes on an empty page even when it does not fit, so a band taller than the space does
    // not leave a blank page before it.
    if (y + needed > limit && !pages.pages.back().empty()) {
      pages.pages.emplace_back();
      y = top;
    }
    pages.pages.back().push_back({int(i), y});
    // Only the band's own height advances y. The bands counted in needed are checked again when
    // their own turn comes.
    y += height;
  }
  return pages;
}
