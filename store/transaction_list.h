// tmTransactions: the period's transactions held in memory, as the
// transaction list shows them, with a current row.
#pragma once

#include <QString>
#include <functional>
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

class TTransactionList {
 public:
  bool Active() const { return active_; }
  void Open(std::vector<TTransactionRow> rows);
  void Close();

  int RecordCount() const { return int(rows_.size()); }
  int RecNo() const { return current_; }
  bool Eof() const { return current_ < 0 || current_ >= RecordCount(); }
  const TTransactionRow& Current() const { return rows_.at(size_t(current_)); }
  TTransactionRow& Current() { return rows_.at(size_t(current_)); }
  const TTransactionRow& Row(int index) const { return rows_.at(size_t(index)); }
  TTransactionRow& Row(int index) { return rows_.at(size_t(index)); }
  const std::vector<TTransactionRow>& Rows() const { return rows_; }

  void MoveTo(int index);
  void First() { MoveTo(0); }
  void Last() { MoveTo(RecordCount() - 1); }
  bool LocateTid(int tid);
  // The first row, in the present order, dated on the same whole day.
  bool LocateDay(TDateTime day);

  // Views hold back their updates while the list is reloaded or walked.
  void DisableControls() { ++disabled_; }
  void EnableControls();
  bool ControlsDisabled() const { return disabled_ > 0; }
  // Called whenever rows or the current row change while controls are enabled.
  std::function<void()> OnChanged;

 protected:
  void Changed();

  bool active_ = false;
  std::vector<TTransactionRow> rows_;
  int current_ = -1;
  int disabled_ = 0;
  bool pendingChange_ = false;
};
