/*
 * Hands posted key presses and wheel turns to the frame at each input step and answers queries
 * about them.
 */
#include "platform/input/KeyEvents.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

KeyEvents& KeyEvents::Of(Engine& engine) {
  return engine.GetOrAddService<KeyEvents>();
}

bool KeyEvents::PressedThisFrame(Key key) const {
  return std::any_of(frame_.begin(), frame_.end(),
                     [key](const KeyPress& p) { return p.key == key && !p.repeat; });
}

int KeyEvents::CountThisFrame(Key key) const {
  return static_cast<int>(std::count_if(frame_.begin(), frame_.end(),
                                        [key](const KeyPress& p) { return p.key == key; }));
}

void KeyEvents::OnInput(Engine&) {
  frame_.clear();
  frame_.swap(pending_);
  // Turns add up between steps: posts of 1 and 0.5 read as 1.5, then counting restarts.
  frameWheel_ = pendingWheel_;
  pendingWheel_ = 0;
}

}  // namespace platform
