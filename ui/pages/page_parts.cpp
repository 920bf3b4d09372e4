#include "ui/pages/page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/data_grid.h"

QToolButton* AddToolButton(QToolBar* toolbar, const QString& name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(toolbar);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
  button->setAutoRaise(true);
  toolbar->addWidget(button);
  return button;
}

namespace {
// A command of a part of the program this version does not have yet: shown,
// but it cannot be pressed.
QToolButton* Unavailable(QToolButton* button) {
  button->setEnabled(false);
  return button;
}

QToolBar* NewToolbar(QWidget* parent) {
  auto* toolbar = new QToolBar(parent);
  toolbar->setIconSize(QSize(16, 16));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return toolbar;
}

QLineEdit* SearchBox(const QString& name, QToolBar* toolbar) {
  auto* box = new QLineEdit(toolbar);
  box->setObjectName(name);
  box->setMaximumWidth(160);
  box->setClearButtonEnabled(true);
  toolbar->addSeparator();
  toolbar->addWidget(box);
  toolbar->addSeparator();
  return box;
}

QVBoxLayout* PageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}
}  // namespace

TTransactionsPage::TTransactionsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tsAllTransactions"));
  QToolBar* toolbar = NewToolbar(this);
  sbAddNewTransaction = AddToolButton(toolbar, QStringLiteral("sbAddNewTransaction"), QStringLiteral("New"), QStringLiteral("New transaction"));
  btTransactionEdit = AddToolButton(toolbar, QStringLiteral("btTransactionEdit"), QStringLiteral("Edit"), QStringLiteral("Edit transaction"));
  btTransactionDelete = AddToolButton(toolbar, QStringLiteral("btTransactionDelete"), QStringLiteral("Delete"), QStringLiteral("Delete transaction"));
  sbMakeRecurring = AddToolButton(toolbar, QStringLiteral("sbMakeRecurring"), QStringLiteral("Recur"), QStringLiteral("Make a recurring item of this transaction"));
  edSearchTransactions = SearchBox(QStringLiteral("edSearchTransactions"), toolbar);
  sbPrintTransactions = Unavailable(AddToolButton(toolbar, QStringLiteral("sbPrintTransactions"), QStringLiteral("Report")));
  sbImport = Unavailable(AddToolButton(toolbar, QStringLiteral("sbImport"), QStringLiteral("Import"), QStringLiteral("Import a bank statement")));
  grTransactions = new TDataGrid(QStringLiteral("grTransactions"), this);

  paDaySummary = new QWidget(this);
  paDaySummary->setObjectName(QStringLiteral("paDaySummary"));
  laDailyTotalLabel = new QLabel(paDaySummary);
  laDailyTotalLabel->setObjectName(QStringLiteral("laDailyTotalLabel"));
  laDailyTotal = new QLabel(paDaySummary);
  laDailyTotal->setObjectName(QStringLiteral("laDailyTotal"));
  auto* summary = new QHBoxLayout(paDaySummary);
  summary->setContentsMargins(6, 3, 6, 3);
  summary->addWidget(laDailyTotalLabel);
  summary->addWidget(laDailyTotal, 1);

  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(toolbar);
  layout->addWidget(grTransactions, 1);
  layout->addWidget(paDaySummary);
}

TRecurringPage::TRecurringPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tsSchedule"));
  QToolBar* toolbar = NewToolbar(this);
  sbAddNewSchedule = AddToolButton(toolbar, QStringLiteral("sbAddNewSchedule"), QStringLiteral("New"), QStringLiteral("New recurring item"));
  sbEditSchedule = AddToolButton(toolbar, QStringLiteral("sbEditSchedule"), QStringLiteral("Edit"), QStringLiteral("Edit recurring item"));
  sbDeleteSchedule = AddToolButton(toolbar, QStringLiteral("sbDeleteSchedule"), QStringLiteral("Delete"), QStringLiteral("Delete recurring item"));
  edSearchSchedule = SearchBox(QStringLiteral("edSearchSchedule"), toolbar);
  sbScheduleProcess = AddToolButton(toolbar, QStringLiteral("sbScheduleProcess"), QStringLiteral("Process"));
  sbScheduleProcessToday = AddToolButton(toolbar, QStringLiteral("sbScheduleProcessToday"), QStringLiteral("Process Today"));
  grSchedule = new TDataGrid(QStringLiteral("grSchedule"), this);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(toolbar);
  layout->addWidget(grSchedule, 1);
}

TCategoriesPage::TCategoriesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tsTransactionsByCategory"));
  QToolBar* toolbar = NewToolbar(this);
  sbNewCategory = AddToolButton(toolbar, QStringLiteral("sbNewCategory"), QStringLiteral("New"), QStringLiteral("New category"));
  pmNewCategory = new QMenu(sbNewCategory);
  sbNewCategory->setMenu(pmNewCategory);
  sbNewCategory->setPopupMode(QToolButton::InstantPopup);
  btCategoryEdit = AddToolButton(toolbar, QStringLiteral("btCategoryEdit"), QStringLiteral("Edit"), QStringLiteral("Edit category"));
  btCategoryDelete = AddToolButton(toolbar, QStringLiteral("btCategoryDelete"), QStringLiteral("Delete"), QStringLiteral("Delete category"));
  edSearchCategories = SearchBox(QStringLiteral("edSearchCategories"), toolbar);
  sbPrintCategories = Unavailable(AddToolButton(toolbar, QStringLiteral("sbPrintCategories"), QStringLiteral("Report")));
  sbShowTransactionsThisMonth = Unavailable(AddToolButton(toolbar, QStringLiteral("sbShowTransactionsThisMonth"), QStringLiteral("Month"),
                                                          QStringLiteral("Show all for this month")));
  sbShowTransactionsThisYear = Unavailable(AddToolButton(toolbar, QStringLiteral("sbShowTransactionsThisYear"), QStringLiteral("Year"),
                                                         QStringLiteral("Show all for this year")));
  grCategories = new TDataGrid(QStringLiteral("grCategories"), this);

  paCategoriesBottom = new QWidget(this);
  paCategoriesBottom->setObjectName(QStringLiteral("paCategoriesBottom"));
  QToolBar* bottomBar = NewToolbar(paCategoriesBottom);
  sbTransCatEdit = AddToolButton(bottomBar, QStringLiteral("sbTransCatEdit"), QStringLiteral("Edit"), QStringLiteral("Edit transaction"));
  sbSetCategory = AddToolButton(bottomBar, QStringLiteral("sbSetCategory"), QStringLiteral("Set Category"));
  sbSetCategory->setPopupMode(QToolButton::InstantPopup);
  sbTransCatDelete = AddToolButton(bottomBar, QStringLiteral("sbTransCatDelete"), QStringLiteral("Delete"), QStringLiteral("Delete transaction"));
  grTransCat = new TDataGrid(QStringLiteral("grTransCat"), paCategoriesBottom);
  grTransCat->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Chart1 = new QWidget(paCategoriesBottom);
  Chart1->setObjectName(QStringLiteral("Chart1"));
  Chart1->setMinimumWidth(50);
  BottomSplitter = new QSplitter(Qt::Horizontal, paCategoriesBottom);
  auto* left = new QWidget(BottomSplitter);
  QVBoxLayout* leftLayout = PageLayout(left);
  leftLayout->addWidget(bottomBar);
  leftLayout->addWidget(grTransCat, 1);
  BottomSplitter->addWidget(left);
  BottomSplitter->addWidget(Chart1);
  BottomSplitter->setStretchFactor(0, 1);
  PageLayout(paCategoriesBottom)->addWidget(BottomSplitter);

  CategoriesSplitter = new QSplitter(Qt::Vertical, this);
  CategoriesSplitter->addWidget(grCategories);
  CategoriesSplitter->addWidget(paCategoriesBottom);
  CategoriesSplitter->setStretchFactor(0, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(toolbar);
  layout->addWidget(CategoriesSplitter, 1);
}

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
