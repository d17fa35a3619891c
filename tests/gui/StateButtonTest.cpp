#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/GuiFixture.h"
#include "gui/Message_FadeMaskTo.h"
#include "gui/SwitchToState.h"
#include "gui/SwitchToStateMasked.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "state/GameStateManager.h"
#include "state/StateRegistration.h"

namespace {

using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateConfig;
using Tolvane::GameStateManagement::GameStateManager;
using Tolvane::GUI::Message_FadeMaskTo;
using Tolvane::GUI::ButtonCallbacks::SwitchToState;
using Tolvane::GUI::ButtonCallbacks::SwitchToStateMasked;

// A bus, a state manager in MAIN_MENU and a log of everything the buttons cause, each line
// stamped with the frame it happened in: fade messages as "f<frame> fade <target> <duration>"
// and entered states as "f<frame> enter <state>".
class StateButtonTest : public guitest::GuiTest {
 protected:
  StateButtonTest() {
    RegisterStateComponents();
    GameStateManager::forceNextInitialState.reset();
    bus->Subscribe<Message_FadeMaskTo>({this, [this](const Message_FadeMaskTo& m) {
                                          std::ostringstream line;
                                          line << Stamp() << " fade " << m.targetValue << " "
                                               << m.duration;
                                          events.push_back(line.str());
                                        }});
  }

  GameStateManager& AddManager(float menuHideTimeout = 0) {
    auto root = platform::GameObject::CreateDetached("GameStateManager");
    auto& manager = root->AddComponent<GameStateManager>();
    manager.initialState = GameState::MAIN_MENU;
    manager.stateConfigs = {GameStateConfig{GameState::MAIN_MENU, menuHideTimeout}};
    engine.Adopt(std::move(root));
    manager.onEnter.Add([this](GameState now, GameState) {
      events.push_back(Stamp() + " enter " + ToString(now));
    });
    return manager;
  }

  template <class Button>
  Button& AddButton(GameState target) {
    platform::GameObject& go = Spawn("Play", [](platform::GameObject& g) {
      g.AddComponent<platform::Button>();
      g.AddComponent<Button>();
    });
    Button& b = *go.GetComponent<Button>();
    b.targetState = target;
    engine.RunFrame();  // start-up: the click listener goes on
    frameOfClick = engine.time().frameCount;
    return b;
  }

  // Clicks the button as the UI's input step would, then runs the frame.
  void ClickAndRun(platform::Component& button) {
    button.GetComponent<platform::Button>()->Click();
    engine.RunFrame();
  }

  // Frames are counted from the first frame after the buttons were set up.
  std::string Stamp() const {
    return "f" + std::to_string(engine.time().frameCount - frameOfClick);
  }

  uint64_t frameOfClick = 0;
  std::vector<std::string> events;
};

TEST_F(StateButtonTest, ClickSwitchesThroughTheRegisteredManager) {
  GameStateManager& manager = AddManager();
  auto& button = AddButton<SwitchToState>(GameState::GAME__PLAYING);
  ClickAndRun(button);
  EXPECT_EQ(manager.currentState().Get(), GameState::GAME__PLAYING);
  EXPECT_EQ(events, (std::vector<std::string>{"f1 enter GAME__PLAYING"}));
}

// With frames of 1/8 s, a delay of 1/4 s and fades of 1/4 s: the click's frame and the next
// one wait, Execute covers and requests in the third, the manager switches in its next
// per-frame step, and the uncovering starts 0.3 s after Execute, in the frame that passes it.
TEST_F(StateButtonTest, MaskedClickWaitsCoversSwitchesAndUncoversLater) {
  GameStateManager& manager = AddManager();
  auto& button = AddButton<SwitchToStateMasked>(GameState::GAME__PLAYING);
  button.delay = 0.25f;
  button.duration = 0.25f;
  ClickAndRun(button);
  engine.RunFrames(8);
  EXPECT_EQ(manager.currentState().Get(), GameState::GAME__PLAYING);
  EXPECT_EQ(events, (std::vector<std::string>{"f2 fade 1 0.25", "f3 enter GAME__PLAYING",
                                              "f5 fade 0 0.25"}));
}

// The second click's request comes while the first switch waits out the menu's hide delay,
// so it is dropped; each click still covers and uncovers on its own.
TEST_F(StateButtonTest, TwoQuickMaskedClicksFadeTwiceAndSwitchOnce) {
  AddManager(0.5f);
  auto& button = AddButton<SwitchToStateMasked>(GameState::GAME__PLAYING);
  ClickAndRun(button);
  ClickAndRun(button);
  engine.RunFrames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"f1 fade 1 0.3", "f2 fade 1 0.3", "f4 fade 0 0.3",
                                              "f5 fade 0 0.3", "f6 enter GAME__PLAYING"}));
}

TEST_F(StateButtonTest, MaskedButtonRemovedDuringItsDelayDoesNothing) {
  AddManager();
  auto& button = AddButton<SwitchToStateMasked>(GameState::GAME__PLAYING);
  button.delay = 0.5f;
  ClickAndRun(button);
  engine.DestroyImmediate(button);
  engine.RunFrames(8);
  EXPECT_TRUE(events.empty());
}

// The mask still lifts when the switch takes the button's screen away.
TEST_F(StateButtonTest, UncoveringOutlivesTheButton) {
  AddManager();
  auto& button = AddButton<SwitchToStateMasked>(GameState::GAME__PLAYING);
  button.Execute();
  engine.DestroyImmediate(button.gameObject());
  engine.RunFrames(4);
  EXPECT_EQ(events,
            (std::vector<std::string>{"f0 fade 1 0.3", "f1 enter GAME__PLAYING", "f3 fade 0 0.3"}));
}

TEST_F(StateButtonTest, WithoutAManagerAClickLogsWhatIsMissing) {
  auto& plain = AddButton<SwitchToState>(GameState::GAME__PLAYING);
  auto& masked = AddButton<SwitchToStateMasked>(GameState::SHOP);
  EXPECT_THROW(plain.Execute(), std::runtime_error);
  platform::LogCapture log;
  ClickAndRun(plain);
  ClickAndRun(masked);
  engine.RunFrame();
  const auto errors = log.Lines(platform::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("missing GameStateManager"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("GAME__PLAYING"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("missing GameStateManager"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("SHOP"), std::string::npos) << errors[1];
}

TEST_F(StateButtonTest, ButtonComponentsWithoutAButtonNameIt) {
  platform::LogCapture log;
  Spawn("Bare", [](platform::GameObject& g) {
    g.AddComponent<SwitchToState>();
    g.AddComponent<SwitchToStateMasked>();
  });
  engine.RunFrame();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "missing component \"Button\" on scene object \"Bare\""));
}

TEST_F(StateButtonTest, TargetStatesLoadByName) {
  auto go = platform::ReadPrefab(nlohmann::json::parse(R"({
    "name": "Buttons",
    "components": [
      {"type": "SwitchToState", "targetState": "GAME__PLAYING"},
      {"type": "SwitchToStateMasked", "targetState": "LEVEL_SELECT", "duration": 0.5,
       "delay": 0.1}
    ]
  })"),
                                 "inline.json");
  EXPECT_EQ(go->GetComponent<SwitchToState>()->targetState, GameState::GAME__PLAYING);
  const auto* masked = go->GetComponent<SwitchToStateMasked>();
  EXPECT_EQ(masked->targetState, GameState::LEVEL_SELECT);
  EXPECT_FLOAT_EQ(masked->duration, 0.5f);
  EXPECT_FLOAT_EQ(masked->delay, 0.1f);
}

}  // namespace
