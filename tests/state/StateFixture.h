#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "messaging/Mediator.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "state/GameState.h"
#include "state/GameStateManager.h"
#include "state/StateRegistration.h"
#include "support/TempDir.h"

namespace statetest {

using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateConfig;
using Tolvane::GameStateManagement::GameStateManager;

inline std::string Call(const char* what, GameState a, GameState b) {
  return std::string(what) + "(" + ToString(a) + "," + ToString(b) + ")";
}

// A headless engine with frames of 1/8 s (so waits end on exact frames) reading scenes from
// a fresh folder, a scene holding the bus, and helpers to build a manager and record what it
// raises.
class StateTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  StateTest() {
    RegisterStateComponents();  // execution orders: the manager before the watchers
    platform::UseContentScenes();
    GameStateManager::forceNextInitialState.reset();
    engine.scenes().CreateScene("Game");
    engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  }
  ~StateTest() override { GameStateManager::forceNextInitialState.reset(); }

  // A manager created with these settings (fields are set before its creation step runs).
  GameStateManager& AddManager(GameState initial, std::vector<GameStateConfig> configs = {}) {
    auto root = platform::GameObject::CreateDetached("GameStateManager");
    auto& manager = root->AddComponent<GameStateManager>();
    manager.initialState = initial;
    manager.stateConfigs = std::move(configs);
    engine.Adopt(std::move(root));
    return manager;
  }

  // Records the three events and the value changes of `manager` into `calls`.
  void Record(GameStateManager& manager) {
    manager.onExitStart.Add(
        [this](GameState a, GameState b) { calls.push_back(Call("exitStart", a, b)); });
    manager.onExit.Add([this](GameState a, GameState b) { calls.push_back(Call("exit", a, b)); });
    manager.onEnter.Add([this](GameState a, GameState b) { calls.push_back(Call("enter", a, b)); });
    manager.currentState().changed.Add([this](const GameState& now, const GameState& old) {
      calls.push_back(Call("changed", now, old));
    });
  }

  static platform::EngineOptions Options(const TempDir& content) {
    platform::EngineOptions options{.frameTime = kFrame};
    options.contentDir = content.path.string();
    return options;
  }

  TempDir content;
  platform::Engine engine{Options(content)};
  std::vector<std::string> calls;
};

}  // namespace statetest
