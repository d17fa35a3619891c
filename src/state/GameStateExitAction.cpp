#include "state/GameStateExitAction.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "state/GameStateManager.h"

namespace Tolvane::GameStateManagement {
namespace {

// Owned by the engine rather than the manager: deactivating the manager's object must not
// strand the queue halfway through a switch. A destroyed manager ends the wait silently.
platform::Routine WaitThenExit(platform::Ref<GameStateManager> manager, float seconds,
                               GameState target, GameState old, ActionHandle handle) {
  co_await platform::WaitForRealSeconds{seconds};
  if (!manager) co_return;
  manager->onExit.Raise(target, old);
  handle->Complete();
}

}  // namespace

ActionHandle GameStateExitAction::Execute(const GameStateConfig& config, GameStateManager& manager,
                                          GameState oldState) {
  manager.onExitStart.Raise(targetState, oldState);
  // Negative (and NaN) waits count as none.
  const float wait = config.hideTimeout > 0 ? config.hideTimeout : 0.0f;
  if (wait == 0) {
    manager.onExit.Raise(targetState, oldState);
    return ActionCompletion::Done();
  }
  auto handle = std::make_shared<ActionCompletion>();
  platform::Engine::Get().routines().Start(
      WaitThenExit(platform::Ref<GameStateManager>(manager), wait, targetState, oldState, handle));
  return handle;
}

}  // namespace Tolvane::GameStateManagement
