#pragma once

#include "platform/haptics/HapticsBackend.h"

namespace platform {

// The device's own vibration motor (a phone's, through the browser): a pulse per impact,
// longer for a heavier one.
class DeviceVibration : public HapticsBackend {
 public:
  const char* name() const override { return "device vibration"; }
  void Impact(HapticImpact impact) override;
  static int MillisecondsOf(HapticImpact impact);
};

}  // namespace platform
