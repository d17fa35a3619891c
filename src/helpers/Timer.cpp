/*
 * Tick moves the time, clamps it and raises the events; Reset takes it back to 0, also from within
 * Tick under autoreset.
 */
#include "helpers/Timer.h"

namespace Tolvane::Helpers {

Timer::Timer(float interval, bool autoreset) : interval_(interval), autoreset_(autoreset) {}

Timer& Timer::Tick(float dt) {
  const float old = currentTime_;
  float next = old + dt;
  if (next < 0) {
    next = 0;
  } else if (next > interval_) {
    next = interval_;
  }
  currentTime_ = next;
  // A timer already resting at its interval leaves here, so further forward ticks do not raise
  // OnComplete again.
  if (currentTime_ == old) return *this;

  OnUpdate.Raise(currentTime_);
  // Exact equality works because the clamp stores interval_ itself.
  if (currentTime_ == interval_) {
    OnComplete.Raise();
    if (autoreset_) Reset();
  }
  return *this;
}

Timer& Timer::Reset() {
  if (currentTime_ > 0) {
    currentTime_ = 0;
    OnUpdate.Raise(0.0f);
    OnReset.Raise();
  }
  return *this;
}

}  // namespace Tolvane::Helpers
