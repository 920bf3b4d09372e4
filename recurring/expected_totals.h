// The expected amounts of the recurring items for several months at once
// (the totals chart's twelve months); Tdm::ComputeExpectedTotals gives one month.
#pragma once

#include <vector>

#include "base/utils.h"

class Tdm;

struct TExpectedMonth {
  double income = 0;
  double expenses = 0;
};

// The months from the month of firstMonth on, in order.
std::vector<TExpectedMonth> ExpectedTotalsByMonth(Tdm& dm, TDateTime firstMonth, int months);
