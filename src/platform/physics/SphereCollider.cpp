/*
 * Puts the radius in dims.x, where BuildShape reads it.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

ShapeDesc SphereCollider::Describe() const {
  return ShapeDesc{ShapeType::Sphere, center, glm::vec3(radius, 0, 0), 1, isTrigger};
}

}  // namespace platform
