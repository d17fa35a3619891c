#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

// An affine map of the plane: p -> x * p.x + y * p.y + origin. Places a collider's own
// space in its body's space (position, rotation about z and scale of the objects between).
struct Placement2D {
  glm::vec2 x{1, 0};
  glm::vec2 y{0, 1};
  glm::vec2 origin{0, 0};

  glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + origin; }
  // This placement after `inner`: Then(inner).Apply(p) == Apply(inner.Apply(p)).
  Placement2D Then(const Placement2D& inner) const;
  friend bool operator==(const Placement2D&, const Placement2D&) = default;
};

// What a collider describes, in its object's own space: a circle, or a polygon outline in
// either winding.
struct Shape2D {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Circle;
  glm::vec2 center{0};
  float radius = 0;
  std::vector<glm::vec2> outline;
  friend bool operator==(const Shape2D&, const Shape2D&) = default;
};

// One convex part as the physics engine takes it: a circle, or a triangle.
struct ConvexPiece2D {
  bool circle = false;
  glm::vec2 center{0};
  float radius = 0;
  glm::vec2 corners[3]{};
};

// Shorter edges and thinner triangles than these are no shape for Box2D, which welds
// points closer than its linear slop and cannot find the centroid of a zero area.
inline constexpr float kMinPieceEdge = 0.005f;
inline constexpr float kMinPieceDoubleArea = 1e-6f;

// The convex pieces of `shape` placed by `placement`: a circle stays one circle (its radius
// scaled by the longer axis), a polygon becomes the triangles of its ear clipping, minus the
// degenerate ones.
std::vector<ConvexPiece2D> BuildConvexPieces(const Shape2D& shape, const Placement2D& placement);

}  // namespace platform
