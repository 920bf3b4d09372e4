// tmTransactions: the period's transactions held in memory, as the
// transaction list shows them: sorted, filtered by a row predicate, with a
// current row. Widget-free; a view follows it through its change callback.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ui/utils.h"

struct TTransactionRow {
  int tid = 0;
  TDateTime tdate = 0;
  QString name;  // the category's name
  QString notes;
  double inflow = 0;
  double outflow = 0;
  int atid = 0;
  int catid = 0;
  int typeid_ = 0;
  QString reference;
  QString account;
};

// The fields a row can be sorted on, by their column names.
bool IsTransactionField(const QString& field);
// A sort the user asks for on one field: rows with equal values stay in the
// order in which they were entered.
inline QString UserSortFields(const QString& field) { return field + QStringLiteral(";tid"); }

class TTransactionList {
 public:
  // What changed: the rows, their order or the filter (a view reloads), or
  // only the current row (a view moves its selection).
  enum class Change { Rows, Current };
  using RowFilter = std::function<bool(const TTransactionRow&)>;

  bool Active() const { return active_; }
  // Takes the rows in their loaded order; the remembered sort and the filter apply.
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
  // Every loaded row, filtered or not, in the sorted order.
  const std::vector<TTransactionRow>& AllRows() const { return rows_; }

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

  // Views hold back their updates while the list is reloaded or walked;
  // enabling the controls again brings them up to date.
  void DisableControls() { ++disabled_; }
  void EnableControls();
  bool ControlsDisabled() const { return disabled_ > 0; }
  std::function<void(Change)> OnChanged;

 private:
  void RebuildView(int keepRow);
  int RowIndexOfCurrent() const { return Eof() ? -1 : view_[size_t(current_)]; }
  void Changed(Change change);

  bool active_ = false;
  std::vector<TTransactionRow> rows_;
  std::vector<size_t> view_;  // positions in rows_ of the rows shown
  int current_ = -1;
  bool filtered_ = false;
  RowFilter onFilterRecord_;
  int disabled_ = 0;
};
