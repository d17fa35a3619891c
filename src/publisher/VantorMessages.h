#pragma once

#include <cstdint>
#include <string>

#include "messaging/Message.h"

// The records the game posts for the Vantor publisher; VantorAdapter turns each into one
// analytics event.
namespace Publisher::Vantor::Messages {

struct LevelStart : Tolvane::Message {
  int32_t level = 0;  // index of the level that starts, 0 for the first
};

struct LevelFinish : Tolvane::Message {
  int32_t level = 0;
  std::string result;    // "win"
  int32_t time = 0;      // play time in whole seconds
  int32_t progress = 0;  // 1 when finished
};

}  // namespace Publisher::Vantor::Messages
