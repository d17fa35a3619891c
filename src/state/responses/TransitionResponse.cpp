/*
 * Switches between two sets of transitions, stopping one before starting the other so that they do
 * not compete.
 */
#include "state/responses/TransitionResponse.h"

namespace Tolvane::GameStateManagement::Responses {

void TransitionResponse::OnGameStateEnter() {
  for (const auto& out : outAnimations)
    if (Transitions::Transition* t = out.get()) t->StopAnimation();
  for (const auto& in : inAnimations) {
    if (Transitions::Transition* t = in.get()) {
      // Preparation comes before the start for each in-animation.
      t->PrepareAnimation();
      t->StartAnimation();
    }
  }
}

void TransitionResponse::OnGameStateExitStart() {
  for (const auto& in : inAnimations)
    if (Transitions::Transition* t = in.get()) t->StopAnimation();
  // Unlike the in-animations, these start without a PrepareAnimation call.
  for (const auto& out : outAnimations)
    if (Transitions::Transition* t = out.get()) t->StartAnimation();
}

}  // namespace Tolvane::GameStateManagement::Responses
