// What a list of rows (a dataset, tmTransactions) tells the views that show
// it: a reset brackets every change of the rows, their order or their filter,
// and a move of the current row is reported on its own. Disabling the
// controls opens one bracket for a whole series of changes.
#pragma once

#include <functional>

class TBoundViews {
 public:
  enum class Change { BeginReset, EndReset, CurrentMoved };
  std::function<void(Change)> OnChanged;

  void DisableControls() {
    if (disabled_++ == 0) Notify(Change::BeginReset);
  }
  void EnableControls() {
    if (disabled_ > 0 && --disabled_ == 0) Notify(Change::EndReset);
  }
  // A move inside a reset is not reported: the reset's end brings the views up to date.
  void CurrentMoved() {
    if (disabled_ == 0) Notify(Change::CurrentMoved);
  }

  // Brackets one change of the rows, also when it fails.
  class Reset {
   public:
    explicit Reset(TBoundViews& views) : views_(views) { views_.DisableControls(); }
    ~Reset() { views_.EnableControls(); }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

   private:
    TBoundViews& views_;
  };

 private:
  void Notify(Change change) {
    if (OnChanged) OnChanged(change);
  }
  int disabled_ = 0;
};
