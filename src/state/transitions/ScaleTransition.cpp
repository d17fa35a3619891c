#include "state/transitions/ScaleTransition.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GameStateManagement::Transitions {

void ScaleTransition::PrepareAnimation() {
  if (setInitial) transform().SetLocalScale(glm::vec3(initialScale));
}

void ScaleTransition::Animate() {
  // The x axis stands for all three: the tween drives one number and writes it everywhere.
  platform::Ref<platform::GameObject> target(gameObject());
  auto tween =
      platform::Tweens::To([target] { return target->transform().localScale().x; },
                           [target](float s) { target->transform().SetLocalScale(glm::vec3(s)); },
                           targetScale, duration);
  tween->SetTarget(gameObject());
  PushTween(tween);
}

}  // namespace Tolvane::GameStateManagement::Transitions
