#pragma once

#include "helpers/Event.h"

namespace Tolvane::Helpers {

// An interval timer that moves only when its owner ticks it. Time beyond the interval is
// dropped, not carried into the next cycle.
class Timer {
 public:
  explicit Timer(float interval, bool autoreset = false);

  Event<float> OnUpdate;  // the new current time
  Event<> OnComplete;
  Event<> OnReset;

  // Advances by dt (clamped to 0 .. interval). Fires OnUpdate when the time changed, then
  // OnComplete when it reached the interval, then resets when autoreset is on.
  Timer& Tick(float dt);
  // Back to 0 with OnUpdate(0) and OnReset, only when the timer is above 0.
  Timer& Reset();

  float currentTime() const { return currentTime_; }
  float Interval() const { return interval_; }
  // Leaves the current time as it is and fires nothing.
  void SetInterval(float interval) { interval_ = interval; }
  bool autoreset() const { return autoreset_; }
  void SetAutoreset(bool autoreset) { autoreset_ = autoreset; }

 private:
  float currentTime_ = 0;
  float interval_ = 1;
  bool autoreset_ = false;
};

}  // namespace Tolvane::Helpers
