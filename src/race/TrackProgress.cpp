/*
 * Answers position queries from a table of world points and running distances built once by the
 * constructor. Positions are projected onto the segments by Nearest, while SegmentAt finds the
 * segment for a distance by binary search. The points are a copy, so a later change to the path
 * needs a new TrackProgress.
 */
#include "race/TrackProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "race/TrackPath.h"

// Builds the whole table for a single answer; repeated queries should keep a TrackProgress.
float TrackFraction(const TrackPath& path, const glm::vec3& world) {
  return TrackProgress(path).Fraction(world);
}

TrackProgress::TrackProgress(const TrackPath& path) : TrackProgress(path.WorldPoints()) {}

// Points (0, 0, 0), (3, 0, 4), (3, 0, 10) give walked_ 0, 5, 11. The values never fall, which the
// search in SegmentAt relies on.
TrackProgress::TrackProgress(std::vector<glm::vec3> worldPoints) : points_(std::move(worldPoints)) {
  walked_.reserve(points_.size());
  float total = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total += glm::distance(points_[i - 1], points_[i]);
    walked_.push_back(total);
  }
  length_ = total;
}

float TrackProgress::DistanceAlong(const glm::vec3& world) const {
  return Nearest(world, 0, length_);
}

float TrackProgress::DistanceAlongNear(const glm::vec3& world, float near, float window) const {
  return Nearest(world, near - window, near + window);
}

// The retry covers 0 to length_, which the final test accepts, so it runs at most once even when a
// position that is not a number matches no segment.
float TrackProgress::Nearest(const glm::vec3& world, float from, float to) const {
  if (Empty()) return 0;
  float best = std::numeric_limits<float>::max(), bestAlong = 0;
  for (size_t i = 1; i < points_.size(); ++i) {
    // Segments count whole if they touch the window, so the result can lie outside it: with
    // walked_ 0, 5, 11, a window of 3.5 to 4.5 searches all of 0 to 5.
    if (walked_[i] < from || walked_[i - 1] > to) continue;
    const glm::vec3 a = points_[i - 1], ab = points_[i] - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(world - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * t;
    const glm::vec2 flat(world.x - q.x, world.z - q.z);
    const float d = glm::dot(flat, flat);
    if (d < best) {
      best = d;  // the first segment looked at always counts
      bestAlong = walked_[i - 1] + t * (walked_[i] - walked_[i - 1]);
    }
  }
  // A window beside the whole track (a stale `near`) looks at the whole track instead.
  return best < std::numeric_limits<float>::max() || (from <= 0 && to >= length_)
             ? bestAlong
             : Nearest(world, 0, length_);
}

float TrackProgress::Fraction(const glm::vec3& world) const {
  return Empty() ? 0.0f : std::clamp(DistanceAlong(world) / length_, 0.0f, 1.0f);
}

// Needs at least two points, so callers test Empty() first. With walked_ 0, 5, 11, distance 5
// gives segment 1, -1 gives 0 and 20 gives 1.
size_t TrackProgress::SegmentAt(float distance) const {
  // The first point walked past `distance`, less one; the last segment for anything beyond.
  const auto after = std::upper_bound(walked_.begin(), walked_.end(), distance);
  const size_t index = static_cast<size_t>(after - walked_.begin());
  return std::clamp<size_t>(index, 1, points_.size() - 1) - 1;
}

glm::vec3 TrackProgress::PointAt(float distance) const {
  if (points_.empty()) return glm::vec3(0);
  // Points that all coincide have no length, and the first stands for them all.
  if (Empty()) return points_.front();
  const size_t i = SegmentAt(distance);
  const float segment = walked_[i + 1] - walked_[i];
  const float t = segment > 0 ? std::clamp((distance - walked_[i]) / segment, 0.0f, 1.0f) : 0.0f;
  return points_[i] + (points_[i + 1] - points_[i]) * t;
}

glm::vec3 TrackProgress::DirectionAt(float distance) const {
  if (Empty()) return {0, 0, 1};
  size_t i = SegmentAt(distance);
  // A segment of no length (a repeated point) has no direction: the next one that has does.
  while (i + 2 < points_.size() && walked_[i + 1] - walked_[i] <= 0) ++i;
  // The climb is dropped before scaling to unit length: (3, 4, 0) becomes (1, 0, 0). A vertical
  // segment falls back to (0, 0, 1).
  const glm::vec3 d = points_[i + 1] - points_[i];
  const glm::vec2 flat(d.x, d.z);
  const float len = glm::length(flat);
  return len > 0 ? glm::vec3(flat.x / len, 0, flat.y / len) : glm::vec3(0, 0, 1);
}
