#include "state/transitions/TweenedTransition.h"

#include "platform/core/Guid.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GameStateManagement::Transitions {

void TweenedTransition::StopAnimation() {
  Transition::StopAnimation();
  for (const std::string& id : tweenIds) platform::Tweens::Kill(id);
  // Every tween of these ids has ended now; forgetting them keeps a screen that is shown and
  // hidden all session long from stopping an ever longer list.
  tweenIds.clear();
}

void TweenedTransition::PushTween(const platform::TweenPtr& tween) {
  tween->SetEase(ease, easeParameter1, easeParameter2);
  std::string id = platform::NewGuid();
  tween->SetId(id);
  tweenIds.push_back(std::move(id));
}

}  // namespace Tolvane::GameStateManagement::Transitions
