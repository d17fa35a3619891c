#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// The centre line of a level's track as a polyline in the object's local space, start
// first. Level designers draw it along the road. The racing line the autopilot steers by
// lies `offsets[i]` to the right of point i (linear between points); without offsets it is
// the centre line itself.
class TrackPath : public platform::Component {
 public:
  std::vector<glm::vec3> points;
  std::vector<float> offsets;  // none, or one per point

  std::vector<glm::vec3> WorldPoints() const;
  // Distance along the path of the point on it nearest to `world`, measured from the start.
  float DistanceAlong(const glm::vec3& world) const;
  // The world point at that distance along the path (clamped to the ends).
  glm::vec3 PointAt(float distance) const;
  // The world point of the racing line at that distance along the centre line.
  glm::vec3 LinePointAt(float distance) const;
  float Length() const;
};
