/*
 * Turns frame times into frame-rate figures. AddFrame ticks the timer and writes the frame's rate
 * into a ring of five; the timer's completion calls Measure, which appends the ring's mean to the
 * shared list that Average and Percentile read. OnStart creates the timer, so before it runs
 * samples are recorded but no figures are stored.
 */
#include "helpers/FPSCounter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace {

float RefreshRate() {
  return static_cast<float>(platform::Engine::Get().time().displayRefreshRate);
}

}  // namespace

std::vector<float>& FPSCounter::Measures() {
  // Room for an hour of figures at one a second: a race never waits on the list growing.
  static std::vector<float> measures = [] {
    std::vector<float> room;
    room.reserve(3600);
    return room;
  }();
  return measures;
}

void FPSCounter::OnStart() {
  // Seeded with the refresh rate so that the mean is plausible until five real samples have
  // replaced it; zeros would drag it down.
  currentAvgArray_.fill(RefreshRate());
  currentAvgIndex_ = 0;
  toSkip_ = skipFirstMeasures;
  timer_ = std::make_unique<Tolvane::Helpers::Timer>(measureInterval, true);
  timer_->OnComplete.Add([this] { Measure(); });
}

void FPSCounter::OnFrame() {
  AddFrame(platform::Engine::Get().time().unscaledDeltaTime);
}

void FPSCounter::AddFrame(float unscaledDeltaTime) {
  if (timer_) timer_->Tick(unscaledDeltaTime);
  // A frame of no length has no rate; an infinite sample would spoil every later figure.
  if (!(unscaledDeltaTime > 0)) return;
  // A frame of 0.02 s records 50. After slot 4 the index wraps to 0, so the oldest sample is
  // overwritten.
  currentAvgArray_[static_cast<size_t>(currentAvgIndex_)] = 1.0f / unscaledDeltaTime;
  currentAvgIndex_ = (currentAvgIndex_ + 1) % static_cast<int>(currentAvgArray_.size());
}

void FPSCounter::Measure() {
  // With skipFirstMeasures at 2, the third call is the first to store a figure.
  if (toSkip_ > 0) {
    --toSkip_;
    return;
  }
  Measures().push_back(CurrentFiltered());
}

float FPSCounter::CurrentFiltered() const {
  return std::accumulate(currentAvgArray_.begin(), currentAvgArray_.end(), 0.0f) /
         static_cast<float>(currentAvgArray_.size());
}

float FPSCounter::Average() const {
  const std::vector<float>& m = Measures();
  if (m.empty()) return RefreshRate();
  return std::accumulate(m.begin(), m.end(), 0.0f) / static_cast<float>(m.size());
}

float FPSCounter::Percentile(float p) const {
  const std::vector<float>& m = Measures();
  if (m.empty()) return RefreshRate();
  if (std::isnan(p)) throw std::invalid_argument("FPSCounter.Percentile: p is not a number");
  std::vector<float> sorted = m;
  std::sort(sorted.begin(), sorted.end());
  // Halves round to even (2.5 -> 2, 3.5 -> 4), the default rounding mode of nearbyint.
  const float position = std::nearbyint(p * static_cast<float>(sorted.size()));
  const float last = static_cast<float>(sorted.size() - 1);
  // With 200 figures, p = 0.01 gives index 2, the third lowest; p = 1 gives 200, which is clamped
  // to 199.
  const auto index = static_cast<size_t>(std::clamp(position, 0.0f, last));
  return sorted[index];
}

void FPSCounter::Reset() {
  toSkip_ = skipFirstMeasures;
  Measures().clear();
  if (timer_) timer_->Reset();
}
