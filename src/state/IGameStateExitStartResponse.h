#pragma once

namespace Tolvane::GameStateManagement::Responses {

// Implemented by components next to a GameStateChangeWatcher; called when leaving the
// current state begins while the watcher is in its set; the exit event follows after the state's
// hide timeout.
class IGameStateExitStartResponse {
 public:
  virtual ~IGameStateExitStartResponse() = default;
  virtual void OnGameStateExitStart() = 0;
};

}  // namespace Tolvane::GameStateManagement::Responses
