#pragma once

#include "helpers/Event.h"

namespace Tolvane::Helpers {

// A progress value held in 0 .. 1 by every change, with events. Completion fires only on the
// change that reaches 1 from below.
class Progress {
 public:
  // The initial value is taken as it is, without clamping.
  explicit Progress(float initial = 0) : current_(initial) {}

  Event<> OnComplete;
  Event<float> OnUpdate;  // the new current value
  Event<> OnReset;

  float Current() const { return current_; }
  float Prev() const { return prevValue_; }
  bool Complete() const { return current_ == 1; }

  Progress& Increment(float delta);
  Progress& Decrement(float delta);
  // Back to 0; fires OnReset and then OnUpdate(0) every time, also when already at 0.
  Progress& Reset();

 private:
  void SetNewValue(float value);

  float current_;
  float prevValue_ = 0;
};

}  // namespace Tolvane::Helpers
