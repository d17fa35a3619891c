#pragma once

#include <glm/glm.hpp>

namespace platform {

enum class ShapeType { Box, Sphere, Capsule };

// The geometry a collider asks for, in its object's local space before scaling. Colliders
// compare the one they were built from with the current one each step, so content and code
// may change the public fields at any time.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  glm::vec3 center{0};
  // Box: full size. Sphere: x = radius. Capsule: x = radius, y = height (end to end).
  glm::vec3 dims{1};
  int axis = 1;  // capsule axis: 0 = x, 1 = y, 2 = z
  bool isTrigger = false;

  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

}  // namespace platform
