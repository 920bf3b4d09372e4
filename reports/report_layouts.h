// The six printed reports described as data: paper, page header, column
// headings, groups with their footers, data columns and totals. One renderer
// lays out and paints every one of them.
//
// Positions and widths are pixels at 96 per inch from the page's left edge.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "reports/category_summary.h"

// In the order the command line lists them.
enum class TReportKind { Transactions, GroupYtd, Group12, Color, Summary, SummaryLite };
inline constexpr TReportKind kAllReportKinds[] = {TReportKind::Transactions, TReportKind::GroupYtd, TReportKind::Group12,
                                                  TReportKind::Color,        TReportKind::Summary,  TReportKind::SummaryLite};

enum class TPaper { A4, Letter };
enum class TAlign { Left, Centre, Right };

struct TReportFont {
  double points = 9;
  bool bold = false;
  bool italic = false;
};

// A text placed on a band. In a group caption "%1" stands for the group's value.
struct TReportBox {
  int x = 0;
  int width = 0;
  QString text;
  TAlign align = TAlign::Left;
  TReportFont font;
  bool bottomBorder = false;
};

// A horizontal rule across the columns; absent when both ends are 0.
struct TReportRule {
  int from = 0;
  int to = 0;
  bool Present() const { return to > from; }
};

enum class TValueFormat { Text, Money, Count, Date, TypeText };

// One data column: the value of a field, or of a field less another (the net
// columns). Money and count columns are summed in every footer.
struct TReportColumn {
  QString field;
  QString minusField;
  int x = 0;
  int width = 0;
  TAlign align = TAlign::Left;
  TValueFormat format = TValueFormat::Text;
  bool Summed() const { return format == TValueFormat::Money || format == TValueFormat::Count; }
};

// A line of totals: a rule above, a label, and the sums under their columns.
struct TReportTotals {
  bool present = false;
  TReportBox label;
  TReportRule rule;
};

// A new group starts whenever the field's value changes.
struct TReportGroup {
  QString field;
  TReportBox caption;  // "%1" is the group's value
  bool swatch = false;  // the colour swatch "ColorShape" instead of a caption
  TReportBox headingsCaption;  // a caption above some headings; empty text for none
  QList<TReportBox> headings;  // column headings repeated at every group
  TReportRule headingsRule;
  TReportTotals footer;
};

struct TReportLayout {
  TReportKind kind = TReportKind::Transactions;
  QString commandName;  // the word of the command line's --kind
  QString title;  // the report's title (the preview's caption)
  QString templateName;
  TPaper paper = TPaper::Letter;
  TReportBox heading;
  QString periodVariable;  // "period", "period1" or "period12"
  TReportBox periodLine;
  int stampRight = 744;  // right end of the print date and time
  int pageNumberRight = 744;  // right end of "Page N of M"
  QList<TReportBox> columnHeadings;  // in the column header band, or in the page header
  bool headingsInPageHeader = false;
  TReportRule headingsRule;
  QList<TReportGroup> groups;  // outermost first
  QList<TReportColumn> columns;
  TReportFont dataFont;
  TReportTotals columnFooter;  // after the last data line
  TReportTotals summary;  // the grand total, after the last group
  // The summary dataset and the order it is given; empty for "as shown".
  bool transactions = false;
  TSummaryKind dataset = TSummaryKind::Categories;
  QStringList order;
};

const TReportLayout& ReportLayout(TReportKind kind);
// The kind a command line word names; false when none does.
bool ReportKindFromName(const QString& name, TReportKind* kind);
QStringList ReportKindNames();
