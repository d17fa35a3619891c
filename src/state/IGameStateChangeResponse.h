#pragma once

#include "state/IGameStateEnterResponse.h"
#include "state/IGameStateExitResponse.h"
#include "state/IGameStateExitStartResponse.h"

namespace Tolvane::GameStateManagement::Responses {

// A response to all three moments of its watcher: enter, exit start, exit.
class IGameStateChangeResponse : public IGameStateEnterResponse,
                                 public IGameStateExitStartResponse,
                                 public IGameStateExitResponse {};

}  // namespace Tolvane::GameStateManagement::Responses
