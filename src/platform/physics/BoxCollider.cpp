/*
 * Describes the box, with a constant 1 where a capsule passes its direction.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

ShapeDesc BoxCollider::Describe() const {
  return ShapeDesc{ShapeType::Box, center, size, 1, isTrigger};
}

}  // namespace platform
