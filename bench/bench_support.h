// Small helpers shared by the benchmark programs.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Generated data lives in bench/data (git-ignored), or where TALLYVANE_BENCH_DATA points.
inline QString BenchDataFolder() {
  const QString fromEnvironment = qEnvironmentVariable("TALLYVANE_BENCH_DATA");
  return fromEnvironment.isEmpty() ? QStringLiteral(TALLYVANE_SOURCE_DIR "/bench/data") : fromEnvironment;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

inline void PrintRow(const QString& what, double value, const QString& unit) {
  std::printf("%-100s %10.2f %s\n", what.toUtf8().constData(), value, unit.toUtf8().constData());
  std::fflush(stdout);
}

// The median time of an action and the events (repaints) it causes over several
// runs; prepare runs untimed before each.
inline double MedianTime(int runs, const std::function<void()>& prepare, const std::function<void()>& action) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    prepare();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  return Median(times);
}
