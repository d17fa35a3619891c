#include "state/GameStateManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "state/GameStateEnterAction.h"
#include "state/GameStateExitAction.h"

namespace Tolvane::GameStateManagement {
namespace {

// A failing step of a switch is logged and the switch goes on, so the queue always drains
// and isActionRunning never stays set.
template <class F>
void Guarded(const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string(e.what()) + " (" + step + ")");
  } catch (...) {
    platform::Log::Error(std::string("unknown exception (") + step + ")");
  }
}

}  // namespace

const Tolvane::Helpers::Value<GameState>& GameStateManager::currentState() const {
  if (!currentState_) throw std::logic_error("GameStateManager used before its creation step");
  return *currentState_;
}

void GameStateManager::SwitchToState(GameState state, bool /*force*/) {
  const GameState current = currentState().Get();
  if (state == current || isActionRunning_) return;
  actionQueue_.push_back(std::make_unique<GameStateExitAction>(current));
  actionQueue_.push_back(std::make_unique<GameStateEnterAction>(state));
}

GameStateConfig GameStateManager::ConfigFor(GameState state) const {
  for (const GameStateConfig& config : stateConfigs)
    if (config.state == state) return config;
  return GameStateConfig{state, 0.0f};
}

void GameStateManager::OnCreate() {
  MediatorKinetra::OnCreate();
  // Subscriptions made before this point belong to no scene state yet: watchers subscribe
  // in their own creation steps, which run after this one.
  onEnter.Clear();
  onExit.Clear();
  onExitStart.Clear();
  if (forceNextInitialState) initialState = *forceNextInitialState;
  forceNextInitialState.reset();
  currentState_.emplace(initialState);
  actionQueue_.clear();
  isActionRunning_ = false;

  GameStateManager* registered = instance_.get();
  if (registered && registered != this) {
    platform::Log::Warning("a second GameStateManager removes itself; \"" +
                           registered->gameObject().name() + "\" stays the state manager");
    platform::Engine::Get().Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void GameStateManager::OnFrame() {
  if (!isActionRunning_ && !actionQueue_.empty()) RunQueue();
}

void GameStateManager::RunQueue() {
  isActionRunning_ = true;
  while (!actionQueue_.empty()) {
    if (!StartFrontAction()) return;
    actionQueue_.pop_front();
  }
  isActionRunning_ = false;
}

bool GameStateManager::StartFrontAction() {
  IGameStateAction& action = *actionQueue_.front();
  // The configuration and the old state are those of the state current before this action.
  const GameState oldState = currentState_->Get();
  const GameStateConfig config = ConfigFor(oldState);
  Guarded("while changing the current state", [&] { currentState_->Set(action.GetTargetState()); });
  ActionHandle handle;
  Guarded("while running a state action",
          [&] { handle = action.Execute(config, *this, oldState); });
  if (!handle || handle->done()) return true;
  handle->Then([self = platform::Ref<GameStateManager>(this)] {
    if (self) self->OnFrontActionDone();
  });
  return false;
}

void GameStateManager::OnFrontActionDone() {
  actionQueue_.pop_front();
  RunQueue();
}

}  // namespace Tolvane::GameStateManagement
