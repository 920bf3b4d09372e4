// The layouts of the six printed reports.
#include "reports/report_layouts.h"

namespace {

// Each font is points, bold, italic.
const TReportFont kHeadingFont{14, true, true};
const TReportFont kColumnHeadingFont{10, true, false};
const TReportFont kTotalLabelFont{10, true, false};
const TReportFont kCategoryDataFont{9, false, false};
const TReportFont kWideDataFont{10, false, false};

// Column headings share one font and have no bottom border.
TReportBox Heading(int x, int width, const QString& text, TAlign align = TAlign::Left) {
  return {x, width, text, align, kColumnHeadingFont, false};
}

// Lines default to a plain 9-point font.
TReportBox Line(int x, int width, const QString& text, TReportFont font = {9, false, false}) { return {x, width, text, TAlign::Left, font, false}; }

// A plain column has an empty minusField, so it prints its own field.
TReportColumn Column(const QString& field, int x, int width, TValueFormat format, TAlign align = TAlign::Left) {
  return {field, {}, x, width, align, format};
}

// Money columns are right-aligned and, through Summed, totalled in every footer.
TReportColumn Money(const QString& field, int x, int width) { return Column(field, x, width, TValueFormat::Money, TAlign::Right); }

// The net column prints inflowYTD less outflowYTD, as money, so it is summed like the other money
// columns.
TReportColumn Net(int x, int width) {
  TReportColumn net = Money(QStringLiteral("inflowYTD"), x, width);
  net.minusField = QStringLiteral("outflowYTD");
  return net;
}

// Marks the totals as present; the label is right-aligned so it ends next to the first sums.
TReportTotals Totals(int labelX, int labelWidth, const QString& label, TReportRule rule) {
  return {true, {labelX, labelWidth, label, TAlign::Right, kTotalLabelFont, false}, rule};
}

// The six number columns of the category summaries from the count on.
QList<TReportColumn> SummaryNumbers(int countX, int countWidth, int inX, const QList<int>& widths) {
  // After the count, the money columns are laid from inX, each starting where the last ended.
  // widths needs five entries, the fifth for the net. With kGroupWidths and inX 372 they start at
  // 372, 444, 516, 592 and 668, ending at 744 where the rules end.
  QList<TReportColumn> columns{Column(QStringLiteral("tcount"), countX, countWidth, TValueFormat::Count, TAlign::Centre)};
  const QStringList fields{QStringLiteral("inflow"), QStringLiteral("outflow"), QStringLiteral("inflowYTD"), QStringLiteral("outflowYTD")};
  int x = inX;
  for (int i = 0; i < fields.size(); ++i) {
    columns << Money(fields[i], x, widths[i]);
    x += widths[i];
  }
  columns << Net(x, widths[4]);
  return columns;
}

// The headings use the same positions as SummaryNumbers, one per label, so widths needs at least
// as many entries as labels.
QList<TReportBox> SummaryHeadings(int countX, int countWidth, int inX, const QList<int>& widths, const QStringList& labels) {
  QList<TReportBox> headings{Heading(countX, countWidth, QStringLiteral("Count"), TAlign::Centre)};
  int x = inX;
  for (int i = 0; i < labels.size(); ++i) {
    headings << Heading(x, widths[i], labels[i], TAlign::Right);
    x += widths[i];
  }
  return headings;
}

// Five labels, one over each money column in SummaryNumbers' order.
const QStringList kYearToDateLabels{QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("YTD In"), QStringLiteral("YTD Out"),
                                    QStringLiteral("YTD Net")};
const QList<int> kGroupWidths{72, 72, 76, 76, 76};

// The only A4 layout. It has no groups, so its data lines number across the whole report, and its
// one totals line is the column footer.
TReportLayout Transactions() {
  TReportLayout layout;
  layout.kind = TReportKind::Transactions;
  layout.commandName = QStringLiteral("transactions");
  layout.title = QStringLiteral("Transactions Report");
  layout.templateName = QStringLiteral("REP_TRANSACTIONS");
  layout.paper = TPaper::A4;
  layout.heading = {20, 488, QStringLiteral("Transactions"), TAlign::Left, kHeadingFont, false};
  layout.periodVariable = QStringLiteral("period");
  layout.periodLine = Line(60, 664, {});
  layout.stampRight = 728;
  layout.pageNumberRight = 728;
  layout.columnHeadings = {Heading(20, 100, QStringLiteral("Date")), Heading(120, 164, QStringLiteral("Category")),
                           Heading(284, 240, QStringLiteral("Notes")), Heading(524, 104, QStringLiteral("In"), TAlign::Right),
                           Heading(628, 100, QStringLiteral("Out"), TAlign::Right)};
  layout.headingsRule = {20, 732};
  layout.columns = {Column(QStringLiteral("tdate"), 20, 100, TValueFormat::Date), Column(QStringLiteral("name"), 120, 164, TValueFormat::Text),
                    Column(QStringLiteral("notes"), 284, 240, TValueFormat::Text), Money(QStringLiteral("inflow"), 524, 104),
                    Money(QStringLiteral("outflow"), 628, 100)};
  layout.dataFont = kWideDataFont;
  // The label spans 424 to 524 and ends where the In column begins.
  layout.columnFooter = Totals(424, 100, QStringLiteral("Totals:"), {20, 732});
  layout.transactions = true;
  return layout;
}

// "Summary by Group (YTD)" and "(last 12 months)" share one layout.
TReportLayout ByGroup(bool last12Months) {
  TReportLayout layout;
  // Two group levels, with the type outside and the group inside. Fill starts a group at every
  // change of key, so the order below sorts by the same fields to keep each group's rows together.
  layout.kind = last12Months ? TReportKind::Group12 : TReportKind::GroupYtd;
  layout.commandName = last12Months ? QStringLiteral("group-12") : QStringLiteral("group-ytd");
  layout.title = last12Months ? QStringLiteral("Last 12 Months Summary") : QStringLiteral("Monthly Summary");
  layout.templateName = last12Months ? QStringLiteral("REP_CATEGORIES_12MONTHS") : QStringLiteral("REP_CATEGORIES");
  layout.heading = {32, 476, last12Months ? QStringLiteral("Monthly Summary (Last 12 Months)") : QStringLiteral("Monthly Summary (Year To Date)"),
                    TAlign::Left, kHeadingFont, false};
  layout.periodVariable = last12Months ? QStringLiteral("period12") : QStringLiteral("period1");
  layout.periodLine = Line(32, 712, {});

  TReportGroup type;
  type.field = QStringLiteral("ctypeid");
  // The type caption carries a bottom border; the group caption below also has one.
  type.caption = {32, 712, QStringLiteral("Type: %1"), TAlign::Left, {12, true, true}, true};
  type.footer = Totals(32, 292, QStringLiteral("Total by type:"), {32, 744});

  TReportGroup group;
  group.field = QStringLiteral("groupname");
  group.caption = {56, 688, QStringLiteral("Group: %1"), TAlign::Left, {10, true, true}, true};
  QStringList labels = kYearToDateLabels;
  if (last12Months) {
    // The data columns are the same fields in both kinds; the last-12-months kind changes only the
    // labels and adds a caption over the four right-hand headings.
    labels = {QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("Net")};
    group.headingsCaption = {528, 216, QStringLiteral("Last 12 Months"), TAlign::Centre, {8, false, false}, true};
  }
  // These headings repeat at every group, not once per page.
  group.headings = {Heading(56, 268, QStringLiteral("Category"))};
  group.headings << SummaryHeadings(324, 48, 372, kGroupWidths, labels);
  group.headingsRule = {56, 744};
  group.footer = Totals(56, 268, QStringLiteral("Total by group:"), {56, 744});
  layout.groups = {type, group};

  layout.columns = {Column(QStringLiteral("name"), 56, 268, TValueFormat::Text)};
  layout.columns << SummaryNumbers(324, 48, 372, kGroupWidths);
  layout.dataFont = kCategoryDataFont;
  // The grand total is the summary, which Fill emits after every group footer has closed.
  layout.summary = Totals(32, 292, QStringLiteral("Grand Total:"), {32, 744});
  layout.dataset = last12Months ? TSummaryKind::Group12 : TSummaryKind::GroupYtd;
  layout.order = {QStringLiteral("ctypeid"), QStringLiteral("groupname"), QStringLiteral("name")};
  return layout;
}

TReportLayout ByColor() {
  TReportLayout layout;
  layout.kind = TReportKind::Color;
  layout.commandName = QStringLiteral("color");
  layout.title = QStringLiteral("Monthly Summary - Categories grouped by Color");
  layout.templateName = QStringLiteral("REP_CATEGORIES_GROUP");
  layout.heading = {32, 500, QStringLiteral("Monthly Summary by Categories (Color Grouped)"), TAlign::Left, {13, true, true}, false};
  layout.periodVariable = QStringLiteral("period1");
  layout.periodLine = Line(32, 712, {});
  layout.stampRight = 728;

  // One group on the colour field. Its header shows only the swatch, as the caption text is empty.
  // This layout has neither a summary nor a column footer, so it prints no grand total.
  TReportGroup color;
  color.field = QStringLiteral("backcolor");
  color.swatch = true;
  color.headings = {Heading(32, 204, QStringLiteral("Category")), Heading(236, 88, QStringLiteral("Type"))};
  color.headings << SummaryHeadings(324, 48, 372, kGroupWidths, kYearToDateLabels);
  color.headingsRule = {32, 744};
  // The totals label sits in the Type column, just left of the count.
  color.footer = Totals(236, 88, QStringLiteral("Totals:"), {32, 744});
  layout.groups = {color};

  layout.columns = {Column(QStringLiteral("name"), 32, 204, TValueFormat::Text), Column(QStringLiteral("ctypeid"), 236, 88, TValueFormat::TypeText)};
  layout.columns << SummaryNumbers(324, 48, 372, kGroupWidths);
  layout.dataFont = kCategoryDataFont;
  layout.dataset = TSummaryKind::Color;
  layout.order = {QStringLiteral("backcolor"), QStringLiteral("name")};
  return layout;
}

// No groups and no order, so ReportDataset returns the category dataset as it stands. Its headings
// go in the page header, and its narrower widths lay the money columns from 388 to 744.
TReportLayout Simple() {
  TReportLayout layout;
  layout.kind = TReportKind::Summary;
  layout.commandName = QStringLiteral("summary");
  layout.title = QStringLiteral("Monthly Summary - Categories");
  layout.templateName = QStringLiteral("REP_CATEGORIES_SIMPLE");
  layout.heading = {32, 476, QStringLiteral("Monthly Summary"), TAlign::Left, kHeadingFont, false};
  layout.periodVariable = QStringLiteral("period");
  layout.periodLine = Line(32, 712, {});
  const QList<int> widths{72, 68, 72, 72, 72};
  layout.columnHeadings = {Heading(32, 212, QStringLiteral("Category")), Heading(244, 100, QStringLiteral("Group"))};
  layout.columnHeadings << SummaryHeadings(344, 44, 388, widths, kYearToDateLabels);
  layout.headingsInPageHeader = true;
  layout.headingsRule = {32, 744};
  layout.columns = {Column(QStringLiteral("name"), 32, 212, TValueFormat::Text), Column(QStringLiteral("groupname"), 244, 100, TValueFormat::Text)};
  layout.columns << SummaryNumbers(344, 44, 388, widths);
  layout.dataFont = kCategoryDataFont;
  // The label spans 32 to 344, ending where the count column starts.
  layout.columnFooter = Totals(32, 312, QStringLiteral("Grand Total:"), {32, 744});
  return layout;
}

// No groups, no net and no year-to-date columns; only the count, in and out are summed.
TReportLayout Lite() {
  TReportLayout layout;
  layout.kind = TReportKind::SummaryLite;
  layout.commandName = QStringLiteral("summary-lite");
  layout.title = QStringLiteral("Monthly Summary - Categories");
  layout.templateName = QStringLiteral("REP_CATEGORIES_LITE");
  layout.heading = {32, 492, QStringLiteral("Monthly Summary by Categories"), TAlign::Left, kHeadingFont, false};
  layout.periodVariable = QStringLiteral("period");
  layout.periodLine = Line(32, 712, {});
  layout.stampRight = 728;
  layout.pageNumberRight = 728;
  layout.columnHeadings = {Heading(56, 260, QStringLiteral("Category")), Heading(316, 128, QStringLiteral("Type")),
                           Heading(444, 80, QStringLiteral("Count"), TAlign::Centre), Heading(524, 100, QStringLiteral("In"), TAlign::Right),
                           Heading(624, 104, QStringLiteral("Out"), TAlign::Right)};
  layout.headingsRule = {56, 728};
  layout.columns = {Column(QStringLiteral("name"), 56, 260, TValueFormat::Text), Column(QStringLiteral("ctypeid"), 316, 128, TValueFormat::TypeText),
                    Column(QStringLiteral("tcount"), 444, 80, TValueFormat::Count), Money(QStringLiteral("inflow"), 524, 100),
                    Money(QStringLiteral("outflow"), 624, 104)};
  layout.dataFont = kWideDataFont;
  // The label spans 356 to 444, ending where the count column begins.
  layout.columnFooter = Totals(356, 88, QStringLiteral("Totals:"), {56, 728});
  return layout;
}

}  // namespace

const TReportLayout& ReportLayout(TReportKind kind) {
  // The list is built on first use, and its order must match TReportKind, because the enum's value
  // is the index.
  static const QList<TReportLayout> layouts{Transactions(), ByGroup(false), ByGroup(true), ByColor(), Simple(), Lite()};
  return layouts[int(kind)];
}

// Linear search over the command names; *kind is untouched when no name matches.
bool ReportKindFromName(const QString& name, TReportKind* kind) {
  for (TReportKind k : kAllReportKinds) {
    if (ReportLayout(k).commandName != name) continue;
    *kind = k;
    return true;
  }
  return false;
}

QStringList ReportKindNames() {
  QStringList names;
  // The names come in kAllReportKinds order, the order the command line lists them.
  for (TReportKind k : kAllReportKinds) names << ReportLayout(k).commandName;
  return names;
}
