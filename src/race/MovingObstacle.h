#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

// An obstacle that moves on its own: a block sliding across the road and back, a bar
// turning over it, or both. It drives the kinematic Rigidbody on its object, so it pushes
// what it meets and is never pushed.
//
// Its pose is a function of the physics steps since it started, never of the wall clock or
// the frame rate: a race with the same seed and input meets it in the same places. It keeps
// that clock while it is switched off, so an obstacle woken when the camera comes near is
// where it would have been.
class MovingObstacle : public platform::Component {
 public:
  // The slide: from its place to `travel` (in its own axes: x is across the road) and to
  // `-travel` and back, in `period` seconds, starting `phase` (0 to 1) of a period in.
  glm::vec3 travel{0};
  float period = 3;
  float phase = 0;
  // The turn about its vertical axis, degrees per second (positive turns clockwise seen from
  // above, as headings grow).
  float turnSpeed = 0;

  // Its pose `seconds` after it started, as the offset from its place and its turn.
  glm::vec3 SlideAt(double seconds) const;
  glm::quat TurnAt(double seconds) const;

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 basePosition_{0};
  glm::quat baseRotation_{1, 0, 0, 0};
  uint64_t startStep_ = 0;
  bool started_ = false;
};
