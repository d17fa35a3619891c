/*
 * Jumps to `from` while being prepared, before the delay, so the object waits there until Animate
 * tweens it on.
 */
#include "state/transitions/MoveTransition.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::GameStateManagement::Transitions {

void MoveTransition::PrepareAnimation() {
  if (setFromPosition) transform().SetPosition(from);
}

void MoveTransition::Animate() {
  PushTween(platform::Tweens::Move(transform(), to, duration));
}

}  // namespace Tolvane::GameStateManagement::Transitions
