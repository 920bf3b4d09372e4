// The Overview page: the totals and expenses charts on their own tabs. The
// charts are not part of this version: the page shows their places and the
// expenses toolbar.
#pragma once

#include <QWidget>

class QTabWidget;
class QToolBar;

class TOverviewPage : public QWidget {
  Q_OBJECT
 public:
  explicit TOverviewPage(QWidget* parent);

  QTabWidget* pcCharts;
  QWidget* TotalsChart;
  QWidget* ExpensesChart;
  QToolBar* ExpensesToolbar;
};
