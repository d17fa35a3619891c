#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "helpers/Value.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"
#include "state/GameState.h"
#include "state/GameStateConfig.h"
#include "state/IGameStateAction.h"
#include "state/StateLifetimeEvent.h"

namespace Tolvane::GameStateManagement {

// The application's state machine, one per scene. A switch is queued as two actions, leaving
// the current state and entering the new one, and carried out from the next per-frame step:
// onExitStart, then after the old state's hideTimeout onExit, then the value change and
// onEnter. While the queue runs, requests are dropped, so every switch completes whole.
class GameStateManager : public Tolvane::MediatorKinetra {
 public:
  // When set, the next manager to be created starts in this state instead of its
  // initialState (a reloaded entry scene resumes where the game wants it); consumed by that
  // creation.
  inline static std::optional<GameState> forceNextInitialState;

  // The registered live manager, or null (none yet, or its scene is gone).
  static GameStateManager* instance() { return instance_.get(); }

  // Throws before the manager's creation step has run.
  const Tolvane::Helpers::Value<GameState>& currentState() const;

  // Queues exit(current) and enter(state), unless `state` is already current or a switch is
  // running; a refused request is dropped, not deferred. `force` changes nothing: every
  // caller passes false and nothing yet needs it to override the refusal.
  void SwitchToState(GameState state, bool force = false);

  // Actions waiting or running, oldest first; the running one stays at the front.
  const std::deque<std::unique_ptr<IGameStateAction>>& actionQueue() const { return actionQueue_; }
  bool isActionRunning() const { return isActionRunning_; }

  // The configuration of `state`: its first entry in stateConfigs, or hideTimeout 0.
  GameStateConfig ConfigFor(GameState state) const;

  void OnCreate() override;
  void OnFrame() override;

  StateLifetimeEvent onEnter;
  StateLifetimeEvent onExit;
  StateLifetimeEvent onExitStart;
  GameState initialState = GameState::ENTRY;
  std::vector<GameStateConfig> stateConfigs;

 private:
  // Runs queued actions until the queue is empty or one has to wait.
  void RunQueue();
  // Starts the front action; false when it waits (OnFrontActionDone follows).
  bool StartFrontAction();
  void OnFrontActionDone();

  inline static platform::Ref<GameStateManager> instance_;

  std::optional<Tolvane::Helpers::Value<GameState>> currentState_;
  std::deque<std::unique_ptr<IGameStateAction>> actionQueue_;
  bool isActionRunning_ = false;
};

}  // namespace Tolvane::GameStateManagement
