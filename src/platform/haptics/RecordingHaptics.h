#pragma once

#include <cstddef>
#include <vector>

#include "platform/haptics/HapticsBackend.h"

namespace platform {

// Keeps the impacts it is given, in order, and feels like nothing: headless runs and tests
// read what the game asked for. A headless run can go on for hours, so only the latest
// `kKept` are kept (the older half goes when the list is full), in room taken once, so a
// crowd's impacts never allocate; `total()` still counts every one.
class RecordingHaptics : public HapticsBackend {
 public:
  static constexpr std::size_t kKept = 4096;

  RecordingHaptics() { impacts_.reserve(kKept); }

  const char* name() const override { return "recording"; }
  void Impact(HapticImpact impact) override {
    if (impacts_.size() == kKept) impacts_.erase(impacts_.begin(), impacts_.begin() + kKept / 2);
    impacts_.push_back(impact);
    ++total_;
  }

  const std::vector<HapticImpact>& impacts() const { return impacts_; }
  std::size_t total() const { return total_; }
  void Clear() {
    impacts_.clear();
    total_ = 0;
  }

 private:
  std::vector<HapticImpact> impacts_;
  std::size_t total_ = 0;
};

}  // namespace platform
