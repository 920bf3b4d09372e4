// Finds which of many patterns a text contains in one pass over the text
// (an Aho-Corasick automaton), so that matching a statement's lines against
// every learned pattern costs the same with ten patterns or ten thousand.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

class TPatternMatcher {
 public:
  // Patterns compare by UTF-16 code unit, letter case included, as
  // QString::contains does. An empty pattern is never found.
  explicit TPatternMatcher(const QStringList& patterns);

  // The position in the list of the first pattern the text contains, or -1.
  int FirstContained(QStringView text) const;

 private:
  struct Node {
    std::vector<std::pair<char16_t, int>> children;  // ordered by unit
    int fallback = 0;  // the node of the longest proper suffix that is a pattern prefix
    int first = kNone;  // the first pattern ending here or at a suffix of this node's text
  };
  static constexpr int kNone = 0x7fffffff;

  int Child(int node, char16_t unit) const;
  int AddChild(int node, char16_t unit);
  int Step(int node, char16_t unit) const;
  void LinkFallbacks();

  std::vector<Node> nodes_;
};
