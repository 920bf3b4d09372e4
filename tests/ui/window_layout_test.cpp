// How the main window sits on the screen and lays out its lists: the first
// size, the spare width of the transaction list, splitter sizes kept only from
// a real layout, and text that stays readable on any row colour.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include "tests/support/budget_fixture.h"
#include "ui/colors.h"
#include "ui/data_grid.h"
#include "ui/main.h"
#include "ui/pages/categories_page.h"
#include "ui/pages/recurring_page.h"
#include "ui/pages/transactions_page.h"
#include "ui/search_box.h"
#include "ui/side_bar.h"

namespace {

TEST(ReadableText, KeepsTheThemeColourWhereItReadsAndElseTakesBlackOrWhite) {
  struct Case { QColor background, preferred, expected; };
  const Case cases[] = {
      {QColor(0xCC, 0xFF, 0xCC), Qt::black, Qt::black},                  // light theme, light row
      {QColor(0xCC, 0xFF, 0xCC), QColor(0xEE, 0xEE, 0xEE), Qt::black},   // dark theme's light text on a light row
      {QColor(0x20, 0x20, 0x20), QColor(0xEE, 0xEE, 0xEE), QColor(0xEE, 0xEE, 0xEE)},
      {QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30), Qt::white},  // dark on dark
      {QColor(0x00, 0x00, 0x80), Qt::black, Qt::white},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableTextColor(c.background, c.preferred), c.expected) << c.background.name().toStdString();
}

class WindowLayoutTest : public BudgetFixture {
 protected:
  void TearDown() override {
    window.reset();
    BudgetFixture::TearDown();
  }
  std::unique_ptr<TfmMain> window = nullptr;
};

TEST_F(WindowLayoutTest, TheFirstWindowFitsTheScreenAndLiesOnIt) {
  window = std::make_unique<TfmMain>(*dm);
  window->show();
  const QRect available = window->screen()->availableGeometry();
  EXPECT_LE(window->frameGeometry().width(), available.width());
  EXPECT_LE(window->frameGeometry().height(), available.height());
  const QRect frame = window->frameGeometry();
  EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

// A short screen (1366x768 at 1.5x scaling leaves about 480 points): the
// side bar scrolls, with its scroll bar beside it, rather than making the
// window taller than the screen; its last figure can be scrolled to.
TEST_F(WindowLayoutTest, ASideBarTallerThanTheWindowScrolls) {
  window = std::make_unique<TfmMain>(*dm);
  window->show();
  EXPECT_LE(window->minimumSizeHint().height(), 480);
  window->resize(window->width(), 480);
  QApplication::processEvents();
  auto* area = window->findChild<QScrollArea*>(QStringLiteral("SideBarScroller"));
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->verticalScrollBar()->isVisible());
  EXPECT_EQ(area->width(), window->SideBar()->width() + area->verticalScrollBar()->width());
  QLabel* last = window->SideBar()->laRunningTotal;
  area->ensureWidgetVisible(last);
  QApplication::processEvents();
  EXPECT_FALSE(last->visibleRegion().isEmpty());
}

TEST_F(WindowLayoutTest, TheNotesColumnTakesTheSpareWidth) {
  window = std::make_unique<TfmMain>(*dm);
  window->show();
  QApplication::processEvents();
  TDataGrid* grid = window->TransactionsPage()->grTransactions;
  const int notes = grid->GridModel()->ColumnOfField(QStringLiteral("notes"));
  int others = 0;
  for (int column = 0; column < grid->model()->columnCount(); ++column)
    if (column != notes) others += grid->columnWidth(column);
  EXPECT_EQ(others + grid->columnWidth(notes), grid->horizontalHeader()->viewport()->width()) << grid->horizontalHeader()->length() << " " << grid->viewport()->width();
}

TEST_F(WindowLayoutTest, SplitterSizesAreKeptOnlyFromAPageThatWasShown) {
  dm->Settings().WriteInteger(QStringLiteral("fmMain\\Chart1_Width"), 230);
  window = std::make_unique<TfmMain>(*dm);
  window->show();
  window->close();  // the Categories page was never shown
  EXPECT_EQ(dm->Settings().ReadInteger(QStringLiteral("fmMain\\Chart1_Width")), 230);

  window = std::make_unique<TfmMain>(*dm);
  window->show();
  window->ShowPage(kPageCategories);
  QApplication::processEvents();
  window->CategoriesPage()->BottomSplitter->setSizes({300, 200});
  const int shownWidth = window->CategoriesPage()->BottomSplitter->sizes().value(1);
  window->close();
  EXPECT_EQ(dm->Settings().ReadInteger(QStringLiteral("fmMain\\Chart1_Width")), shownWidth);
}

// The narrowest window (a small screen at a large scale) on a budget without
// categories, whose toolbar also carries "Add Starter Categories": each page's
// search box stays in its toolbar, wide enough to read its placeholder.
TEST_F(WindowLayoutTest, ANarrowWindowKeepsEverySearchBoxReadable) {
  window = std::make_unique<TfmMain>(*dm);
  window->show();
  window->resize(1, window->height());
  QApplication::processEvents();
  ASSERT_LT(window->width(), 700);
  const std::pair<int, QLineEdit*> boxes[] = {{kPageTransactions, window->TransactionsPage()->edSearchTransactions},
                                              {kPageRecurring, window->RecurringPage()->edSearchSchedule},
                                              {kPageCategories, window->CategoriesPage()->edSearchCategories}};
  for (const auto& [page, box] : boxes) {
    window->ShowPage(page);
    QApplication::processEvents();
    EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
    const QFontMetrics metrics = box->fontMetrics();
    EXPECT_GE(box->width(), metrics.horizontalAdvance(kSearchPlaceholder) + metrics.height()) << box->objectName().toStdString();
  }
}

}  // namespace
