#pragma once

#include "messaging/Message.h"

namespace Tolvane::GUI {

// Asks every fullscreen mask of the scene to fade its opacity to `targetValue` (0 uncovers
// the screen, 1 covers it) over `duration` seconds; 0 or less lets each mask use its own
// default length.
struct Message_FadeMaskTo : Message {
  float targetValue = 0.0f;
  float duration = 0.0f;
};

// The length a mask with `defaultDuration` gives the fade that `message` asks for.
inline float FadeDurationFor(const Message_FadeMaskTo& message, float defaultDuration) {
  return message.duration > 0.0f ? message.duration : defaultDuration;
}

}  // namespace Tolvane::GUI
