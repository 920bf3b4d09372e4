// The report commands of the main window's pages: the transactions report of
// the Transactions page and the five category reports of the Categories
// page's "Report" drop-down and its list's pop-up menu.
#pragma once

#include <QObject>
#include <functional>

#include "reports/report_document.h"

class QMenu;
class QWidget;
class Tdm;

class TReportCommands : public QObject {
  Q_OBJECT
 public:
  // The period's variables come from the window at each command.
  using PeriodSource = std::function<TReportPeriod()>;
  // How a prepared report is shown; the preview window unless replaced (tests).
  using Presenter = std::function<void(TReportDocument document)>;

  TReportCommands(Tdm& dm, PeriodSource period, QWidget* window);

  // Prepares the report of the template from its dataset and shows it; only
  // while a budget file is connected.
  void ShowCategoryReport(const QString& title, const QString& templateName);
  void sbPrintTransactionsClick();
  void CategoriesSummary1Click();  // "Summary by Group (YTD)", "Summary by Group"
  void SummarybyGrouplast12months1Click();
  void ColorGroupSummary1Click();  // "Summary by Color"
  void Summary1Click();  // "Summary" of the drop-down
  void sbPrintCategoriesLiteClick();  // "Summary" of the pop-up menu

  // The "Report" drop-down of the Categories page.
  QMenu* NewReportMenu(QWidget* parent);
  // "Summary by Group", "Summary by Color" and "Summary" at the end of the category list's pop-up menu.
  void AddPopupEntries(QMenu* menu);

  Presenter ShowPreview;

 private:
  void ShowReport(TReportKind kind, const QString& title);

  Tdm& dm_;
  PeriodSource period_;
  QWidget* window_;
};
