// The kept sums made in another thread while the window shows (reports/kept_sums.h).
#include <functional>
#include <utility>

#include "reports/kept_sums.h"
#include "store/data_module.h"
#include "store/jet_engine.h"

namespace {
// A pass the file moved away from (a quick add right after the start, say)
// is started again, a few times at most: writes that never pause would keep
// a core busy for nothing, and the first question makes the sums anyway.
constexpr int kRestarts = 3;
}  // namespace

void Tdm::PrepareRunningSumsInBackground(std::function<void()> ended) {
  PrepareInBackground(runningSums_.Kept(), kRestarts, [this, ended] {
    if (ended) ended();
    if (std::exchange(periodPassWaiting_, false)) PreparePeriodSumsInBackground();
  });
}

// One pass at a time, the running total's first: the two would compete for
// the file and the cores, and the first pass over a file may still be making
// the helper indexes the other reads through.
void Tdm::PreparePeriodSumsInBackground() {
  if (RunningSumsBuilding()) periodPassWaiting_ = true;
  else PrepareInBackground(periodSums_.Kept(), kRestarts, {});
}

bool Tdm::PeriodSumsBuilding() const { return periodPassWaiting_ || periodSums_.Kept().BackgroundBuildRunning(); }

bool Tdm::RunningSumsBuilding() const { return runningSums_.Kept().BackgroundBuildRunning(); }

void Tdm::EndBackgroundPasses() {
  periodPassWaiting_ = false;
  runningSums_.Kept().EndBackgroundPass();
  periodSums_.Kept().EndBackgroundPass();
}

void Tdm::PrepareInBackground(TKeptSums& kept, int restarts, std::function<void()> ended) {
  if (!IsConnected()) return;
  kept.StartBackgroundBuild(dbConnection, [this, &kept, restarts, ended] {
    try {
      if (kept.TakeBackgroundBuild(dbConnection) == TKeptSums::TBackgroundResult::Dropped && restarts > 0)
        PrepareInBackground(kept, restarts - 1, ended);
    } catch (const jet::EngineError&) {
      // the next question makes the sums and reports what fails
    }
    if (ended && !kept.BackgroundBuildRunning()) ended();
  });
}
