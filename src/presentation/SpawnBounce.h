#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

// Makes the cars a gate spawns pop into the race: the "Display" child of every car of
// `CarsSpawned` grows from `fromScale` of its size to its size with an overshoot. Only what
// is drawn is scaled: the physics body and its collider keep their size, so the race plays
// exactly as without it. The car that drove through the gate is left alone.
class SpawnBounce : public Tolvane::MediatorKinetra {
 public:
  float fromScale = 0.25f;
  float duration = 0.45f;

  void OnStart() override;

  // Starts the bounce of one car's "Display" (a car without one is skipped). A car that
  // comes round again mid-bounce starts over from its size at rest.
  void Bounce(platform::GameObject& car);

 private:
  struct Running {
    platform::Ref<platform::GameObject> display;
    glm::vec3 restScale{1.0f};
    platform::TweenPtr tween;
  };

  void OnCarsSpawned(const GameMessages::CarsSpawned& message);

  std::vector<Running> running_;
};
