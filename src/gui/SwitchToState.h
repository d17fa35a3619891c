#pragma once

#include "platform/core/Component.h"
#include "state/GameState.h"

namespace Tolvane::GUI::ButtonCallbacks {

// Turns a click on the engine-UI button of its object into a switch of the application
// state.
class SwitchToState : public platform::Component {
 public:
  // Asks the registered state manager to switch to targetState; throws when there is none.
  void Execute();

  void OnStart() override;

  GameStateManagement::GameState targetState = GameStateManagement::GameState::ENTRY;
};

// The registered state manager's SwitchToState(state, false); throws, naming it, when no
// live manager is registered.
void RequestStateSwitch(GameStateManagement::GameState state);

}  // namespace Tolvane::GUI::ButtonCallbacks
