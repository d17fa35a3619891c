/*
 * Small functions on glm vectors that return a new value and leave their arguments unchanged. They
 * replace, pick or clamp components, blend two vectors, project a point onto an axis or line, and
 * choose the nearest of several points. The projections need a direction of length 1 and normalise
 * it themselves unless the caller says it already is.
 */
#include "helpers/VectorTools.h"

#include <glm/geometric.hpp>

#include "platform/math/MathUtil.h"

namespace {

// The lower bound is tested first: with a = 5 and b = 1, a value of 3 gives 5 and a value of 6
// gives 1. NaN fails both tests and passes through.
float ClampComponent(float value, float a, float b) {
  if (value < a) return a;
  if (value > b) return b;
  return value;
}

}  // namespace

glm::vec3 VectorTools::SetX(const glm::vec3& v, float value) {
  return {value, v.y, v.z};
}
glm::vec3 VectorTools::SetY(const glm::vec3& v, float value) {
  return {v.x, value, v.z};
}
glm::vec3 VectorTools::SetZ(const glm::vec3& v, float value) {
  return {v.x, v.y, value};
}
glm::vec2 VectorTools::SetX(const glm::vec2& v, float value) {
  return {value, v.y};
}
glm::vec2 VectorTools::SetY(const glm::vec2& v, float value) {
  return {v.x, value};
}

glm::vec3 VectorTools::SetXY(const glm::vec3& v, float x, float y) {
  return {x, y, v.z};
}
glm::vec3 VectorTools::SetXZ(const glm::vec3& v, float x, float z) {
  return {x, v.y, z};
}
glm::vec3 VectorTools::SetYZ(const glm::vec3& v, float y, float z) {
  return {v.x, y, z};
}
// Both components are replaced, so nothing of the input vector remains.
glm::vec2 VectorTools::SetXY(const glm::vec2&, float x, float y) {
  return {x, y};
}

glm::vec2 VectorTools::xy(const glm::vec3& v) {
  return {v.x, v.y};
}
glm::vec2 VectorTools::xz(const glm::vec3& v) {
  return {v.x, v.z};
}
glm::vec2 VectorTools::yz(const glm::vec3& v) {
  return {v.y, v.z};
}

glm::vec3 VectorTools::ClampX(const glm::vec3& v, float a, float b) {
  return {ClampComponent(v.x, a, b), v.y, v.z};
}
glm::vec3 VectorTools::ClampY(const glm::vec3& v, float a, float b) {
  return {v.x, ClampComponent(v.y, a, b), v.z};
}
glm::vec3 VectorTools::ClampZ(const glm::vec3& v, float a, float b) {
  return {v.x, v.y, ClampComponent(v.z, a, b)};
}

glm::vec3 VectorTools::LerpTo(const glm::vec3& v, const glm::vec3& other, float t) {
  // Clamping t keeps the result between the two ends: a t of 1.5 counts as 1 and a t of -1 returns
  // v.
  return v + (other - v) * platform::Clamp01(t);
}
glm::vec2 VectorTools::LerpTo(const glm::vec2& v, const glm::vec2& other, float t) {
  return v + (other - v) * platform::Clamp01(t);
}

glm::vec3 VectorTools::NearestPointOnAxis(const glm::vec3& axisDirection, const glm::vec3& point,
                                          bool isNormalized) {
  const glm::vec3 d = isNormalized ? axisDirection : platform::SafeNormalize(axisDirection);
  // The dot product is the signed distance along a unit d: axis (0, 1, 0) and point (3, 4, 5) give
  // (0, 4, 0). A d of length 2 passed as normalized would make the result four times too long.
  return d * glm::dot(point, d);
}

glm::vec3 VectorTools::NearestPointOnLine(const glm::vec3& lineDirection, const glm::vec3& point,
                                          const glm::vec3& pointOnLine, bool isNormalized) {
  const glm::vec3 d = isNormalized ? lineDirection : platform::SafeNormalize(lineDirection);
  // Measures from pointOnLine, projects, then shifts back: direction (1, 0, 0) through (0, 2, 0)
  // takes the point (5, 7, 0) to (5, 2, 0).
  return pointOnLine + d * glm::dot(point - pointOnLine, d);
}

// Scans the whole span once; an empty span gives (0, 0, 0).
glm::vec3 VectorTools::GetClosestPoint(const glm::vec3& position,
                                       std::span<const glm::vec3> otherPositions) {
  glm::vec3 closest(0);
  float best = 0;
  bool found = false;
  for (const glm::vec3& candidate : otherPositions) {
    const glm::vec3 delta = candidate - position;
    // Squared distances rank the candidates in the same order without a square root.
    const float distance = glm::dot(delta, delta);
    // The found flag lets the first candidate in whatever its distance, and the strict comparison
    // keeps the earlier one on a tie.
    if (!found || distance < best) {
      closest = candidate;
      best = distance;
      found = true;
    }
  }
  return closest;
}
