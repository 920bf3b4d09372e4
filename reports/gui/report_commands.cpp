// Preparing a report from the window's lists and showing its preview.
#include "reports/gui/report_commands.h"

#include <QAction>
#include <QMenu>

#include "reports/gui/form_report_preview.h"
#include "store/data_module.h"
#include "ui/menus.h"

namespace {

// A linear search over kAllReportKinds by layout template name; a name that matches no kind gives
// the Summary report instead of failing.
TReportKind KindOfTemplate(const QString& templateName) {
  for (TReportKind kind : kAllReportKinds)
    if (ReportLayout(kind).templateName == templateName) return kind;
  return TReportKind::Summary;
}

// The bound controls of the report's source stay still while it is read.
class TControlsPause {
 public:
  // Disables the dataset the report reads (the transactions table for that report, otherwise the
  // summary dataset named by the kind's layout); the destructor enables the same one, also when
  // BuildReport throws. Copying is deleted so that each disable is matched by exactly one enable.
  TControlsPause(Tdm& dm, TReportKind kind) : dm_(dm), kind_(kind) {
    if (kind_ == TReportKind::Transactions) dm_.tmTransactions.DisableControls();
    else dm_.SummaryDataset(ReportLayout(kind_).dataset).DisableControls();
  }
  ~TControlsPause() {
    if (kind_ == TReportKind::Transactions) dm_.tmTransactions.EnableControls();
    else dm_.SummaryDataset(ReportLayout(kind_).dataset).EnableControls();
  }
  TControlsPause(const TControlsPause&) = delete;
  TControlsPause& operator=(const TControlsPause&) = delete;

 private:
  Tdm& dm_;
  TReportKind kind_;
};

}  // namespace

// Parented to the window, so the commands are deleted with it; the default presenter shows the
// preview modally over the window, and tests may assign another.
TReportCommands::TReportCommands(Tdm& dm, PeriodSource period, QWidget* window)
    : QObject(window), dm_(dm), period_(std::move(period)), window_(window) {
  ShowPreview = [this](TReportDocument document) { ShowReportPreview(std::move(document), window_); };
}

void TReportCommands::ShowReport(TReportKind kind, const QString& title) {
  // Without a connected budget file no report is built and nothing is shown.
  if (!dm_.IsConnected()) return;
  TReportDocument document;
  {
    const TControlsPause pause(dm_, kind);
    // period_ is asked at each command, so the report takes the window's period at that moment;
    // Now() gives the time of preparation.
    document = BuildReport(dm_, kind, period_(), Now());
  }
  // The caller's title is set after building and replaces any title the document already had.
  document.title = title;
  ShowPreview(std::move(document));
}

void TReportCommands::ShowCategoryReport(const QString& title, const QString& templateName) {
  ShowReport(KindOfTemplate(templateName), title);
}

void TReportCommands::sbPrintTransactionsClick() { ShowReport(TReportKind::Transactions, QStringLiteral("Transactions Report")); }

void TReportCommands::CategoriesSummary1Click() {
  ShowCategoryReport(QStringLiteral("Monthly Summary"), QStringLiteral("REP_CATEGORIES"));
}

void TReportCommands::SummarybyGrouplast12months1Click() {
  ShowCategoryReport(QStringLiteral("Last 12 Months Summary"), QStringLiteral("REP_CATEGORIES_12MONTHS"));
}

void TReportCommands::ColorGroupSummary1Click() {
  ShowCategoryReport(QStringLiteral("Monthly Summary - Categories grouped by Color"), QStringLiteral("REP_CATEGORIES_GROUP"));
}

void TReportCommands::Summary1Click() {
  ShowCategoryReport(QStringLiteral("Monthly Summary - Categories"), QStringLiteral("REP_CATEGORIES_SIMPLE"));
}

void TReportCommands::sbPrintCategoriesLiteClick() {
  ShowCategoryReport(QStringLiteral("Monthly Summary - Categories"), QStringLiteral("REP_CATEGORIES_LITE"));
}

QMenu* TReportCommands::NewReportMenu(QWidget* parent) {
  // Holds four entries; the lite template appears only in the pop-up menu. Each connection uses
  // this object as context, so it ends when the commands are destroyed.
  QMenu* menu = NewNamedMenu(QStringLiteral("pmPrintCategories"), {}, parent);
  connect(AddNamedItem(menu, QStringLiteral("CategoriesSummary1"), QStringLiteral("Summary by Group (YTD)")), &QAction::triggered, this,
          &TReportCommands::CategoriesSummary1Click);
  connect(AddNamedItem(menu, QStringLiteral("SummarybyGrouplast12months1"), QStringLiteral("Summary by Group (last 12 months)")),
          &QAction::triggered, this, &TReportCommands::SummarybyGrouplast12months1Click);
  connect(AddNamedItem(menu, QStringLiteral("ColorGroupSummary1"), QStringLiteral("Summary by Color")), &QAction::triggered, this,
          &TReportCommands::ColorGroupSummary1Click);
  connect(AddNamedItem(menu, QStringLiteral("Summary1"), QStringLiteral("Summary")), &QAction::triggered, this,
          &TReportCommands::Summary1Click);
  return menu;
}

void TReportCommands::AddPopupEntries(QMenu* menu) {
  // Appends to an existing menu after a separator; this "Summary" runs the lite template, not the
  // one the drop-down's "Summary" uses.
  menu->addSeparator();
  connect(AddNamedItem(menu, QStringLiteral("mnSummaryByGroup"), QStringLiteral("Summary by Group")), &QAction::triggered, this,
          &TReportCommands::CategoriesSummary1Click);
  connect(AddNamedItem(menu, QStringLiteral("mnSummaryByColor"), QStringLiteral("Summary by Color")), &QAction::triggered, this,
          &TReportCommands::ColorGroupSummary1Click);
  connect(AddNamedItem(menu, QStringLiteral("mnSummaryLite"), QStringLiteral("Summary")), &QAction::triggered, this,
          &TReportCommands::sbPrintCategoriesLiteClick);
}
