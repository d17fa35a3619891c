/*
 * Turns a described shape into pieces Box2D can take. Corners and centres are placed in the body's
 * space first and checked for size afterwards, so the limits apply to the scaled result; a shape
 * may yield no pieces at all.
 */
#include "platform/physics2d/Shape2D.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Triangulate.h"

namespace platform {
namespace {

// Edge lengths alone aren't enough: (0,0), (1,0), (2,0) has long edges but no area.
bool Degenerate(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  const float minEdge2 = kMinPieceEdge * kMinPieceEdge;
  auto length2 = [](glm::vec2 v) { return glm::dot(v, v); };
  if (length2(b - a) < minEdge2 || length2(c - b) < minEdge2 || length2(a - c) < minEdge2)
    return true;
  const glm::vec2 ab = b - a;
  const glm::vec2 ac = c - a;
  const float doubleArea = std::abs(ab.x * ac.y - ab.y * ac.x);
  return !(doubleArea >= kMinPieceDoubleArea);  // also refuses NaN
}

}  // namespace

// The axes are directions, so they are mapped without the origin; only `inner.origin` is a point
// and goes through Apply.
Placement2D Placement2D::Then(const Placement2D& inner) const {
  Placement2D out;
  out.x = x * inner.x.x + y * inner.x.y;
  out.y = x * inner.y.x + y * inner.y.y;
  out.origin = Apply(inner.origin);
  return out;
}

std::vector<ConvexPiece2D> BuildConvexPieces(const Shape2D& shape, const Placement2D& placement) {
  std::vector<ConvexPiece2D> pieces;
  if (shape.kind == Shape2D::Kind::Circle) {
    // A circle can't become an ellipse: radius 0.5 under scale (2, 1) becomes 1.
    const float scale = std::max(glm::length(placement.x), glm::length(placement.y));
    ConvexPiece2D circle;
    circle.circle = true;
    circle.center = placement.Apply(shape.center);
    circle.radius = shape.radius * scale;
    if (circle.radius >= kMinPieceEdge && std::isfinite(circle.radius)) pieces.push_back(circle);
    return pieces;
  }
  const std::vector<int> triangles = Triangulate(shape.outline);
  // Written as `i + 2 < size` so an empty list doesn't wrap below zero.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    ConvexPiece2D piece;
    for (int k = 0; k < 3; ++k) piece.corners[k] = placement.Apply(shape.outline[triangles[i + k]]);
    if (!Degenerate(piece.corners[0], piece.corners[1], piece.corners[2])) pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace platform
