/*
 * Holds a value clamped to 0..1 and tells listeners about changes; Increment and Decrement go
 * through SetNewValue, while Reset writes 0 directly and raises its events even at 0.
 */
#include "helpers/Progress.h"

#include "platform/math/MathUtil.h"

namespace Tolvane::Helpers {

void Progress::SetNewValue(float value) {
  prevValue_ = current_;
  current_ = platform::Clamp01(value);
  if (prevValue_ != current_) OnUpdate.Raise(current_);
  // Setting 1 again does not repeat OnComplete; the value must drop below 1 first.
  if (prevValue_ < 1 && current_ == 1) OnComplete.Raise();
}

Progress& Progress::Increment(float delta) {
  SetNewValue(current_ + delta);
  return *this;
}

Progress& Progress::Decrement(float delta) {
  SetNewValue(current_ - delta);
  return *this;
}

Progress& Progress::Reset() {
  prevValue_ = current_;
  current_ = 0;
  OnReset.Raise();
  OnUpdate.Raise(0.0f);
  return *this;
}

}  // namespace Tolvane::Helpers
