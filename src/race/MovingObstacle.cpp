/*
 * Works the pose out afresh at every physics step from the number of steps since the start, so no
 * rounding error piles up over a race. OnStart records the base pose and the step count;
 * OnPhysicsStep turns the steps since then into seconds and lays SlideAt and TurnAt over the base
 * pose.
 */
#include "race/MovingObstacle.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

glm::vec3 MovingObstacle::SlideAt(double seconds) const {
  if (period <= 0 || travel == glm::vec3(0)) return glm::vec3(0);
  const double turns = seconds / period + phase;
  // Only the fraction of a turn reaches the sine. With period 3 and phase 0, 0.75 s is a quarter
  // turn and gives the whole travel, 1.5 s gives none and 2.25 s gives -travel.
  return travel * static_cast<float>(std::sin(kTwoPi * (turns - std::floor(turns))));
}

glm::quat MovingObstacle::TurnAt(double seconds) const {
  const double degrees = std::fmod(static_cast<double>(turnSpeed) * seconds, 360.0);
  return glm::angleAxis(static_cast<float>(glm::radians(degrees)), glm::vec3(0, 1, 0));
}

void MovingObstacle::OnStart() {
  platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
  if (!body || !body->isKinematic)
    throw std::runtime_error("MovingObstacle on \"" + gameObject().name() +
                             "\" needs a kinematic Rigidbody on its object");
  // A repeated start keeps the first pose and clock; taking them again would make the moved pose
  // the new base.
  if (started_) return;
  started_ = true;
  basePosition_ = transform().position();
  baseRotation_ = transform().rotation();
  startStep_ = platform::PhysicsWorld::Of(*gameObject().engine()).stepCount();
}

void MovingObstacle::OnPhysicsStep() {
  platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
  if (!started_ || !body) return;
  platform::Engine& engine = *gameObject().engine();
  // Where it is at the end of the step about to run.
  const uint64_t step = platform::PhysicsWorld::Of(engine).stepCount() + 1;
  const double seconds =
      static_cast<double>(step - startStep_) * static_cast<double>(engine.time().fixedDeltaTime);
  body->MovePosition(basePosition_ + baseRotation_ * SlideAt(seconds));
  if (turnSpeed != 0) body->MoveRotation(baseRotation_ * TurnAt(seconds));
}
