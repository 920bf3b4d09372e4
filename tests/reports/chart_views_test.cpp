// The charts' axes: round steps whose whole-number labels never repeat, and
// a label under every month.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "reports/gui/chart_views.h"

namespace {

// The cases cover all zeros, fractions below one, negative values, and large amounts. For each,
// the single vertical axis must step by a whole number of at least 1 and span every amount.
TEST(ChartAxis, SmallAndEmptyValuesKeepWholeDistinctSteps) {
  const QList<QList<double>> cases = {{0, 0, 0}, {0, 0.3, 0}, {2.5, 1, 0}, {-0.4, 0, 0}, {-3, -1, -2}, {12.75, 3, 0}, {3200, 0, 1150}};
  for (const QList<double>& amounts : cases) {
    TCategoryHistoryData data;
    data.labels = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    data.amounts = amounts;
    auto chart = std::make_unique<QChart>();
    DrawCategoryHistory(chart.get(), data);
    const QList<QAbstractAxis*> axes = chart->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto* axis = qobject_cast<QValueAxis*>(axes.first());
    ASSERT_TRUE(axis);
    // The step is the axis span over the number of intervals; for example, 0 to 4 with 5 ticks
    // gives 1.
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    EXPECT_GE(step, 1) << amounts.first();
    EXPECT_DOUBLE_EQ(step, std::round(step)) << amounts.first();
    for (double amount : amounts) {
      EXPECT_LE(axis->min(), amount);
      EXPECT_GE(axis->max(), amount);
    }
  }
}

// The Categories page's narrow history chart labels every month under its
// point, the first and the last (the calendar's month) too.
TEST(ChartAxis, EveryMonthOfANarrowHistoryKeepsItsLabel) {
  TCategoryHistoryData data;
  data.labels = {QStringLiteral("Jun,26"), QStringLiteral("Jul,26"), QStringLiteral("Aug,26"), QStringLiteral("Sep,26"),
                 QStringLiteral("Oct,26"), QStringLiteral("Nov,26")};
  data.amounts = {0, 0, 0, 0, 0, 3200};
  std::unique_ptr<QChartView> view(MakeChartView(QStringLiteral("Chart1View"), nullptr));
  // 178 pixels wide is the narrow case, where labels would most likely be thinned out.
  view->resize(178, 200);
  DrawCategoryHistory(view->chart(), data);
  view->show();
  QApplication::processEvents();
  QChart* chart = view->chart();
  auto* line = qobject_cast<QLineSeries*>(chart->series().value(0));
  ASSERT_TRUE(line);
  const QImage image = view->grab().toImage();
  const double scale = image.devicePixelRatio();
  const QRectF plot = chart->plotArea();
  for (int month = 0; month < data.labels.size(); ++month) {
    // Each point is mapped from series to scene to view coordinates, then scaled by the device
    // pixel ratio to reach image pixels.
    const int x = int(view->mapFromScene(chart->mapToPosition(line->at(month), line)).x() * scale);
    // Counts dark pixels in a seven-pixel-wide column below the point, starting 4 pixels under the
    // plot area; more than 20 means a label is drawn there.
    int ink = 0;
    for (int y = int((plot.bottom() + 4) * scale); y < image.height(); ++y)
      for (int dx = -3; dx <= 3; ++dx)
        if (image.pixelColor(x + dx, y).lightness() < 128) ++ink;
    EXPECT_GT(ink, 20) << data.labels[month].toStdString();
  }
}

}  // namespace
