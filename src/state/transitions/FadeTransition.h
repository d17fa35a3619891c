#pragma once

#include "state/transitions/TweenedTransition.h"

namespace platform {
class AlphaGroup;
}

namespace Tolvane::GameStateManagement::Transitions {

// Fades the engine-UI alpha group on its object to targetAlpha.
class FadeTransition : public TweenedTransition {
 public:
  void PrepareAnimation() override;
  void Animate() override;

  float initialAlpha = 0;
  float targetAlpha = 1;
  bool setInitial = true;

 private:
  platform::AlphaGroup& Group() const;
};

}  // namespace Tolvane::GameStateManagement::Transitions
