#pragma once

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace platform {
class Transform;
}

// Makes a car pop into the race: each time its object is switched on (a car taken from its
// pool), the "Display" child grows from `fromScale` of its size to its size with an
// overshoot. Only what is drawn is scaled: the physics body and its collider keep their
// size, so the race plays exactly as without it.
class SpawnBounce : public platform::Component {
 public:
  float fromScale = 0.25f;
  float duration = 0.45f;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The "Display" child's size at rest, read when the component is created.
  glm::vec3 restScale() const { return restScale_; }

 private:
  platform::Transform* Display() const;

  platform::Ref<platform::GameObject> display_;
  platform::TweenPtr bounce_;
  glm::vec3 restScale_{1.0f};
};
