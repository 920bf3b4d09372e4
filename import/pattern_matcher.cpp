#include "import/pattern_matcher.h"

#include <algorithm>
#include <deque>

TPatternMatcher::TPatternMatcher(const QStringList& patterns) : nodes_(1) {
  for (int index = 0; index < patterns.size(); ++index) {
    const QString& pattern = patterns[index];
    if (pattern.isEmpty()) continue;
    int node = 0;
    for (const QChar unit : pattern) {
      const int next = Child(node, unit.unicode());
      node = next >= 0 ? next : AddChild(node, unit.unicode());
    }
    nodes_[size_t(node)].first = std::min(nodes_[size_t(node)].first, index);
  }
  LinkFallbacks();
}

namespace {
// Where the child for the unit is, or would go, in a node's ordered children.
template <typename Children>
auto ChildPlace(Children& children, char16_t unit) {
  return std::lower_bound(children.begin(), children.end(), unit,
                          [](const std::pair<char16_t, int>& child, char16_t u) { return child.first < u; });
}
}  // namespace

int TPatternMatcher::Child(int node, char16_t unit) const {
  const auto& children = nodes_[size_t(node)].children;
  const auto it = ChildPlace(children, unit);
  return it != children.end() && it->first == unit ? it->second : -1;
}

int TPatternMatcher::AddChild(int node, char16_t unit) {
  const int child = int(nodes_.size());
  nodes_.emplace_back();
  auto& children = nodes_[size_t(node)].children;
  children.insert(ChildPlace(children, unit), {unit, child});
  return child;
}

// The node the text of the node followed by the unit ends in: its child for
// the unit, or else that of the nearest fallback that has one, or the root.
int TPatternMatcher::Step(int node, char16_t unit) const {
  int next = Child(node, unit);
  while (next < 0 && node != 0) {
    node = nodes_[size_t(node)].fallback;
    next = Child(node, unit);
  }
  return next >= 0 ? next : 0;
}

// Breadth first, so that a node's fallback (always shallower) is complete
// before the node takes over its first pattern.
void TPatternMatcher::LinkFallbacks() {
  std::deque<int> queue;
  for (const auto& [unit, child] : nodes_[0].children) queue.push_back(child);
  while (!queue.empty()) {
    const int node = queue.front();
    queue.pop_front();
    Node& current = nodes_[size_t(node)];
    current.first = std::min(current.first, nodes_[size_t(current.fallback)].first);
    for (const auto& [unit, child] : current.children) {
      nodes_[size_t(child)].fallback = Step(current.fallback, unit);
      queue.push_back(child);
    }
  }
}

int TPatternMatcher::FirstContained(QStringView text) const {
  int first = kNone;
  int node = 0;
  for (const QChar unit : text) {
    node = Step(node, unit.unicode());
    first = std::min(first, nodes_[size_t(node)].first);
    if (first == 0) break;
  }
  return first == kNone ? -1 : first;
}
