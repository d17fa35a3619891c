#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Moves its object around a circle in its parent's xy plane, centred where the object
// started: a control point that loops, for scenes that show something moving.
class CircleMover : public platform::Component {
 public:
  float radius = 0.5f;
  float speed = 90;  // degrees per second, counter-clockwise
  float phase = 0;   // degrees: where on the circle the object starts

  void OnStart() override;
  void OnFrame() override;

 private:
  void Place();

  glm::vec3 centre_{0};
  double angle_ = 0;  // degrees, summed in double so a long run does not stall
};
