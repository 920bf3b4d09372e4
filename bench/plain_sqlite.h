// The plain library beside the program: the same statements, prepared and
// stepped by hand, and the timing helpers of the benchmarks.
#pragma once

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "store/jet_engine.h"

class Plain {
 public:
  Plain(const QString& file, const QString& password) {
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (!password.isEmpty()) {
      const QByteArray key = password.toUtf8();
      sqlite3_key(db_, key.constData(), int(key.size()));
      sqlite3_exec(db_, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    }
    // The engine's iif, last and the rest of its dialect, so that the plain library runs the same text.
    jet::RegisterDialectFunctions(db_);
  }
  ~Plain() { sqlite3_close(db_); }
  Plain(const Plain&) = delete;
  Plain& operator=(const Plain&) = delete;

  // Steps the statement, touching every column of every row; returns the row count.
  int Run(const QString& sql, const std::vector<std::pair<const char*, double>>& params = {}) {
    sqlite3_stmt* s = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), -1, &s, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db_));
    for (const auto& [name, value] : params) sqlite3_bind_double(s, sqlite3_bind_parameter_index(s, name), value);
    int rows = 0;
    double sink = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++rows;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        if (sqlite3_column_type(s, i) == SQLITE_TEXT) sink += sqlite3_column_bytes(s, i);
        else sink += sqlite3_column_double(s, i);
      }
    }
    sqlite3_finalize(s);
    sink_ += sink;
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
  double sink_ = 0;
};

inline double TimeMs(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e6;
}

inline double MedianMs(int runs, const std::function<void()>& work, const std::function<void()>& before = {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    times.push_back(TimeMs(work));
  }
  return Median(times);
}

inline long StatusKb(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
  return -1;
}
