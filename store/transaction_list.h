// tmTransactions: the period's transactions held in memory, as the
// transaction list shows them: sorted, filtered by a row predicate, with a
// current row. Widget-free; views follow it through its bound views.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "store/bound_views.h"
#include "base/utils.h"

struct TTransactionRow {
  int tid = 0;
  TDateTime tdate = 0;
  QString name{};  // the category's name
  QString notes{};
  double inflow = 0;
  double outflow = 0;
  int atid = 0;
  int catid = 0;
  int typeid_ = 0;
  QString reference{};
  QString account{};
};

// The fields a row can be sorted on, by their column names.
bool IsTransactionField(const QString& field);
// A sort the user asks for on one field: rows with equal values stay in the
// order in which they were entered.
inline QString UserSortFields(const QString& field) { return field + QStringLiteral(";tid"); }

class TTransactionList {
 public:
  using RowFilter = std::function<bool(const TTransactionRow&)>;

  bool Active() const { return active_; }
  // Takes the rows in their loaded order; the filter applies.
  void Open(std::vector<TTransactionRow> rows);
  void Close();

  // The rows shown: sorted, and only those the filter passes while filtering is on.
  int RecordCount() const { return int(view_.size()); }
  int RecNo() const { return current_; }
  bool Eof() const { return current_ < 0 || current_ >= RecordCount(); }
  const TTransactionRow& Current() const { return Row(current_); }
  TTransactionRow& Current() { return Row(current_); }
  const TTransactionRow& Row(int index) const { return rows_.at(view_.at(size_t(index))); }
  TTransactionRow& Row(int index) { return rows_.at(view_.at(size_t(index))); }

  void MoveTo(int index);
  void First() { MoveTo(0); }
  void Last() { MoveTo(RecordCount() - 1); }
  bool LocateTid(int tid);
  // The first row, in the present order, dated on the same whole day.
  bool LocateDay(TDateTime day);

  // Sorts on the fields (unknown names are skipped), texts compared with
  // case in the user's locale, every field in the one direction; rows that
  // compare equal keep their order. The current row stays current.
  void Sort(const QStringList& fields, bool descending);

  // The record filter: consulted for every row while filtering is on.
  void SetOnFilterRecord(RowFilter filter) { onFilterRecord_ = std::move(filter); }
  bool Filtered() const { return filtered_; }
  // Switching it on runs the filter anew over every row. The current row
  // stays current when it passes, else the first row becomes current.
  void SetFiltered(bool on);

  // The views that show the list. Rows edited in place through Current()
  // or Row() reach them when the controls are enabled again.
  TBoundViews& Views() { return views_; }
  void DisableControls() { views_.DisableControls(); }
  void EnableControls() { views_.EnableControls(); }

 private:
  void RebuildView(int keepRow);
  int RowIndexOfCurrent() const { return Eof() ? -1 : int(view_[size_t(current_)]); }

  bool active_ = false;
  std::vector<TTransactionRow> rows_;
  std::vector<size_t> view_;  // positions in rows_ of the rows shown
  int current_ = -1;
  bool filtered_ = false;
  RowFilter onFilterRecord_;
  TBoundViews views_;
};
