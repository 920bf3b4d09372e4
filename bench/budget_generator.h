// Builds large budget files for the benchmarks: deterministic, cached under bench/data/.
#pragma once

#include <QString>

struct GeneratedBudget {
  int transactions = 1000000;
  int categories = 60;
  int years = 20;
  QString password;  // empty: unencrypted
};

// The path of a budget file with these contents, made on first use.
QString EnsureBudget(const GeneratedBudget& spec, const QString& dataFolder);
