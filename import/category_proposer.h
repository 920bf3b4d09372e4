// The open budget's learned patterns, ready to propose categories for the
// many lines of a statement: a line gets the category of the first pattern,
// in the order they were learned, that its notes contain. A pattern whose
// category has been deleted since it was learned proposes nothing. Built from
// the patterns and categories as they are at construction.
#pragma once

#include <QString>
#include <vector>

#include "import/pattern_matcher.h"

class Tdm;

class TCategoryProposer {
 public:
  explicit TCategoryProposer(Tdm& dm);
  // The proposed catid, or 0.
  int CatidFor(const QString& notes) const;

 private:
  std::vector<int> catids_;  // of the patterns given to the matcher, in the same order
  TPatternMatcher matcher_;
};
