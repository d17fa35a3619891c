#pragma once

#include <glm/glm.hpp>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/EasyEffects.h"

namespace platform {
struct Contact;
}

// The game's effects: listens to the race messages and plays the matching effect at the car,
// the contact point or the pickup through the EasyEffects on "GameEasyEffects". It also
// drives a particle system kept ahead of the camera that shows speed streaks while the
// camera moves fast. A car destroyed by a collision leaves the track here: after its
// explosion it goes back to its pool.
class GameEffectsController : public Tolvane::MediatorKinetra {
 public:
  // The object whose EasyEffects plays the game's effects.
  static constexpr const char* kEffectsObject = "GameEasyEffects";
  // Contacts at most this fast (relative speed) make no sparks.
  static constexpr float kSparksThreshold = 2.5f;
  // Camera speed above which the streaks are emitted.
  static constexpr float kStreaksMinSpeed = 10.0f;
  // How far ahead of the camera the streak system stays.
  static constexpr float kStreaksDistance = 10.0f;
  // Streak velocity along the camera's ground direction, against its motion.
  static constexpr float kStreaksSpeed = -15.5f;

  // May be absent; then there are no streaks.
  platform::Ref<platform::ParticleSystem> speedParticles;
  // The camera's position in the previous sampled frame.
  glm::vec3 prevCameraPos{0};
  // Found at start-up.
  platform::Ref<Tolvane::EasyEffects> ee;

  // Finds "GameEasyEffects", has it hold the copies the placed "Level" asks for, then
  // subscribes; without it, subscribes to nothing.
  void OnStart() override;
  // Speed streaks.
  void OnFrame() override;

  // "sparks-1" at the contact's first point when its relative speed is above `threshold`.
  void SpawnSparks(const platform::Contact& collision, float threshold);

 private:
  void OnCarsSpawned(const GameMessages::CarsSpawned& message);
  void OnCarDestroyed(const GameMessages::CarDestroyed& message);
  void OnCarCarCollision(const GameMessages::CarCarCollision& message);
  void OnCarTrackCollision(const GameMessages::CarTrackCollision& message);
  void OnMoneyPickedUp(const GameMessages::MoneyPickedUp& message);

  void Explode(Car& car);
  Tolvane::EasyEffects& effects();

  // Whether the previous frame measured the camera (the streaks were active then).
  bool sampledLastFrame_ = false;
};
