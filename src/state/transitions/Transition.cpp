#include "state/transitions/Transition.h"

#include "platform/core/Engine.h"

namespace Tolvane::GameStateManagement::Transitions {

void Transition::StartAnimation() {
  PrepareAnimation();
  playing_ = true;
  timer = delay;
}

void Transition::StopAnimation() {
  playing_ = false;
  timer = 0;
}

void Transition::OnStart() {
  if (prepareOnStart) PrepareAnimation();
}

void Transition::OnFrame() {
  if (!playing_ || timer < 0) return;
  // Scaled frame time: a paused game (time scale 0) keeps a pending transition waiting.
  timer -= platform::Engine::Get().time().deltaTime;
  if (timer < 0) Animate();
}

}  // namespace Tolvane::GameStateManagement::Transitions
