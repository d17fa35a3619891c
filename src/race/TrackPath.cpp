/*
 * Measures and samples a polyline after taking its points to world space, so lengths include the
 * object's scale. Each query walks the segments from the start and adds up their lengths until it
 * reaches its answer. Distances along the path include climbs, but DistanceAlong compares segments
 * by their flat distance alone.
 */
#include "race/TrackPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Transform.h"

std::vector<glm::vec3> TrackPath::WorldPoints() const {
  std::vector<glm::vec3> out;
  out.reserve(points.size());
  for (const glm::vec3& p : points) out.push_back(transform().TransformPoint(p));
  return out;
}

// Length and DistanceAlong run every frame of a race: they take the world points one at a
// time instead of a list of them, so that a frame costs no allocation.
float TrackPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i)
    total += glm::distance(transform().TransformPoint(points[i - 1]),
                           transform().TransformPoint(points[i]));
  return total;
}

// For points (0, 0, 0), (10, 0, 0), (10, 0, 10) and world (12, 5, 4), the first segment is 20 away
// squared and the second 4 with t = 0.4, so the result is 10 + 4 = 14. Fewer than two points give
// 0.
float TrackPath::DistanceAlong(const glm::vec3& world) const {
  if (points.size() < 2) return 0;
  float best = std::numeric_limits<float>::max(), bestAlong = 0, walked = 0;
  glm::vec3 b = transform().TransformPoint(points[0]);
  for (size_t i = 1; i < points.size(); ++i) {
    const glm::vec3 a = b;
    b = transform().TransformPoint(points[i]);
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A repeated point makes a segment of no length; t = 0 avoids dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(world - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * t;
    const glm::vec2 flat(world.x - q.x, world.z - q.z);  // heights do not count
    const float d = glm::dot(flat, flat);
    const float segment = std::sqrt(len2);
    // On a tie the earlier segment stays.
    if (d < best) {
      best = d;
      bestAlong = walked + t * segment;
    }
    walked += segment;
  }
  return bestAlong;
}

glm::vec3 TrackPath::PointAt(float distance) const {
  const auto pts = WorldPoints();
  if (pts.empty()) return transform().position();
  float walked = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    const float segment = glm::distance(pts[i - 1], pts[i]);
    // A negative distance gives the first point, and one past the end falls through to the last.
    if (walked + segment >= distance && segment > 0)
      return pts[i - 1] + (pts[i] - pts[i - 1]) * std::max(0.0f, (distance - walked) / segment);
    walked += segment;
  }
  return pts.back();
}

// Halfway between offsets 0 and 2 the point lies 1 to the right of the centre line.
glm::vec3 TrackPath::LinePointAt(float distance) const {
  const auto pts = WorldPoints();
  if (pts.size() < 2 || offsets.size() != points.size()) return PointAt(distance);
  float walked = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    const glm::vec3 a = pts[i - 1], b = pts[i];
    const float segment = glm::distance(a, b);
    if (segment <= 0) continue;
    // The last segment takes any distance beyond the end, so the clamped t still applies the final
    // offset.
    if (walked + segment >= distance || i + 1 == pts.size()) {
      const float t = std::clamp((distance - walked) / segment, 0.0f, 1.0f);
      const glm::vec3 along = (b - a) / segment;
      glm::vec3 right(along.z, 0, -along.x);  // on the ground, a quarter turn clockwise
      // A vertical segment has no sideways direction: right stays zero and the offset adds
      // nothing.
      if (const float flat = glm::length(right); flat > 0) right /= flat;
      const float offset = offsets[i - 1] + (offsets[i] - offsets[i - 1]) * t;
      return a + (b - a) * t + right * offset;
    }
    walked += segment;
  }
  return pts.back();
}
