#pragma once

#include <memory>
#include <vector>

#include "messaging/MediatorKinetra.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "state/GameState.h"
#include "state/StateLifetimeEvent.h"

namespace Tolvane::GameStateManagement {

class GameStateManager;

// Follows the state manager and tells the responses on its own object when the game enters
// its set of states, when leaving the current state begins while inside, and when the set
// has been left. Responses are the components of this object implementing the response
// interfaces, found afresh at every dispatch, in the order they were added. The watcher
// stays subscribed while its object is inactive: that is how a hidden screen comes back.
class GameStateChangeWatcher : public Tolvane::MediatorKinetra {
 public:
  // Shared between a watcher and those it handed its list down to (copyToChildren).
  using StateList = std::shared_ptr<std::vector<GameState>>;

  // The watcher on `go`; throws naming the object when there is none.
  static GameStateChangeWatcher& RequireOn(const platform::GameObject& go);

  bool IsActive() const { return inThisState; }
  // Shares `list` (no copy); inThisState is left as it is until the next event.
  void SetValidStates(StateList list) { states = std::move(list); }
  bool IsValidState(GameState state) const;

  // Subscribes to the registered manager and enters at once if its state is valid.
  void StartWatching();
  // Handler of the manager's onEnter and onExit.
  void OnStateChange(GameState newState, GameState oldState);
  // Handler of the manager's onExitStart.
  void OnExitStartPrivate(GameState newState, GameState oldState);
  void OnEnter();
  void OnExitStart();
  void OnExit();

  void OnCreate() override;
  void OnDestroy() override;

  // Leaves this watcher's states alone when a watcher above copies its list downwards.
  bool nonOverridable = false;
  // Hands this watcher's list to the watchers on this object and its active descendants.
  bool copyToChildren = false;
  bool inThisState = false;
  StateList states = std::make_shared<std::vector<GameState>>();

 private:
  void StopWatching();

  platform::Ref<GameStateManager> manager_;
  StateLifetimeEvent::SubscriptionId enterId_ = 0;
  StateLifetimeEvent::SubscriptionId exitStartId_ = 0;
  StateLifetimeEvent::SubscriptionId exitId_ = 0;
};

}  // namespace Tolvane::GameStateManagement
