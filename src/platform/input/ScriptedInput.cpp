/*
 * Replays timed key points into the pointer state, with a cursor that only moves forward, so the
 * time passed to successive polls must not go back.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {

ScriptedInput::ScriptedInput(std::vector<Key> keys, glm::ivec2 screenSize)
    : keys_(std::move(keys)), screenSize_(screenSize) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

void ScriptedInput::Poll(PointerState& pointer, const Time& time) {
  pointer.screenSize = screenSize_;
  // The small tolerance lets a key due now fire despite rounding. One poll may consume several
  // keys, so a quick tap raises both flags and ends not held.
  while (next_ < keys_.size() && keys_[next_].time <= time.unscaledTime + 1e-6) {
    const Key& key = keys_[next_++];
    if (key.held && !pointer.held) pointer.pressedThisFrame = true;
    if (!key.held && pointer.held) pointer.releasedThisFrame = true;
    pointer.held = key.held;
    pointer.position = key.position;
  }
}

}  // namespace platform
