#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "state/IGameStateChangeResponse.h"

namespace Tolvane::GameStateManagement::Responses {

// Enables the listed components while its watcher is in and disables them when it leaves.
class ActivateComponentResponse : public platform::Component, public IGameStateChangeResponse {
 public:
  void OnStart() override;
  void OnGameStateEnter() override { SetState(true); }
  void OnGameStateExitStart() override {}
  void OnGameStateExit() override { SetState(false); }

  // Sets the enabled flag of every listed component; empty and destroyed slots are skipped.
  void SetState(bool state);

  bool deactivateOnStart = true;
  std::vector<platform::Ref<platform::Component>> components;
};

}  // namespace Tolvane::GameStateManagement::Responses
