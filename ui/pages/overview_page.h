// The Overview page: the totals and expenses charts on their own tabs, and
// the category history chart it draws on the Categories page.
#pragma once

#include <QWidget>
#include <functional>

#include "base/utils.h"

class QChartView;
class QTabWidget;
class QToolBar;
class QToolButton;
class Tdm;

class TOverviewPage : public QWidget {
  Q_OBJECT
 public:
  explicit TOverviewPage(QWidget* parent);

  QTabWidget* pcCharts;
  QWidget* TotalsChart;
  QWidget* ExpensesChart;
  QToolBar* ExpensesToolbar;

  // The charts draw from the open budget and end with the month calendarDate
  // gives; historyHost is the Categories page's Chart1.
  void AttachCharts(Tdm& dm, QWidget* historyHost, std::function<TDateTime()> calendarDate);
  void ShowTotalsOverview();
  void ShowExpensesPie();
  void ShowCategoryHistory(int catid);  // -1 (or no open budget) clears it
  QChartView* TotalsView() const { return totalsView_; }
  QChartView* ExpensesView() const { return expensesView_; }
  QChartView* HistoryView() const { return historyView_; }

 private:
  void sbCurrentMonthClick();
  QToolButton* Button(const char* name) const;

  Tdm* dm_ = nullptr;
  std::function<TDateTime()> calendarDate_;
  QChartView* totalsView_ = nullptr;
  QChartView* expensesView_ = nullptr;
  QChartView* historyView_ = nullptr;
};
