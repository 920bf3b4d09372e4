// tallyvane-chart-png KIND FILE WIDTH HEIGHT: draws a chart offscreen into a
// PNG file. The chart's lines come on standard input as tallyvane-cli writes
// them: series, label, value and colour, separated by tabs.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "reports/gui/chart_views.h"

namespace {

QList<TChartLine> ReadLines() {
  QFile input;
  if (!input.open(stdin, QIODevice::ReadOnly)) return {};
  QList<TChartLine> lines;
  QTextStream stream(&input);
  stream.setEncoding(QStringConverter::Utf8);
  for (QString text = stream.readLine(); !text.isNull(); text = stream.readLine()) {
    const QStringList fields = text.split(QLatin1Char('\t'));
    if (fields.size() != 4) continue;
    lines.push_back({fields[0], fields[1], fields[2].toDouble(), TColor(fields[3].toLongLong())});
  }
  return lines;
}

// For totals, the labels come from the Income lines alone. DrawTotalsChart reads the other three
// series by the same index, so each of them needs at least as many lines as Income, in the same
// order.
void Draw(const QString& kind, const QList<TChartLine>& lines, QChart* chart, int width, int height) {
  if (kind == QLatin1String("totals")) {
    TTotalsChartData data;
    for (const TChartLine& line : lines) {
      if (line.series == QLatin1String("Income")) {
        data.labels << line.label;
        data.income << line.value;
      }
      if (line.series == QLatin1String("Expenses")) data.expenses << line.value;
      if (line.series == QLatin1String("Net Income")) data.net << line.value;
      if (line.series == QLatin1String("Running Total")) data.running << line.value;
    }
    DrawTotalsChart(chart, data);
  } else if (kind == QLatin1String("pie")) {
    TExpensesPieData data;
    for (const TChartLine& line : lines) data.slices.push_back({line.label, line.value, line.color});
    // Sized first: DrawExpensesPie reads the plot area to set the pie's size.
    chart->resize(width, height);
    DrawExpensesPie(chart, data, std::min(width, height));
  } else {
    // Any kind other than totals or pie draws the history. The last line's series and colour name
    // and colour the whole line.
    TCategoryHistoryData data;
    for (const TChartLine& line : lines) {
      data.category = line.series;
      data.labels << line.label;
      data.amounts << line.value;
      data.color = line.color;
    }
    DrawCategoryHistory(chart, data);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // This must come before QApplication is built; a platform already set in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: tallyvane-chart-png totals|pie|history FILE WIDTH HEIGHT < lines\n");
    return 2;
  }
  std::unique_ptr<QChartView> view(MakeChartView(QStringLiteral("chart"), nullptr));
  QChart* chart = view->chart();
  // A width or height that is not a number reads as 0.
  const int width = args[3].toInt(), height = args[4].toInt();
  Draw(args[1], ReadLines(), chart, width, height);
  if (!SaveChartPng(chart, args[2], width, height)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
