#pragma once

namespace Tolvane::GameStateManagement::Responses {

// Implemented by components next to a GameStateChangeWatcher; called when the watcher on the same
// object has left its set of states.
class IGameStateExitResponse {
 public:
  virtual ~IGameStateExitResponse() = default;
  virtual void OnGameStateExit() = 0;
};

}  // namespace Tolvane::GameStateManagement::Responses
