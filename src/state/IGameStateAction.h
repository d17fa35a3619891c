#pragma once

#include "state/ActionCompletion.h"
#include "state/GameState.h"
#include "state/GameStateConfig.h"

namespace Tolvane::GameStateManagement {

class GameStateManager;

// One step of a state switch, queued by the manager. Execute starts it and returns the
// handle the manager waits on; `config` belongs to the state that was current when the step
// began, `oldState`.
class IGameStateAction {
 public:
  virtual ~IGameStateAction() = default;
  virtual GameState GetTargetState() const = 0;
  virtual ActionHandle Execute(const GameStateConfig& config, GameStateManager& manager,
                               GameState oldState) = 0;
};

}  // namespace Tolvane::GameStateManagement
