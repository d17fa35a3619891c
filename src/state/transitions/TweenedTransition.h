#pragma once

#include <string>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "state/transitions/Transition.h"

namespace Tolvane::GameStateManagement::Transitions {

// A transition made of tweens. Each tween gets the transition's ease and a fresh id, so
// StopAnimation can kill exactly the tweens this transition started, where they stand.
class TweenedTransition : public Transition {
 public:
  void StopAnimation() override;

  // Gives `tween` this transition's ease, then tags it with a new id and records the id.
  void PushTween(const platform::TweenPtr& tween);

  // The ids handed out since the last StopAnimation (which kills and forgets them).
  std::vector<std::string> tweenIds;
  platform::Ease ease = platform::Ease::OutCubic;
  float easeParameter1 = 1.0f;  // amplitude or overshoot
  float easeParameter2 = 0.7f;  // period
};

}  // namespace Tolvane::GameStateManagement::Transitions
