/*
 * Describes the capsule with radius and height in the size vector's x and y, throwing unless
 * direction is 0, 1 or 2.
 */
#include "platform/physics/CapsuleCollider.h"

#include <stdexcept>
#include <string>

namespace platform {

ShapeDesc CapsuleCollider::Describe() const {
  if (direction < 0 || direction > 2)
    throw std::invalid_argument("CapsuleCollider direction must be 0, 1 or 2, not " +
                                std::to_string(direction));
  return ShapeDesc{ShapeType::Capsule, center, glm::vec3(radius, height, 0), direction, isTrigger};
}

}  // namespace platform
