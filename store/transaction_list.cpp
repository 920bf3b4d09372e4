/*
 * An in-memory list of transaction rows with a sort order, a filtered view and a current row.
 * rows_ holds the rows in sort order, view_ holds positions in rows_ of the rows shown, and
 * current_ indexes view_. Sort reorders rows_ and SetFiltered rebuilds view_; both keep the same
 * row current by carrying its rows_ position across. Changes to the shown set run under a
 * TBoundViews::Reset held for their scope, while MoveTo only reports the move.
 */
#include "store/transaction_list.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <variant>

namespace {

// One sort field read out of every row once, so that the sort itself only
// compares prepared keys.
using SortColumn = std::variant<std::vector<double>, std::vector<QCollatorSortKey>>;

// Names match case-insensitively; ids and dates are widened to double so every numeric field sorts
// by one comparison.
std::optional<double (*)(const TTransactionRow&)> NumberField(const QString& field) {
  static const std::pair<const char*, double (*)(const TTransactionRow&)> fields[] = {
      {"tid", [](const TTransactionRow& r) { return double(r.tid); }},
      {"tdate", [](const TTransactionRow& r) { return r.tdate; }},
      {"inflow", [](const TTransactionRow& r) { return r.inflow; }},
      {"outflow", [](const TTransactionRow& r) { return r.outflow; }},
      {"atid", [](const TTransactionRow& r) { return double(r.atid); }},
      {"catid", [](const TTransactionRow& r) { return double(r.catid); }},
      {"typeid", [](const TTransactionRow& r) { return double(r.typeid_); }},
  };
  for (const auto& [name, read] : fields)
    if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return read;
  return std::nullopt;
}

// Readers return references, so the collator reads each row's text in place.
std::optional<const QString& (*)(const TTransactionRow&)> TextField(const QString& field) {
  static const std::pair<const char*, const QString& (*)(const TTransactionRow&)> fields[] = {
      {"name", [](const TTransactionRow& r) -> const QString& { return r.name; }},
      {"notes", [](const TTransactionRow& r) -> const QString& { return r.notes; }},
      {"reference", [](const TTransactionRow& r) -> const QString& { return r.reference; }},
      {"account", [](const TTransactionRow& r) -> const QString& { return r.account; }},
  };
  for (const auto& [name, read] : fields)
    if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return read;
  return std::nullopt;
}

std::optional<SortColumn> ReadSortColumn(const std::vector<TTransactionRow>& rows, const QString& field, const QCollator& collator) {
  if (auto read = NumberField(field)) {
    std::vector<double> keys;
    keys.reserve(rows.size());
    for (const TTransactionRow& row : rows) keys.push_back((*read)(row));
    return keys;
  }
  if (auto read = TextField(field)) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    // Each row's collation key is built once, so the sort compares prepared keys instead of
    // running the collator on every comparison.
    for (const TTransactionRow& row : rows) keys.push_back(collator.sortKey((*read)(row)));
    return keys;
  }
  // An unknown field yields no column, and Sort skips it.
  return std::nullopt;
}

int CompareAt(const SortColumn& column, size_t a, size_t b) {
  if (const auto* numbers = std::get_if<std::vector<double>>(&column)) {
    const double x = (*numbers)[a], y = (*numbers)[b];
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const auto& keys = std::get<std::vector<QCollatorSortKey>>(column);
  // Text keys order by the collator's locale, case-sensitive, as Sort sets it up.
  return keys[a].compare(keys[b]);
}

}  // namespace

bool IsTransactionField(const QString& field) { return NumberField(field) || TextField(field); }

void TTransactionList::Open(std::vector<TTransactionRow> rows) {
  TBoundViews::Reset reset(views_);
  rows_ = std::move(rows);
  active_ = true;
  RebuildView(-1);
}

void TTransactionList::Close() {
  TBoundViews::Reset reset(views_);
  rows_.clear();
  view_.clear();
  active_ = false;
  current_ = -1;
}

void TTransactionList::MoveTo(int index) {
  // Out-of-range indexes are clamped: Last on a 5-row view moves to 4, MoveTo(-3) to 0; an empty
  // view leaves no current row.
  current_ = view_.empty() ? -1 : std::clamp(index, 0, RecordCount() - 1);
  views_.CurrentMoved();
}

bool TTransactionList::LocateTid(int tid) {
  for (int i = 0; i < RecordCount(); ++i) {
    if (Row(i).tid == tid) {
      MoveTo(i);
      return true;
    }
  }
  return false;
}

bool TTransactionList::LocateDay(TDateTime day) {
  // Only the whole-day part of the date counts, so any time on that date matches.
  const double whole = std::trunc(day);
  for (int i = 0; i < RecordCount(); ++i) {
    if (std::trunc(Row(i).tdate) == whole) {
      MoveTo(i);
      return true;
    }
  }
  return false;
}

void TTransactionList::Sort(const QStringList& fields, bool descending) {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseSensitive);
  std::vector<SortColumn> columns;
  for (const QString& field : fields)
    if (auto column = ReadSortColumn(rows_, field.trimmed(), collator)) columns.push_back(std::move(*column));
  // With no known field or fewer than two rows, the order, current row and views stay untouched.
  if (columns.empty() || rows_.size() < 2) return;
  TBoundViews::Reset reset(views_);

  std::vector<size_t> order(rows_.size());
  // Sorting positions rather than rows lets the comparator read the prepared columns by original
  // index.
  std::iota(order.begin(), order.end(), size_t(0));
  // stable_sort keeps rows that tie on every field in their prior order; descending flips each
  // comparison, so ties are not reversed.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (const SortColumn& column : columns) {
      const int cmp = CompareAt(column, a, b);
      if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
    }
    return false;
  });
  // Read before rows move, as a position in the old rows_, then found again in the new order.
  const int currentRow = RowIndexOfCurrent();
  int keep = -1;
  std::vector<TTransactionRow> sorted;
  sorted.reserve(rows_.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // Example: if the current row was at position 2 and order[0] is 2, it is current again at
    // position 0.
    if (int(order[i]) == currentRow) keep = int(i);
    sorted.push_back(std::move(rows_[order[i]]));
  }
  rows_ = std::move(sorted);
  RebuildView(keep);
}

void TTransactionList::SetFiltered(bool on) {
  TBoundViews::Reset reset(views_);
  // Taken before the flag changes, because RebuildView clears view_ and current_.
  const int keep = RowIndexOfCurrent();
  filtered_ = on;
  RebuildView(keep);
}

// The rows shown after the filter; keepRow (a position in rows_) stays
// current when it is shown, otherwise the first row becomes current.
void TTransactionList::RebuildView(int keepRow) {
  view_.clear();
  view_.reserve(rows_.size());
  // With no filter set, turning filtering on still shows every row.
  const bool filtering = filtered_ && onFilterRecord_;
  current_ = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (filtering && !onFilterRecord_(rows_[i])) continue;
    if (int(i) == keepRow) current_ = int(view_.size());
    view_.push_back(i);
  }
  if (current_ < 0 && !view_.empty()) current_ = 0;
}
