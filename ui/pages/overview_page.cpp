/*
 * Builds the Overview page as two tabs, one for totals and one for an expenses pie with its
 * toolbar, and draws their charts plus a category history chart hosted elsewhere. The constructor
 * makes only the widgets. AttachCharts must run before any Show method draws, since it stores the
 * data module and the calendar callback, puts chart views into the hosts and pairs the toolbar
 * buttons. Each Show method reads data for the calendar's date from the data module and redraws
 * its chart.
 */
#include "ui/pages/overview_page.h"

#include <QButtonGroup>
#include <QChartView>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "reports/chart_data.h"
#include "reports/gui/chart_views.h"
#include "store/data_module.h"
#include "ui/pages/page_parts.h"

namespace {

// Puts a chart view into its place on a page, filling it.
QChartView* FillHost(QWidget* host, const QString& name) {
  auto* layout = new QVBoxLayout(host);
  // Zero margins let the view cover the whole host.
  layout->setContentsMargins(0, 0, 0, 0);
  QChartView* view = MakeChartView(name, host);
  layout->addWidget(view);
  return view;
}

}  // namespace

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
    // The buttons become checkable here; they are joined into exclusive pairs only in
    // AttachCharts.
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

void TOverviewPage::AttachCharts(Tdm& dm, QWidget* historyHost, std::function<TDateTime()> calendarDate) {
  dm_ = &dm;
  calendarDate_ = std::move(calendarDate);
  totalsView_ = FillHost(TotalsChart, QStringLiteral("TotalsChartView"));
  expensesView_ = FillHost(ExpensesChart, QStringLiteral("ExpensesChartView"));
  historyView_ = FillHost(historyHost, QStringLiteral("Chart1View"));
  // Three pairs of toggle buttons, the first of each pair down at start.
  for (const auto& [first, second] : {std::pair{"sbCurrentMonth", "sbYearToDate"}, {"sbChartCategories", "sbChartGroups"},
                                      {"sbTop10", "sbAllCategories"}}) {
    // An exclusive group keeps exactly one button of each pair checked, so each pair works as a
    // two-way switch that ShowExpensesPie reads back.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(Button(first));
    group->addButton(Button(second));
    Button(first)->setChecked(true);
    for (QToolButton* button : {Button(first), Button(second)})
      connect(button, &QToolButton::clicked, this, &TOverviewPage::sbCurrentMonthClick);
  }
}

// Buttons are looked up by object name each time; a name that is not on the toolbar gives null.
QToolButton* TOverviewPage::Button(const char* name) const { return ExpensesToolbar->findChild<QToolButton*>(QLatin1String(name)); }

void TOverviewPage::ShowTotalsOverview() {
  if (!dm_ || !dm_->IsConnected()) return;
  DrawTotalsChart(totalsView_->chart(), TotalsChartData(*dm_, calendarDate_()));
}

void TOverviewPage::ShowExpensesPie() {
  if (!dm_ || !dm_->IsConnected()) return;
  // Each pair's second button picks the alternative. For example, Year To Date, Groups and Top 10
  // down give a year-to-date pie of groups limited to ten.
  const TExpensesPieData data =
      ExpensesPieData(*dm_, calendarDate_(), Button("sbYearToDate")->isChecked() ? TPiePeriod::YearToDate : TPiePeriod::CurrentMonth,
                      Button("sbChartGroups")->isChecked() ? TPieGrouping::Groups : TPieGrouping::Categories,
                      Button("sbAllCategories")->isChecked() ? TPieLimit::All : TPieLimit::Top10);
  const QSize area = ExpensesChart->size();
  // The pie is sized to the shorter side of the chart host.
  DrawExpensesPie(expensesView_->chart(), data, std::min(area.width(), area.height()));
}

void TOverviewPage::ShowCategoryHistory(int catid) {
  if (!historyView_) return;
  // A negative id or a lost connection clears the chart instead of drawing it.
  if (catid < 0 || !dm_->IsConnected()) {
    ClearChart(historyView_->chart());
    return;
  }
  DrawCategoryHistory(historyView_->chart(), CategoryHistoryData(*dm_, catid, calendarDate_()));
}

void TOverviewPage::sbCurrentMonthClick() { ShowExpensesPie(); }
