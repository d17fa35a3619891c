#pragma once

#include <array>
#include <memory>
#include <vector>

#include "helpers/Timer.h"
#include "platform/core/Component.h"

// Samples the frame rate every frame and, once per measuring interval, stores the mean of the
// last five per-frame rates as one figure. The figures of the whole run are process-wide and
// shared by every counter, so they survive scene loads. Unscaled frame time is used, so
// pausing or slowing the game leaves the figures alone.
class FPSCounter : public platform::Component {
 public:
  float measureInterval = 1;
  // Intervals discarded after a start or a reset (the first frames of a scene are slow).
  int skipFirstMeasures = 2;

  void OnStart() override;
  void OnFrame() override;

  // One frame of unscaledDeltaTime seconds: ticks the timer first, then records the rate,
  // so a figure stored in this frame does not contain this frame's sample yet.
  void AddFrame(float unscaledDeltaTime);

  float CurrentFiltered() const;
  // Without figures both fall back to the display's refresh rate.
  float Average() const;
  // The figure the lowest fraction p of intervals stayed under (0.01 = the 1 % low).
  float Percentile(float p) const;
  // Discards all figures (of every counter) and skips the next intervals again.
  void Reset();

  static const std::vector<float>& measures() { return Measures(); }

 private:
  static std::vector<float>& Measures();
  void Measure();

  std::unique_ptr<Tolvane::Helpers::Timer> timer_;
  std::array<float, 5> currentAvgArray_{};
  int currentAvgIndex_ = 0;
  int toSkip_ = 0;
};
