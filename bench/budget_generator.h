// Builds large budget files for the benchmarks: deterministic, cached under bench/data/.
#pragma once

#include <QString>

struct GeneratedBudget {
  int transactions = 1000000;
  int categories = 60;
  int years = 20;
  QString password;  // empty: unencrypted
  int busyMonthTransactions = 0;  // of the transactions, this many fall in kBusyMonth
};

// The month that holds busyMonthTransactions, after the years the others are spread over.
constexpr int kBusyMonthYear = 2026;
constexpr int kBusyMonth = 3;

// The path of a budget file with these contents, made on first use.
QString EnsureBudget(const GeneratedBudget& spec, const QString& dataFolder);
