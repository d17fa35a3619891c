/*
 * Advances an angle by frame time and works out the position afresh from the starting point, so
 * rounding errors do not build up in it. OnStart has to store the centre before Place first moves
 * the object.
 */
#include "prototype/CircleMover.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void CircleMover::OnStart() {
  centre_ = transform().localPosition();
  angle_ = phase;
  Place();
}

void CircleMover::OnFrame() {
  // The wrap keeps the angle small: 350 plus a step of 18 becomes 8. A negative speed gives
  // negative angles, which place the object just as well.
  angle_ = std::fmod(angle_ + speed * gameObject().engine()->time().deltaTime, 360.0);
  Place();
}

void CircleMover::Place() {
  const float radians = glm::radians(static_cast<float>(angle_));
  transform().SetLocalPosition(centre_ +
                               glm::vec3(std::cos(radians), std::sin(radians), 0) * radius);
}
