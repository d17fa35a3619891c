#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A polygon through `points()`, in the object's own space, in either winding. Box2D takes
// only convex polygons of up to 8 corners, so the outline is cut into the triangles of its
// ear clipping (platform::Triangulate); triangles too thin to simulate are left out, and an
// outline that crosses itself keeps the triangles found before the clipping gave up.
class PolygonCollider2D : public Collider2D {
 public:
  // The outline; starts as the unit square around the origin.
  const std::vector<glm::vec2>& points() const { return points_; }
  // Takes effect at the next physics step or query.
  void SetPoints(std::vector<glm::vec2> points) { points_ = std::move(points); }

  Shape2D Describe() const override;

 private:
  friend void RegisterPhysics2DComponents();  // content sets the outline as "points"

  std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace platform
