/*
 * Raises onEnter inside Execute, so its listeners have been called before the finished handle lets
 * the queue go on.
 */
#include "state/GameStateEnterAction.h"

#include "state/GameStateManager.h"

namespace Tolvane::GameStateManagement {

ActionHandle GameStateEnterAction::Execute(const GameStateConfig&, GameStateManager& manager,
                                           GameState oldState) {
  manager.onEnter.Raise(targetState, oldState);
  return ActionCompletion::Done();
}

}  // namespace Tolvane::GameStateManagement
