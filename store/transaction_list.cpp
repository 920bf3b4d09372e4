#include "store/transaction_list.h"

#include <algorithm>
#include <cmath>

void TTransactionList::Open(std::vector<TTransactionRow> rows) {
  rows_ = std::move(rows);
  active_ = true;
  current_ = rows_.empty() ? -1 : 0;
  Changed();
}

void TTransactionList::Close() {
  rows_.clear();
  active_ = false;
  current_ = -1;
  Changed();
}

void TTransactionList::MoveTo(int index) {
  current_ = rows_.empty() ? -1 : std::clamp(index, 0, RecordCount() - 1);
  Changed();
}

bool TTransactionList::LocateTid(int tid) {
  for (int i = 0; i < RecordCount(); ++i) {
    if (rows_[size_t(i)].tid == tid) {
      MoveTo(i);
      return true;
    }
  }
  return false;
}

bool TTransactionList::LocateDay(TDateTime day) {
  const double whole = std::trunc(day);
  for (int i = 0; i < RecordCount(); ++i) {
    if (std::trunc(rows_[size_t(i)].tdate) == whole) {
      MoveTo(i);
      return true;
    }
  }
  return false;
}

void TTransactionList::EnableControls() {
  if (disabled_ > 0) --disabled_;
  if (disabled_ == 0 && pendingChange_) Changed();
}

void TTransactionList::Changed() {
  if (disabled_ > 0) {
    pendingChange_ = true;
    return;
  }
  pendingChange_ = false;
  if (OnChanged) OnChanged();
}
