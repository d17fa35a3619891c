#pragma once

#include <glm/glm.hpp>

#include "state/transitions/TweenedTransition.h"

namespace Tolvane::GameStateManagement::Transitions {

// Moves its object by `offset` from the world position it had at start-up, or, with `from`,
// jumps to that offset position and comes back. Every run starts from the recorded position,
// so repeated runs do not drift.
class MoveByTransition : public TweenedTransition {
 public:
  void OnStart() override;
  void Animate() override;

  glm::vec3 offset{0, -1, 0};
  bool from = false;
  glm::vec3 initialPosition{0};  // recorded in the start-up step
};

}  // namespace Tolvane::GameStateManagement::Transitions
