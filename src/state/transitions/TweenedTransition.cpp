#include "state/transitions/TweenedTransition.h"

#include "platform/core/Guid.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GameStateManagement::Transitions {

void TweenedTransition::StopAnimation() {
  Transition::StopAnimation();
  for (const std::string& id : tweenIds) platform::Tweens::Kill(id);
}

void TweenedTransition::PushTween(const platform::TweenPtr& tween) {
  tween->SetEase(ease, easeParameter1, easeParameter2);
  std::string id = platform::NewGuid();
  tween->SetId(id);
  tweenIds.push_back(std::move(id));
}

}  // namespace Tolvane::GameStateManagement::Transitions
