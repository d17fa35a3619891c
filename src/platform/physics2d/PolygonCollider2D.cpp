/*
 * Describes the collider as its outline shifted by `offset`, built afresh so edits show when
 * compared.
 */
#include "platform/physics2d/PolygonCollider2D.h"

namespace platform {

Shape2D PolygonCollider2D::Describe() const {
  Shape2D shape;
  shape.kind = Shape2D::Kind::Polygon;
  shape.outline.reserve(points_.size());
  for (const glm::vec2& p : points_) shape.outline.push_back(p + offset);
  return shape;
}

}  // namespace platform
