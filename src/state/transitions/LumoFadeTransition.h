#pragma once

#include "state/transitions/TweenedTransition.h"

namespace platform {
class LumoPanel;
}

namespace Tolvane::GameStateManagement::Transitions {

// Fades the widget-toolkit panel on its object to targetAlpha.
class LumoFadeTransition : public TweenedTransition {
 public:
  void PrepareAnimation() override;
  void Animate() override;

  float initialAlpha = 0;
  float targetAlpha = 1;
  bool setInitial = true;

 private:
  platform::LumoPanel& Panel() const;
};

}  // namespace Tolvane::GameStateManagement::Transitions
