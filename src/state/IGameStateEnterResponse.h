#pragma once

namespace Tolvane::GameStateManagement::Responses {

// Implemented by components next to a GameStateChangeWatcher; called when the watcher on the same
// object has entered its set of states.
class IGameStateEnterResponse {
 public:
  virtual ~IGameStateEnterResponse() = default;
  virtual void OnGameStateEnter() = 0;
};

}  // namespace Tolvane::GameStateManagement::Responses
