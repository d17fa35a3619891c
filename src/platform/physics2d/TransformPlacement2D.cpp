#include "platform/physics2d/TransformPlacement2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

float AngleOf(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

// An exact test: the slightest tilt counts, while the identity passes.
bool IsAboutZ(const glm::quat& q) {
  return q.x == 0 && q.y == 0;
}

Placement2D ScaleOnly(const glm::vec3& scale) {
  Placement2D p;
  p.x = {scale.x, 0};
  p.y = {0, scale.y};
  return p;
}

// The columns are the turned axes, each scaled: 90 degrees with scale (2, 1) sends x to (0, 2) and
// y to (-1, 0).
Placement2D LocalPlacement(const Transform& t) {
  const float angle = AngleOf(t.localRotation());
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Placement2D p;
  p.x = glm::vec2(c, s) * t.localScale().x;
  p.y = glm::vec2(-s, c) * t.localScale().y;
  p.origin = glm::vec2(t.localPosition());
  return p;
}

}  // namespace platform
