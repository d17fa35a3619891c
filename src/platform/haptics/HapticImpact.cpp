/*
 * Maps an impact to fixed text; a value outside the enum gives "unknown".
 */
#include "platform/haptics/HapticImpact.h"

namespace platform {

const char* HapticImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light:
      return "light";
    case HapticImpact::Medium:
      return "medium";
    case HapticImpact::Heavy:
      return "heavy";
  }
  return "unknown";
}

}  // namespace platform
