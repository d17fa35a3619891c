#pragma once

#include <vector>

#include <glm/glm.hpp>

class TrackPath;

// How far along a level's track a world position is: the position is projected onto the
// track's centre line (heights do not count) and the arc length to that point is divided by
// the line's whole length, so 0 is the start and 1 the end. A track of fewer than two points
// or of no length has every position at 0.
float TrackFraction(const TrackPath& path, const glm::vec3& world);

// The same questions asked many times a frame (the HUD, the camera, the end screens): the
// track's world points and the distance walked to each are taken once, when the level is
// laid out, instead of at every query. A level's track does not move while it is raced.
class TrackProgress {
 public:
  TrackProgress() = default;
  explicit TrackProgress(const TrackPath& path);
  explicit TrackProgress(std::vector<glm::vec3> worldPoints);

  bool Empty() const { return length_ <= 0; }
  float Length() const { return length_; }
  // Distance along the line, from its start, of the point on it nearest to `world`.
  float DistanceAlong(const glm::vec3& world) const;
  // The same, looking only at the stretch within `window` of distance `near` (where the
  // position was last seen), so a track that comes back close to itself does not make a
  // position jump to its other pass.
  float DistanceAlongNear(const glm::vec3& world, float near, float window) const;
  // DistanceAlong over Length, in 0..1.
  float Fraction(const glm::vec3& world) const;
  // The world point at a distance along the line, clamped to its ends.
  glm::vec3 PointAt(float distance) const;
  // The unit direction, flat on the ground, of the segment at a distance along the line
  // ((0, 0, 1) for an empty line).
  glm::vec3 DirectionAt(float distance) const;

 private:
  // The segment a distance falls on (0 .. points - 2), clamped to the ends.
  size_t SegmentAt(float distance) const;
  float Nearest(const glm::vec3& world, float from, float to) const;

  std::vector<glm::vec3> points_;
  std::vector<float> walked_;  // distance from the start to each point
  float length_ = 0;
};
