#pragma once

#include "state/IGameStateAction.h"

namespace Tolvane::GameStateManagement {

// Entering a state: raises the manager's onEnter(target, old) and is done at once.
class GameStateEnterAction : public IGameStateAction {
 public:
  explicit GameStateEnterAction(GameState target) : targetState(target) {}

  GameState GetTargetState() const override { return targetState; }
  ActionHandle Execute(const GameStateConfig& config, GameStateManager& manager,
                       GameState oldState) override;

  GameState targetState;
};

}  // namespace Tolvane::GameStateManagement
