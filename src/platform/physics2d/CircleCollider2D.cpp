/*
 * Describes a circle around the collider's offset, before any scaling is applied.
 */
#include "platform/physics2d/CircleCollider2D.h"

namespace platform {

Shape2D CircleCollider2D::Describe() const {
  Shape2D shape;
  shape.kind = Shape2D::Kind::Circle;
  shape.center = offset;
  shape.radius = radius;
  return shape;
}

}  // namespace platform
