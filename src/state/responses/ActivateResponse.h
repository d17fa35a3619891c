#pragma once

#include "platform/core/Component.h"
#include "state/IGameStateChangeResponse.h"

namespace Tolvane::GameStateManagement::Responses {

// Shows its object while its watcher is in, hides it when the watcher leaves.
class ActivateResponse : public platform::Component, public IGameStateChangeResponse {
 public:
  void OnStart() override;
  void OnGameStateEnter() override;
  void OnGameStateExitStart() override {}
  void OnGameStateExit() override;

  // Hide the object at start-up when the watcher starts out.
  bool deactivateOnStart = true;
};

}  // namespace Tolvane::GameStateManagement::Responses
