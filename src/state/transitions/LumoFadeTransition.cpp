/*
 * Works in two steps on the LumoPanel: PrepareAnimation writes initialAlpha before the delay, and
 * Animate later tweens from the alpha it finds to targetAlpha.
 */
#include "state/transitions/LumoFadeTransition.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GameStateManagement::Transitions {

platform::LumoPanel& LumoFadeTransition::Panel() const {
  auto* panel = GetComponent<platform::LumoPanel>();
  if (!panel) throw std::runtime_error("LumoFadeTransition works only with Canvas Group");
  return *panel;
}

void LumoFadeTransition::PrepareAnimation() {
  platform::LumoPanel& panel = Panel();
  // Without setInitial the panel keeps its present alpha, and the fade starts from there.
  if (setInitial) panel.alpha = initialAlpha;
}

void LumoFadeTransition::Animate() {
  platform::LumoPanel& panel = Panel();
  // Captured by value, because the tween calls the lambdas after Animate has returned.
  platform::Ref<platform::LumoPanel> target(panel);
  auto tween =
      platform::Tweens::To([target] { return target->alpha; },
                           [target](float a) { target->alpha = a; }, targetAlpha, duration);
  tween->SetTarget(panel);
  PushTween(tween);
}

}  // namespace Tolvane::GameStateManagement::Transitions
