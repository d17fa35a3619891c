#pragma once

#include <memory>

#include "platform/core/EngineService.h"
#include "platform/haptics/HapticImpact.h"
#include "platform/haptics/HapticsBackend.h"

namespace platform {

class RecordingHaptics;

// The engine's haptic feedback: light, medium and heavy impacts, passed to the backend while
// vibration is enabled (the settings switch it). Headless engines record what they are asked
// (RecordingHaptics); a windowed one rumbles a gamepad when one is plugged in, and records
// with a warning when SDL's controller support does not start.
class Haptics : public EngineService {
 public:
  // The running engine's haptics, set up the first time they are asked for.
  static Haptics& Of(Engine& engine);

  explicit Haptics(Engine& engine);
  explicit Haptics(std::unique_ptr<HapticsBackend> backend);

  void Impact(HapticImpact impact);
  void LightImpact() { Impact(HapticImpact::Light); }
  void MediumImpact() { Impact(HapticImpact::Medium); }
  void HeavyImpact() { Impact(HapticImpact::Heavy); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  HapticsBackend& backend() { return *backend_; }
  // The recording backend when it is the one in use, otherwise null.
  RecordingHaptics* recording();

 private:
  std::unique_ptr<HapticsBackend> backend_;
  bool enabled_ = true;
};

}  // namespace platform
