/*
 * Derives both ends of a move from the position recorded in OnStart.
 */
#include "state/transitions/MoveByTransition.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GameStateManagement::Transitions {

void MoveByTransition::OnStart() {
  TweenedTransition::OnStart();
  initialPosition = transform().position();
}

void MoveByTransition::Animate() {
  // From (2, 5, 0) with the default offset, it jumps to (2, 4, 0) and tweens back.
  if (from) transform().SetPosition(initialPosition + offset);
  const glm::vec3 end = from ? initialPosition : initialPosition + offset;
  PushTween(platform::Tweens::Move(transform(), end, duration));
}

}  // namespace Tolvane::GameStateManagement::Transitions
