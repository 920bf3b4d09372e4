// The charts' value axis: round steps whose whole-number labels never repeat.
#include <QChart>
#include <QValueAxis>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "reports/gui/chart_views.h"

namespace {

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
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    EXPECT_GE(step, 1) << amounts.first();
    EXPECT_DOUBLE_EQ(step, std::round(step)) << amounts.first();
    for (double amount : amounts) {
      EXPECT_LE(axis->min(), amount);
      EXPECT_GE(axis->max(), amount);
    }
  }
}

}  // namespace
