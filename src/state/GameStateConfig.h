#pragma once

#include "state/GameState.h"

namespace Tolvane::GameStateManagement {

// Designer settings for one state. A state without an entry behaves as hideTimeout 0.
struct GameStateConfig {
  GameState state = GameState::ENTRY;
  // Seconds of real time the exit of `state` waits between the exit-start and exit events,
  // the time its screens have to play their hide animations. Negative counts as 0.
  float hideTimeout = 0;
};

}  // namespace Tolvane::GameStateManagement
