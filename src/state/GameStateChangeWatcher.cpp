/*
 * Turns the manager's three events into enter, exit-start and exit calls on the components of the
 * watcher's own object. OnCreate passes the state list down if asked, then subscribes and catches
 * up with the current state. From then on inThisState remembers which side of the set the watcher
 * is on, so responses hear of a crossing once, however many events report it. OnDestroy ends the
 * subscriptions.
 */
#include "state/GameStateChangeWatcher.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "state/GameStateManager.h"
#include "state/IGameStateEnterResponse.h"
#include "state/IGameStateExitResponse.h"
#include "state/IGameStateExitStartResponse.h"

namespace Tolvane::GameStateManagement {
namespace {

// Calls `op` on every response of type I on `go`. The list is taken first and each entry
// checked for life before its call, so a response that destroys another one is safe; one
// that throws is logged and the others still hear the event.
template <class I>
void Dispatch(const platform::GameObject& go, void (I::*op)(), const char* what) {
  std::vector<platform::Ref<platform::Component>> found;
  for (I* response : go.GetComponents<I>())
    found.emplace_back(dynamic_cast<platform::Component*>(response));
  for (const auto& ref : found) {
    // The reference holds a plain component, so it is cast back to the interface; a component
    // destroyed since the list was taken gives null and is skipped.
    auto* response = dynamic_cast<I*>(ref.get());
    if (!response) continue;
    try {
      (response->*op)();
    } catch (const std::exception& e) {
      platform::Log::Error(std::string(e.what()) + " (in " + what + " on \"" + go.name() + "\")");
    } catch (...) {
      platform::Log::Error(std::string("unknown exception (in ") + what + " on \"" + go.name() +
                           "\")");
    }
  }
}

}  // namespace

GameStateChangeWatcher& GameStateChangeWatcher::RequireOn(const platform::GameObject& go) {
  auto* watcher = go.GetComponent<GameStateChangeWatcher>();
  if (!watcher) {
    throw std::runtime_error("missing component \"GameStateChangeWatcher\" on \"" + go.name() +
                             "\"");
  }
  return *watcher;
}

bool GameStateChangeWatcher::IsValidState(GameState state) const {
  // A null list matches no state, so such a watcher never enters.
  return states && std::find(states->begin(), states->end(), state) != states->end();
}

void GameStateChangeWatcher::OnCreate() {
  MediatorKinetra::OnCreate();
  // The vector is shared, so a later edit to it reaches every watcher that received it. A child
  // that is already subscribed does not re-evaluate here; it waits for the next event.
  if (copyToChildren) {
    for (GameStateChangeWatcher* watcher :
         gameObject().GetComponentsInChildren<GameStateChangeWatcher>())
      if (!watcher->nonOverridable) watcher->SetValidStates(states);
  }
  StartWatching();
}

void GameStateChangeWatcher::StartWatching() {
  GameStateManager* manager = GameStateManager::instance();
  if (!manager) {
    throw std::runtime_error(
        "missing GameStateManager (it must be created before GameStateChangeWatcher on \"" +
        gameObject().name() + "\")");
  }
  StopWatching();  // watching twice would hear every event twice
  manager_ = manager;
  // The subscriptions end in OnDestroy; the reference guards against a manager that is
  // gone first all the same.
  platform::Ref<GameStateChangeWatcher> self(this);
  enterId_ = manager->onEnter.Add([self](GameState a, GameState b) {
    if (self) self->OnStateChange(a, b);
  });
  exitStartId_ = manager->onExitStart.Add([self](GameState a, GameState b) {
    if (self) self->OnExitStartPrivate(a, b);
  });
  exitId_ = manager->onExit.Add([self](GameState a, GameState b) {
    if (self) self->OnStateChange(a, b);
  });
  // The current state may have been entered before this watcher subscribed, and no event would
  // repeat that, so the check is made by hand.
  if (IsValidState(manager->currentState().Get())) {
    inThisState = true;
    OnEnter();
  }
}

void GameStateChangeWatcher::OnStateChange(GameState newState, GameState /*oldState*/) {
  const bool valid = IsValidState(newState);
  // Both onExit and onEnter lead here with the target state first, so the earlier of the two makes
  // the change and the flag turns the later one into nothing. With WAITING and PLAYING both in the
  // set, moving between them calls neither OnEnter nor OnExit.
  if (valid && !inThisState) {
    inThisState = true;
    OnEnter();
  } else if (!valid && inThisState) {
    // The flag is cleared after the responses run, so IsActive is still true during
    // OnGameStateExit, just as it is already true during OnGameStateEnter.
    OnExit();
    inThisState = false;
  }
}

void GameStateChangeWatcher::OnExitStartPrivate(GameState, GameState) {
  // The target is not looked at, so this also fires when the next state is in the set and no exit
  // will follow.
  if (inThisState) OnExitStart();
}

void GameStateChangeWatcher::OnEnter() {
  Dispatch(gameObject(), &Responses::IGameStateEnterResponse::OnGameStateEnter, "OnGameStateEnter");
}

void GameStateChangeWatcher::OnExitStart() {
  Dispatch(gameObject(), &Responses::IGameStateExitStartResponse::OnGameStateExitStart,
           "OnGameStateExitStart");
}

void GameStateChangeWatcher::OnExit() {
  Dispatch(gameObject(), &Responses::IGameStateExitResponse::OnGameStateExit, "OnGameStateExit");
}

void GameStateChangeWatcher::OnDestroy() {
  StopWatching();
}

void GameStateChangeWatcher::StopWatching() {
  if (GameStateManager* manager = manager_.get()) {
    manager->onEnter.Remove(enterId_);
    manager->onExitStart.Remove(exitStartId_);
    manager->onExit.Remove(exitId_);
  }
  // With the reference and the ids reset, a second call finds no manager and removes nothing.
  manager_ = nullptr;
  enterId_ = exitStartId_ = exitId_ = 0;
}

}  // namespace Tolvane::GameStateManagement
