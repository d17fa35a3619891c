#pragma once

#include "state/transitions/TweenedTransition.h"

namespace Tolvane::GameStateManagement::Transitions {

// Scales its object uniformly to targetScale, from initialScale when setInitial.
class ScaleTransition : public TweenedTransition {
 public:
  void PrepareAnimation() override;
  void Animate() override;

  bool setInitial = true;
  float initialScale = 0;
  float targetScale = 1;
};

}  // namespace Tolvane::GameStateManagement::Transitions
