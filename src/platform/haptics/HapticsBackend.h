#pragma once

#include "platform/haptics/HapticImpact.h"

namespace platform {

// What gives the feedback. An impact takes effect at once; a backend without a device does
// nothing.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual const char* name() const = 0;
  virtual void Impact(HapticImpact impact) = 0;
};

}  // namespace platform
