/*
 * Sets the group's alpha to initialAlpha in PrepareAnimation, so it holds through the delay, then
 * Animate tweens it to targetAlpha from whatever value it has by then.
 */
#include "state/transitions/FadeTransition.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/AlphaGroup.h"

namespace Tolvane::GameStateManagement::Transitions {

platform::AlphaGroup& FadeTransition::Group() const {
  auto* group = GetComponent<platform::AlphaGroup>();
  if (!group) throw std::runtime_error("AlphaAnimation works only with Canvas Group");
  return *group;
}

void FadeTransition::PrepareAnimation() {
  platform::AlphaGroup& group = Group();
  if (setInitial) group.alpha = initialAlpha;
}

void FadeTransition::Animate() {
  platform::AlphaGroup& group = Group();
  // Both lambdas outlive this call, so each keeps its own copy of the Ref instead of the local
  // reference.
  platform::Ref<platform::AlphaGroup> target(group);
  auto tween =
      platform::Tweens::Alpha([target] { return target->alpha; },
                              [target](float a) { target->alpha = a; }, targetAlpha, duration);
  tween->SetTarget(group);
  PushTween(tween);
}

}  // namespace Tolvane::GameStateManagement::Transitions
