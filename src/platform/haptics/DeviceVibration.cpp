/*
 * Turns an impact into milliseconds for the host's motor, keeping no state between calls.
 */
#include "platform/haptics/DeviceVibration.h"

#include "platform/host/Host.h"

namespace platform {

int DeviceVibration::MillisecondsOf(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light:
      return 10;
    case HapticImpact::Medium:
      return 20;
    case HapticImpact::Heavy:
      return 40;
  }
  // A value outside the enum gives a zero-length pulse.
  return 0;
}

void DeviceVibration::Impact(HapticImpact impact) {
  host::Vibrate(MillisecondsOf(impact));
}

}  // namespace platform
