#pragma once

#include "state/IGameStateAction.h"

namespace Tolvane::GameStateManagement {

// Leaving a state: raises onExitStart(target, old) at once, waits the state's hideTimeout in
// real time (so a paused game still leaves its screens), then raises onExit(target, old) and
// completes. With no wait, both events come in the same call.
class GameStateExitAction : public IGameStateAction {
 public:
  explicit GameStateExitAction(GameState target) : targetState(target) {}

  GameState GetTargetState() const override { return targetState; }
  ActionHandle Execute(const GameStateConfig& config, GameStateManager& manager,
                       GameState oldState) override;

  GameState targetState;
};

}  // namespace Tolvane::GameStateManagement
