#pragma once

#include <glm/glm.hpp>

#include "state/transitions/TweenedTransition.h"

namespace Tolvane::GameStateManagement::Transitions {

// Moves its object in world space to `to`, from `from` when setFromPosition, otherwise from
// wherever it is.
class MoveTransition : public TweenedTransition {
 public:
  void PrepareAnimation() override;
  void Animate() override;

  glm::vec3 to{0, -1, 0};
  glm::vec3 from{0, 0, 0};
  bool setFromPosition = true;
};

}  // namespace Tolvane::GameStateManagement::Transitions
