#include "presentation/GameEffectsController.h"

#include <stdexcept>
#include <string>

#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/render/Camera.h"
#include "race/Car.h"
#include "race/Level.h"

namespace {

const glm::vec3& FirstContactPoint(const platform::Contact& collision) {
  if (collision.contacts.empty()) throw std::invalid_argument("contact record without points");
  return collision.contacts.front().point;
}

// Turns a missing record into an exception that names the message; the returned reference is the
// message's own record, not a copy.
const platform::Contact& ContactOf(const platform::Contact* collision, const char* message) {
  if (!collision) throw std::invalid_argument(std::string(message) + " without a contact record");
  return *collision;
}

}  // namespace

void GameEffectsController::OnStart() {
  ee = &Tolvane::EasyEffects::FindInstance(kEffectsObject);
  // The level is placed before this start-up (the gameplay controller's runs earlier).
  if (const Level* level = SceneTools::FindWithComponent<Level>("Level"))
    ee->Reserve(level->copiesPerEffect);
  if (!mediator) throw std::runtime_error("missing scene object \"Mediator\"");
  using namespace GameMessages;
  mediator->Subscribe<CarsSpawned>({this, &GameEffectsController::OnCarsSpawned});
  mediator->Subscribe<CarDestroyed>({this, &GameEffectsController::OnCarDestroyed});
  mediator->Subscribe<CarCarCollision>({this, &GameEffectsController::OnCarCarCollision});
  mediator->Subscribe<CarTrackCollision>({this, &GameEffectsController::OnCarTrackCollision});
  mediator->Subscribe<MoneyPickedUp>({this, &GameEffectsController::OnMoneyPickedUp});
}

Tolvane::EasyEffects& GameEffectsController::effects() {
  if (!ee)
    throw std::runtime_error(std::string("missing EasyEffects on \"") + kEffectsObject + "\"");
  return *ee;
}

void GameEffectsController::SpawnSparks(const platform::Contact& collision, float threshold) {
  // Read before the speed test, so a record without points throws even when the contact is too
  // slow for sparks.
  const glm::vec3& point = FirstContactPoint(collision);
  // The comparison is strict: a relative velocity of (0, -3, 0) has length 3 and sparks at a
  // threshold of 2.5, while a length of exactly 2.5 does not.
  if (glm::length(collision.relativeVelocity) > threshold) effects().Spawn("sparks-1", point);
}

void GameEffectsController::OnCarsSpawned(const GameMessages::CarsSpawned& message) {
  for (const platform::Ref<Car>& ref : message.cars) {
    const Car* car = ref.get();
    if (!car) continue;  // gone before the news arrived: nowhere to flash
    const glm::vec3 at = car->transform().position();
    effects().Spawn("spawn-1", at);
    effects().Spawn("spawn-2", at);
  }
}

void GameEffectsController::OnCarDestroyed(const GameMessages::CarDestroyed& message) {
  // May be null when the car is already gone; each case below that uses it checks first.
  Car* car = message.car.get();
  switch (message.reason) {
    case CarDestructionReason::COLLISION:
      if (car) Explode(*car);
      return;
    case CarDestructionReason::FALL:
      // Without a contact record a fall shows nothing, not even dust. The car is not returned to
      // its pool in this case; only the collision case does that here.
      if (!message.collision) return;
      SpawnSparks(*message.collision, kSparksThreshold);
      if (car) {
        effects()
            .Spawn("dust-1", car->transform().position())
            .transform()
            .SetLocalScale(glm::vec3(3));
      }
      return;
    case CarDestructionReason::TURN_OVER:
      return;
  }
}

void GameEffectsController::Explode(Car& car) {
  // Taken before the car goes back to its pool, so both explosions appear where it was destroyed.
  const glm::vec3 at = car.transform().position();
  try {
    effects().Spawn("explosion-1", at).transform().SetLocalScale(glm::vec3(2));
    effects().Spawn("explosion-2", at).transform().SetLocalScale(glm::vec3(2));
  } catch (...) {
    // A broken effect must not keep a destroyed car on the track: the race goes on the same
    // with or without the explosion, and the error still reaches the log.
    car.ReturnToPool();
    // Rethrowing also skips the call below, so the car is returned once on either path.
    throw;
  }
  car.ReturnToPool();
}

void GameEffectsController::OnCarCarCollision(const GameMessages::CarCarCollision& message) {
  SpawnSparks(ContactOf(message.collision, "CarCarCollision"), kSparksThreshold);
}

void GameEffectsController::OnCarTrackCollision(const GameMessages::CarTrackCollision& message) {
  SpawnSparks(ContactOf(message.collision, "CarTrackCollision"), kSparksThreshold);
}

void GameEffectsController::OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message) {
  const platform::GameObject* pickup = message.pickup.get();
  if (!pickup) return;  // the pickup is gone: nowhere to burst
  effects().Spawn("money-1", pickup->transform().position());
}

void GameEffectsController::OnFrame() {
  platform::ParticleSystem* streaks = speedParticles.get();
  if (!streaks || !streaks->gameObject().activeInHierarchy()) {
    // Forgets the old sample, so the next active frame starts measuring afresh.
    sampledLastFrame_ = false;
    return;
  }
  // Also the divisor of the speed below. A paused frame returns with the last sample and its flag
  // untouched, so measuring resumes from there.
  const float dt = gameObject().engine()->time().deltaTime;
  // Paused (time scale 0): nothing moved that a speed could be measured from.
  if (!(dt > 0)) return;
  // Needed only from here on: with the streaks absent or inactive, a scene without a main camera
  // raises no error.
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) throw std::runtime_error("missing main camera");

  const glm::vec3 p = camera->position();
  // The first frame after the streaks (re)appear only samples: measuring from the origin or
  // from a position of long ago would flash streaks for one frame at every level start.
  const glm::vec3 v = sampledLastFrame_ ? (p - prevCameraPos) / dt : glm::vec3(0);
  prevCameraPos = p;
  sampledLastFrame_ = true;

  // Moving 0.5 along x in 0.02 s gives a speed of 25, which is above 10, so streaks are emitted
  // with an x velocity of -15.5 and a z velocity of 0.
  const float speed = glm::length(v);
  streaks->emission.enabled = speed > kStreaksMinSpeed;
  streaks->transform().SetPosition(p + kStreaksDistance * camera->forward());
  // A still camera has no direction; the guard avoids dividing by zero and writing NaN into the
  // particle velocity.
  const glm::vec3 direction = speed > 0 ? v / speed : glm::vec3(0);
  // The direction is normalised in three dimensions, so a climb weakens the streaks: (0.6, 0.8, 0)
  // gives x = -9.3. The system's y velocity is left as it was set.
  streaks->velocityOverLifetime.velocity.x = kStreaksSpeed * direction.x;
  streaks->velocityOverLifetime.velocity.z = kStreaksSpeed * direction.z;
}
