// The three charts, drawn from the data reports/chart_data.h computes. Each
// draw clears the chart and builds its series anew.
#pragma once

#include <QString>

#include "reports/chart_data.h"

class QChart;
class QChartView;
class QWidget;

// A chart view with the charts' fixed settings: no zoom or panning, a white
// plot, regional numbers. The view's objectName is the chart's control name.
QChartView* MakeChartView(const QString& name, QWidget* parent);

void DrawTotalsChart(QChart* chart, const TTotalsChartData& data);
// shortSide: the smaller of the area's width and height; the pie's radius is a sixth of it.
void DrawExpensesPie(QChart* chart, const TExpensesPieData& data, int shortSide);
void DrawCategoryHistory(QChart* chart, const TCategoryHistoryData& data);
void ClearChart(QChart* chart);

// Draws a chart offscreen into a PNG file of the given size; false when it cannot be written.
bool SaveChartPng(QChart* chart, const QString& fileName, int width, int height);
