#include "race/LeadProgress.h"

#include <algorithm>

namespace {
// Metres either side of the last lead searched for a car: far more than a car moves in a
// frame, far less than the gap between two passes of a track that comes back on itself.
constexpr float kSearchWindow = 30;
}  // namespace

void LeadProgress::See(const glm::vec3& carPosition) {
  if (track_.Empty()) return;
  const float along = lead_ < 0 ? track_.DistanceAlong(carPosition)
                                : track_.DistanceAlongNear(carPosition, lead_, kSearchWindow);
  lead_ = std::max(lead_, along);
}

float LeadProgress::Fraction() const {
  if (track_.Empty() || lead_ < 0) return 0;
  return std::clamp(lead_ / track_.Length(), 0.0f, 1.0f);
}
