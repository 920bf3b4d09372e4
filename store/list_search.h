// The search rules of the lists that show a dataset's rows.
#pragma once

#include "store/search_rules.h"

namespace jet {
class Dataset;
}

// The amount rule on the current row's inflow and outflow, each tried only
// when the row holds it (a null amount is never found).
bool MatchesAmounts(const TSearchMatcher& search, jet::Dataset& dataset);
