#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "flow/DragHint.h"
#include "flow/GamePlayController.h"
#include "helpers/SceneTools.h"
#include "messaging/Mediator.h"
#include "persistence/Persist.h"
#include "platform/analytics/EventClient.h"
#include "platform/analytics/SocialClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/prefs/Prefs.h"
#include "publisher/PubSDK.h"
#include "publisher/VantorMessages.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "state/GameStateManager.h"
#include "support/QueuedPointer.h"
#include "support/TempDir.h"

namespace flowtest {

using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;
using Tolvane::Persistence::Persist;

// Forgets what a process keeps across scene loads, as a new process starts.
inline void ForgetProcessState() {
  Persist::ResetProcessStateForTests();
  GameStateManager::forceNextInitialState.reset();
  GamePlayController::requestedLevelIndex.reset();
  GamePlayController::developmentLevelTemplate.clear();
  DragHint::lostWithoutSteering = false;
  Publisher::PubSDK::ResetForTests();
  platform::EventClient::Shared().Reset();
  platform::SocialClient::Shared().Reset();
}

// The real entry scene in a headless engine with its own preference store and outbox in a
// temporary folder, pointer input queued frame by frame, and the log captured.
class EntryTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kCentre{540, 960};

  EntryTest() {
    ForgetProcessState();
    platform::Prefs::Open(data.path);
    platform::EventClient::Shared().SetDataFolder(data.path);
    RegisterGameComponents();
    engine = std::make_unique<platform::Engine>();
    pointer = &testsupport::QueuedPointer::Install(*engine, {1080, 1920});
  }
  ~EntryTest() override {
    engine.reset();
    platform::Prefs::Close();
    ForgetProcessState();
  }

  // Loads "Entry"; its creation steps run at once, its start-ups in the next frame.
  void Load() { engine->scenes().LoadSceneNow("Entry"); }
  void Frames(int n) { engine->RunFrames(static_cast<uint64_t>(n)); }
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }
  // A finger down in one frame and up in the next, as a person taps.
  void Tap(glm::vec2 at = kCentre) {
    pointer->Down(at);
    pointer->Up(at);
    Frames(2);
  }

  GamePlayController* Game() const {
    return SceneTools::FindWithComponent<GamePlayController>("GamePlayController");
  }
  GameState State() const { return GameStateManager::instance()->currentState().Get(); }
  Tolvane::Mediator& Bus() const {
    return *SceneTools::FindWithComponent<Tolvane::Mediator>("Mediator");
  }
  CarController& Steering() const {
    return *SceneTools::FindWithComponent<CarController>("CarController");
  }
  // Takes every car out of the race, as if the last one was destroyed.
  void LoseAllCars() {
    for (const auto& car : Steering().Cars())
      if (Car* c = car.get()) c->gameObject().SetActive(false);
  }
  static int StoredInt(const std::string& key) { return platform::Prefs::GetInt(key, -100); }
  // The opacity of the mask in front of everything: 0 uncovers the screen, 1 covers it.
  float MaskAlpha() const {
    return engine->scenes()
        .FindObject("FullscreenMaskRoot")
        ->GetComponent<platform::LumoPanel>()
        ->alpha;
  }
  // Whether an object of that name is shown (active in the hierarchy).
  bool Shown(const std::string& name) const { return engine->scenes().FindObject(name); }

  TempDir data;
  platform::LogCapture log;
  std::unique_ptr<platform::Engine> engine;
  testsupport::QueuedPointer* pointer = nullptr;
};

// Every LevelStart and LevelFinish posted on the bus it listens to.
struct PublisherRecord {
  std::vector<Publisher::Vantor::Messages::LevelStart> starts;
  std::vector<Publisher::Vantor::Messages::LevelFinish> finishes;

  void Listen(Tolvane::Mediator& bus) {
    bus.Subscribe<Publisher::Vantor::Messages::LevelStart>(
        {this, [this](const Publisher::Vantor::Messages::LevelStart& m) { starts.push_back(m); }});
    bus.Subscribe<Publisher::Vantor::Messages::LevelFinish>(
        {this,
         [this](const Publisher::Vantor::Messages::LevelFinish& m) { finishes.push_back(m); }});
  }
};

}  // namespace flowtest
