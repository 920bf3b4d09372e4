#include "reports/gui/chart_views.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <optional>

#include "reports/regional_format.h"
#include "ui/colors.h"

namespace {

const QColor kIncomeGreen(0, 128, 0);
const QColor kExpenseRed(255, 0, 0);

// The point marks of the line series: filled circles or squares with a dark rim.
QImage Marker(const QColor& color, bool circle) {
  const int size = 9;
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(color);
  if (circle) painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  else painter.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
  return image;
}

QLineSeries* LineSeries(const QString& name, const QColor& color, bool circles) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(color, 3));
  series->setPointsVisible(true);
  series->setMarkerSize(9);
  series->setLightMarker(Marker(color, circles));
  return series;
}

void Reset(QChart* chart) {
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

// About what the value axis's labels and the margins take of the chart's width.
constexpr double kValueAxisRoom = 110;
constexpr int kLabelGap = 10;
constexpr double kSmallestValueSpan = 5;

// The months along the bottom. A chart of lines alone takes an axis of
// values with a label at each month: the axis made for bars hid the labels
// of the first and the last month of a narrow chart.
QAbstractAxis* MonthsAxis(QChart* chart, const QStringList& labels) {
  const bool bars = std::any_of(chart->series().cbegin(), chart->series().cend(),
                                [](const QAbstractSeries* series) { return qobject_cast<const QAbstractBarSeries*>(series); });
  if (bars) {
    auto* months = new QBarCategoryAxis;
    months->append(labels);
    return months;
  }
  auto* months = new QCategoryAxis;
  months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  months->setStartValue(-0.5);
  for (int i = 0; i < labels.size(); ++i) months->append(labels[i], i);
  return months;
}

// A month axis along the bottom and a value axis at the left that every
// series shares; the value axis takes round steps that hold every value.
void AttachAxes(QChart* chart, const QStringList& labels, double low, double high) {
  QAbstractAxis* months = MonthsAxis(chart, labels);
  chart->addAxis(months, Qt::AlignBottom);
  // Labels side by side are cut short ("Ja...") when the chart is narrow:
  // there they stand upright instead. The axis goes with the next drawing,
  // and its connection with it.
  auto fitLabels = [chart, months, labels] {
    const QFontMetrics metrics(months->labelsFont());
    int widest = 0;
    for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
    const double room = chart->size().width() - kValueAxisRoom;
    months->setLabelsAngle(room < labels.size() * (widest + kLabelGap) ? -90 : 0);
  };
  months->setTruncateLabels(false);
  QObject::connect(chart, &QGraphicsWidget::geometryChanged, months, fitLabels);
  fitLabels();
  auto* amounts = new QValueAxis;
  // The labels show whole amounts: a span of a few units would take steps
  // below one and repeat its labels ("0 0 1 1"), as an empty chart did.
  const double bottom = std::min(0.0, low);
  amounts->setRange(bottom, std::max(high, bottom + kSmallestValueSpan));
  amounts->setLabelFormat(QStringLiteral("%.0f"));
  amounts->applyNiceNumbers();
  chart->addAxis(amounts, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(months);
    series->attachAxis(amounts);
  }
  // Half a month of room at either end, as bars have.
  if (auto* values = qobject_cast<QValueAxis*>(months)) values->setRange(-0.5, labels.size() - 0.5);
}

constexpr double kLabelArm = 0.25;  // of the pie's radius
constexpr double kLongestLabelArm = 1.5;

// Where a slice's label sits: the end of its arm, from the pie's centre, with
// the angle counted clockwise from twelve o'clock.
QPointF LabelAnchor(double angleDegrees, double distance) {
  const double angle = qDegreesToRadians(angleDegrees);
  return {std::sin(angle) * distance, -std::cos(angle) * distance};
}

// The smallest slices come last, side by side near twelve o'clock, where
// their labels would lie on top of each other. Going round clockwise the
// labels move down the right side and up the left one; a label that does not
// clear the one before it on its side by a line gets a longer arm, where a
// longer arm moves it that way.
void SpreadLabels(QPieSeries* pie, double radius, int textHeight) {
  const double whole = pie->sum();
  if (whole <= 0) return;
  std::optional<double> last[2];  // the label height before, per side: left, right
  double passed = 0;  // of the whole, before the slice
  for (QPieSlice* piece : pie->slices()) {
    // The slices' own angles are known only once the chart has been drawn.
    const double angle = 360 * (passed + piece->value() / 2) / whole;
    passed += piece->value();
    const auto heightAt = [&](double arm) { return LabelAnchor(angle, radius * (1 + arm)).y(); };
    double arm = kLabelArm;
    const bool right = LabelAnchor(angle, 1).x() >= 0;
    const double downward = right ? 1 : -1;
    std::optional<double>& before = last[right ? 1 : 0];
    const auto clears = [&](double length) { return !before || (heightAt(length) - *before) * downward >= textHeight; };
    const bool longerHelps = (heightAt(kLongestLabelArm) - heightAt(kLabelArm)) * downward > 0;
    while (longerHelps && !clears(arm) && arm < kLongestLabelArm) arm += 0.05;
    piece->setLabelArmLengthFactor(arm);
    before = heightAt(arm);
  }
}

}  // namespace

QChartView* MakeChartView(const QString& name, QWidget* parent) {
  auto* chart = new QChart;
  chart->setTheme(QChart::ChartThemeLight);
  chart->setBackgroundBrush(Qt::white);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale());
  chart->setTitle({});
  chart->legend()->setVisible(false);
  // The legend shortens its entries in a narrow chart; the whole name then shows as a tip.
  chart->legend()->setShowToolTips(true);
  QFont legendFont = chart->legend()->font();
  legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
  chart->legend()->setFont(legendFont);
  // The chart's own frame inside the view only takes width from the legend and the months.
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setBackgroundRoundness(0);
  auto* view = new QChartView(chart, parent);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setRubberBand(QChartView::NoRubberBand);
  return view;
}

void ClearChart(QChart* chart) {
  Reset(chart);
  chart->setTitle({});
  chart->legend()->setVisible(false);
}

void DrawTotalsChart(QChart* chart, const TTotalsChartData& data) {
  Reset(chart);
  chart->setTitle(QStringLiteral("Actual Plus Expected Overview"));
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* income = new QBarSet(QStringLiteral("Income"));
  auto* expenses = new QBarSet(QStringLiteral("Expenses"));
  for (auto [set, color] : {std::pair{income, kIncomeGreen}, {expenses, kExpenseRed}}) {
    set->setColor(color);
    set->setBorderColor(Qt::black);
  }
  income->append(data.income);
  expenses->append(data.expenses);
  auto* bars = new QBarSeries;
  bars->append(income);
  bars->append(expenses);
  bars->setLabelsVisible(false);
  QLineSeries* net = LineSeries(QStringLiteral("Net Income"), QColor(0, 0, 160), true);
  QLineSeries* running = LineSeries(QStringLiteral("Running Total"), QColor(230, 140, 0), false);
  double low = 0, high = 0;
  for (int i = 0; i < data.labels.size(); ++i) {
    net->append(i, data.net[i]);
    running->append(i, data.running[i]);
    low = std::min({low, data.net[i], data.running[i]});
    high = std::max({high, data.income[i], data.expenses[i], data.net[i], data.running[i]});
  }
  chart->addSeries(bars);
  chart->addSeries(net);
  chart->addSeries(running);
  AttachAxes(chart, data.labels, low, high);
}

void DrawExpensesPie(QChart* chart, const TExpensesPieData& data, int shortSide) {
  Reset(chart);
  chart->setTitle({});
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* pie = new QPieSeries;
  pie->setName(QStringLiteral("Expenses"));
  double whole = 0;
  for (const TPieSlice& slice : data.slices) whole += slice.value;
  for (const TPieSlice& slice : data.slices) {
    const double share = whole > 0 ? slice.value / whole * 100 : 0;
    auto* piece = new QPieSlice(slice.label, slice.value);
    piece->setLabel(QStringLiteral("%1: %2 (%3 %)")
                        .arg(slice.label, FormatFloat(QStringLiteral(",0.00;-,0.00"), slice.value), QLocale().toString(share, 'f', 1)));
    piece->setColor(slice.color == clNone ? QColor(160, 160, 160) : DisplayColor(slice.color));
    piece->setLabelVisible(true);
    piece->setLabelArmLengthFactor(kLabelArm);
    pie->append(piece);
  }
  if (!pie->slices().isEmpty()) {
    pie->slices().first()->setExploded(true);  // the biggest spending
    pie->slices().first()->setExplodeDistanceFactor(0.1);
  }
  chart->addSeries(pie);
  // The chart's theme restyles the slices as the series is added: white
  // outlines that vanish into light slices and the page.
  for (QPieSlice* piece : pie->slices()) {
    piece->setBorderColor(Qt::black);
    piece->setLabelColor(Qt::black);
  }
  // The radius is a sixth of the area's shorter side; the plot area is about that side.
  const QRectF plot = chart->plotArea();
  const double plotSide = std::max(1.0, std::min(plot.width(), plot.height()));
  pie->setPieSize(std::clamp(2.0 * (shortSide / 6) / plotSide, 0.2, 0.8));
  // The labels are spread again whenever the plot changes: a chart drawn
  // before its page is laid out takes its real size later.
  const auto spread = [chart, pie] {
    if (pie->slices().isEmpty()) return;
    const QRectF area = chart->plotArea();
    SpreadLabels(pie, pie->pieSize() * std::min(area.width(), area.height()) / 2, QFontMetrics(pie->slices().first()->labelFont()).height());
  };
  QObject::connect(chart, &QChart::plotAreaChanged, pie, spread);
  spread();
  // The legend names each slice in the slices' colours; its own text would repeat the amounts.
  const QList<QLegendMarker*> markers = chart->legend()->markers(pie);
  for (int i = 0; i < markers.size() && i < data.slices.size(); ++i) markers[i]->setLabel(data.slices[i].label);
}

void DrawCategoryHistory(QChart* chart, const TCategoryHistoryData& data) {
  Reset(chart);
  chart->setTitle({});
  chart->legend()->setVisible(false);
  if (data.labels.isEmpty()) return;
  const QColor color = DisplayColor(data.color);
  QLineSeries* line = LineSeries({}, color, true);
  double low = 0, high = 0;
  for (int i = 0; i < data.amounts.size(); ++i) {
    line->append(i, data.amounts[i]);
    low = std::min(low, data.amounts[i]);
    high = std::max(high, data.amounts[i]);
  }
  chart->addSeries(line);
  AttachAxes(chart, data.labels, low, high);
}

bool SaveChartPng(QChart* chart, const QString& fileName, int width, int height) {
  QGraphicsScene scene;
  scene.addItem(chart);
  chart->resize(width, height);
  // Without a window the chart's layout (legend, plot area) waits for the
  // event loop: it is done now, before the drawing.
  QCoreApplication::sendPostedEvents();
  if (chart->layout()) chart->layout()->activate();
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
  }
  scene.removeItem(chart);
  return image.save(fileName, "PNG");
}
