// What a list of rows (a dataset, tmTransactions) tells the views that show
// it: a reset brackets every change of the rows, their order or their filter,
// and a move of the current row is reported on its own. Disabling the
// controls opens one bracket for a whole series of changes.
//
// Any number of views may show the same rows (the main window's grid and a
// window of its own over the same dataset); each one subscribes and keeps
// the subscription for as long as it shows them. The rows and a view may go
// away in either order.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TBoundViews {
 public:
  enum class Change { BeginReset, EndReset, CurrentMoved };
  using Listener = std::function<void(Change)>;

 private:
  struct Entry {
    int id = 0;
    Listener listener;
    bool inReset = false;  // saw the BeginReset of the open bracket
  };
  struct Listeners {
    std::vector<Entry> entries;
    int nextId = 1;
  };

 public:
  // Ends the view's notifications when it goes; harmless after the rows went.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        Cancel();
        listeners_ = std::move(other.listeners_);
        id_ = other.id_;
        other.id_ = 0;
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // False once the rows it listened to are gone.
    bool Live() const { return !listeners_.expired(); }

    void Cancel() {
      if (auto listeners = listeners_.lock()) std::erase_if(listeners->entries, [this](const Entry& e) { return e.id == id_; });
      listeners_.reset();
      id_ = 0;
    }

   private:
    friend class TBoundViews;
    Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners_(std::move(listeners)), id_(id) {}
    std::weak_ptr<Listeners> listeners_;
    int id_ = 0;
  };

  TBoundViews() = default;
  TBoundViews(const TBoundViews&) = delete;
  TBoundViews& operator=(const TBoundViews&) = delete;

  // A view that subscribes inside an open bracket is told its beginning at
  // once, so that the bracket's end brings it up to date like the others.
  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const int id = listeners_->nextId++;
    const bool insideReset = disabled_ > 0;
    listeners_->entries.push_back({id, listener, insideReset});
    if (insideReset && listener) listener(Change::BeginReset);
    return Subscription(listeners_, id);
  }
  int ViewCount() const { return int(listeners_->entries.size()); }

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
  // A listener may subscribe or cancel views (its own too) while it is told:
  // the ids are taken first and each one is looked up again before its call.
  void Notify(Change change) {
    std::vector<int> ids;
    ids.reserve(listeners_->entries.size());
    for (const Entry& entry : listeners_->entries) ids.push_back(entry.id);
    const std::shared_ptr<Listeners> keep = listeners_;
    for (int id : ids) {
      auto it = std::find_if(keep->entries.begin(), keep->entries.end(), [id](const Entry& e) { return e.id == id; });
      if (it == keep->entries.end()) continue;
      if (change == Change::BeginReset) it->inReset = true;
      if (change == Change::EndReset) {
        if (!it->inReset) continue;
        it->inReset = false;
      }
      const Listener listener = it->listener;  // the entry may go while it runs
      if (listener) listener(change);
    }
  }
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
  int disabled_ = 0;
};
