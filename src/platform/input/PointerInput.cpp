/*
 * Refreshes the pointer at each input step and passes the screen size on.
 */
#include "platform/input/PointerInput.h"

#include "platform/core/Engine.h"

namespace platform {

PointerInput& PointerInput::Of(Engine& engine) {
  return engine.GetOrAddService<PointerInput>();
}

void PointerInput::OnInput(Engine& engine) {
  state_.pressedThisFrame = false;
  state_.releasedThisFrame = false;
  if (source_) source_->Poll(state_, engine.time());
  // Comes after Poll, so a size changed there reaches the engine this frame.
  engine.SetScreenSize(state_.screenSize);
}

}  // namespace platform
