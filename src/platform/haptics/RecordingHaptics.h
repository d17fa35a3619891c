#pragma once

#include <vector>

#include "platform/haptics/HapticsBackend.h"

namespace platform {

// Keeps every impact it is given, in order, and feels like nothing: headless runs and tests
// read what the game asked for.
class RecordingHaptics : public HapticsBackend {
 public:
  const char* name() const override { return "recording"; }
  void Impact(HapticImpact impact) override { impacts_.push_back(impact); }

  const std::vector<HapticImpact>& impacts() const { return impacts_; }
  void Clear() { impacts_.clear(); }

 private:
  std::vector<HapticImpact> impacts_;
};

}  // namespace platform
