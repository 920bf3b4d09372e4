#include "ui/pages/overview_page.h"

#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/pages/page_parts.h"

TOverviewPage::TOverviewPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tsTotal"));
  pcCharts = new QTabWidget(this);
  pcCharts->setObjectName(QStringLiteral("pcCharts"));
  pcCharts->setDocumentMode(true);
  TotalsChart = new QWidget(pcCharts);
  TotalsChart->setObjectName(QStringLiteral("TotalsChart"));
  auto* expenses = new QWidget(pcCharts);
  ExpensesToolbar = NewToolbar(expenses);
  for (const auto& [name, text] : {std::pair{"sbCurrentMonth", "Current Month"}, {"sbYearToDate", "Year To Date"},
                                   {"sbChartCategories", "Categories"}, {"sbChartGroups", "Groups"}, {"sbTop10", "Top 10"},
                                   {"sbAllCategories", "All"}}) {
    AddToolButton(ExpensesToolbar, QLatin1String(name), QLatin1String(text))->setCheckable(true);
  }
  ExpensesChart = new QWidget(expenses);
  ExpensesChart->setObjectName(QStringLiteral("ExpensesChart"));
  QVBoxLayout* expensesLayout = PageLayout(expenses);
  expensesLayout->addWidget(ExpensesToolbar);
  expensesLayout->addWidget(ExpensesChart, 1);
  pcCharts->addTab(TotalsChart, QStringLiteral("Totals Overview"));
  pcCharts->addTab(expenses, QStringLiteral("Expenses Overview"));
  PageLayout(this)->addWidget(pcCharts);
}
