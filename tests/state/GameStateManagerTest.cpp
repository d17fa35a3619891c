/*
 * Checks the order and timing in which GameStateManager carries out state switches, and how it is
 * created from code and from scene content. SwitchToState only queues work; the engine's frames
 * run it as exitStart, a wait for the left state's hide timeout, exit, the value change and enter.
 * The tests record these calls as strings and step frame by frame to see where a switch stands.
 * Requests made while a switch runs are dropped. The static instance and forced initial state
 * outlive a single manager, so the later tests check who sets and clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Log.h"
#include "state/GameStateManager.h"
#include "state/StateFixture.h"
#include "support/TempDir.h"

namespace statetest {
namespace {

// A is the usual starting state and B the usual target. C is mostly the extra request that has to
// be refused or queued.
constexpr GameState A = GameState::MAIN_MENU;
constexpr GameState B = GameState::GAME__PLAYING;
constexpr GameState C = GameState::SHOP;

using ManagerTest = StateTest;

TEST_F(ManagerTest, ZeroHideTimeoutSwitchRunsWholeInTheNextFrame) {
  GameStateManager& manager = AddManager(A);
  Record(manager);
  manager.SwitchToState(B);
  EXPECT_TRUE(calls.empty()) << "nothing happens inside the request";
  // One accepted request queues two actions, the exit and the enter.
  EXPECT_EQ(manager.actionQueue().size(), 2u);
  engine.RunFrame();
  // The value changes between exit and enter, so an enter subscriber already reads the new state.
  // The changed entry gives the new value first, then the old one.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)",
                       "changed(GAME__PLAYING,MAIN_MENU)", "enter(GAME__PLAYING,MAIN_MENU)"}));
  EXPECT_EQ(manager.currentState().Get(), B);
  EXPECT_FALSE(manager.isActionRunning());
  EXPECT_TRUE(manager.actionQueue().empty());
}

TEST_F(ManagerTest, HideTimeoutHoldsExitValueAndEnterUntilRealTimePasses) {
  // A frame is 0.125 s of real time. The first frame raises exitStart and starts the clock, the
  // next three reach 0.375 s, and the fourth reaches 0.5 s and finishes the switch.
  GameStateManager& manager = AddManager(A, {{A, 0.5f}});
  Record(manager);
  manager.SwitchToState(B);
  engine.RunFrame();  // the wait starts at this frame's real time
  EXPECT_EQ(calls, (std::vector<std::string>{"exitStart(MAIN_MENU,MAIN_MENU)"}));
  engine.SetTimeScale(0);  // a paused game still leaves its state: the wait is real time
  for (int frame = 1; frame < 4; ++frame) {
    engine.RunFrame();
    EXPECT_EQ(calls.size(), 1u) << "frame " << frame;
    EXPECT_EQ(manager.currentState().Get(), A);
    EXPECT_TRUE(manager.isActionRunning());
    manager.SwitchToState(C);  // refused while the switch runs
  }
  engine.RunFrame();  // 0.5 s after the first frame
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)",
                       "changed(GAME__PLAYING,MAIN_MENU)", "enter(GAME__PLAYING,MAIN_MENU)"}));
  EXPECT_FALSE(manager.isActionRunning());
  // Extra frames in which a request that had been queued and not dropped would move the state on
  // to C.
  engine.RunFrames(3);
  EXPECT_EQ(manager.currentState().Get(), B) << "the refused requests were dropped";
}

TEST_F(ManagerTest, TwoRequestsBeforeTheFrameRunInOrderWithTheInBetweenState) {
  // The 9 s of the second entry would keep the switch from finishing within the three frames
  // below.
  GameStateManager& manager = AddManager(A, {{B, 0.25f}, {B, 9.0f}});  // the first entry counts
  Record(manager);
  manager.SwitchToState(B);
  manager.SwitchToState(C);
  EXPECT_EQ(manager.actionQueue().size(), 4u);
  engine.RunFrame();
  engine.RunFrame();
  // The first switch makes four calls in the first frame, as A has no timeout. The second adds two
  // in that same frame, the value going back to MAIN_MENU and exitStart, and then waits 0.25 s,
  // which is two more frames.
  EXPECT_EQ(calls.size(), 6u) << "the second exit waits B's hide timeout";
  engine.RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)",
                       "changed(GAME__PLAYING,MAIN_MENU)", "enter(GAME__PLAYING,MAIN_MENU)",
                       "changed(MAIN_MENU,GAME__PLAYING)", "exitStart(MAIN_MENU,GAME__PLAYING)",
                       "exit(MAIN_MENU,GAME__PLAYING)", "changed(SHOP,MAIN_MENU)",
                       "enter(SHOP,MAIN_MENU)"}));
  EXPECT_EQ(manager.currentState().Get(), C);
}

TEST_F(ManagerTest, SwitchingToTheCurrentStateDoesNothing) {
  GameStateManager& manager = AddManager(A);
  Record(manager);
  // The second argument makes no difference when the target is already the current state.
  manager.SwitchToState(A, true);
  EXPECT_TRUE(manager.actionQueue().empty());
  engine.RunFrames(2);
  EXPECT_TRUE(calls.empty());
}

// A request from inside any of the three events is dropped, and the switch still finishes.
class RequestFromSubscriber : public StateTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(RequestFromSubscriber, IsDropped) {
  GameStateManager& manager = AddManager(A);
  // As a std::string, so that the comparisons below test the text and not the pointers.
  const std::string event = GetParam();
  auto request = [&](GameState, GameState) { manager.SwitchToState(C); };
  if (event == "onExitStart") manager.onExitStart.Add(request);
  if (event == "onExit") manager.onExit.Add(request);
  if (event == "onEnter") manager.onEnter.Add(request);
  manager.SwitchToState(B);
  engine.RunFrame();
  // A has no hide timeout, so the whole switch, including the moment of the request, is over after
  // one frame.
  EXPECT_TRUE(manager.actionQueue().empty());
  engine.RunFrames(2);
  EXPECT_EQ(manager.currentState().Get(), B);
}

// Each name has to match a comparison in the test body, since a name that matches none adds no
// subscriber and leaves nothing to drop.
INSTANTIATE_TEST_SUITE_P(Events, RequestFromSubscriber,
                         ::testing::Values("onExitStart", "onExit", "onEnter"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ManagerTest, FailingSubscriberIsLoggedAndTheSwitchGoesOn) {
  GameStateManager& manager = AddManager(A, {{A, 0.25f}});
  // Added before the recorder, which still hears exitStart: one throwing subscriber does not stop
  // the others of this event. The value's `changed` list behaves differently and ends at the first
  // exception, so no changed entry is expected below.
  manager.onExitStart.Add([](GameState, GameState) { throw std::runtime_error("hide broke"); });
  manager.currentState().changed.Add(
      [](const GameState&, const GameState&) { throw std::runtime_error("value listener broke"); });
  Record(manager);
  platform::LogCapture log;
  manager.SwitchToState(B);
  // Covers exitStart in the first frame and the 0.25 s wait in the two that follow.
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "hide broke"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "value listener broke"));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"exitStart(MAIN_MENU,MAIN_MENU)", "exit(MAIN_MENU,MAIN_MENU)",
                                      "enter(GAME__PLAYING,MAIN_MENU)"}))
      << "the value listener that threw first keeps the recorder behind it from hearing";
  // The new value stands although its listener threw.
  EXPECT_EQ(manager.currentState().Get(), B);
  EXPECT_FALSE(manager.isActionRunning());
  manager.SwitchToState(C);
  engine.RunFrame();
  EXPECT_EQ(manager.currentState().Get(), C) << "requests are accepted again";
}

TEST_F(ManagerTest, NegativeHideTimeoutCountsAsNone) {
  GameStateManager& manager = AddManager(A, {{A, -3.0f}});
  Record(manager);
  manager.SwitchToState(B);
  engine.RunFrame();
  // All four calls in one frame, as with a timeout of zero. This covers values set from code; a
  // negative value in scene content is rejected when loading, as the last test shows.
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(manager.currentState().Get(), B);
}

TEST_F(ManagerTest, SecondManagerRemovesItselfAfterConsumingTheForcedState) {
  GameStateManager& first = AddManager(A);
  GameStateManager::forceNextInitialState = GameState::GAME__WAITING;
  platform::LogCapture log;
  // A Ref and not a plain reference, because it reads as empty once the object is destroyed, which
  // is checked after the frame.
  platform::Ref<GameStateManager> second = &AddManager(C);
  // The surplus manager uses up the forced state as well, so it cannot leak into a manager created
  // later.
  EXPECT_FALSE(GameStateManager::forceNextInitialState.has_value());
  EXPECT_EQ(GameStateManager::instance(), &first);
  engine.RunFrame();
  EXPECT_FALSE(second) << "its object is destroyed at the end of the frame";
  EXPECT_EQ(GameStateManager::instance(), &first);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "second GameStateManager"));

  engine.DestroyImmediate(first.gameObject());
  EXPECT_EQ(GameStateManager::instance(), nullptr) << "a destroyed manager reads as absent";
  // With the instance cleared, a new manager can register and is not taken for a second one.
  GameStateManager& third = AddManager(B);
  EXPECT_EQ(GameStateManager::instance(), &third);
}

// The entry scene as content: the forced state wins once, then the configured one again.
class ManagerSceneTest : public ::testing::Test {
 protected:
  // Component types and content scenes are set up here because the tests load scene files by name
  // right after creating their engine.
  ManagerSceneTest() {
    RegisterStateComponents();
    platform::UseContentScenes();
    platform::RegisterComponent<Tolvane::Mediator>("Mediator");
    // Static, so a value left by an earlier test would decide the first state of the next manager.
    // The destructor clears it again in case a test stops early.
    GameStateManager::forceNextInitialState.reset();
    // An ofstream does not create folders, so WriteScene needs this one to exist.
    std::filesystem::create_directories(content.path / "scenes");
    options.contentDir = content.path.string();
  }
  ~ManagerSceneTest() override { GameStateManager::forceNextInitialState.reset(); }

  // The fields are pasted after a trailing comma inside the GameStateManager component, so
  // managerFields must hold at least one JSON member and must not end with a comma.
  void WriteScene(const std::string& name, const std::string& managerFields) {
    std::ofstream(content.path / "scenes" / (name + ".json"))
        << R"({"objects": [{"name": "Mediator", "components": [{"type": "Mediator"}]},
             {"name": "GameStateManager", "components": [{"type": "GameStateManager", )"
        << managerFields << "}]}]}";
  }

  TempDir content;
  platform::EngineOptions options;
};

TEST_F(ManagerSceneTest, ForcedInitialStateIsConsumedByOneLoad) {
  // One config names its state and the other gives the number 300, which has to be read as
  // GAME__END__SUCCESS. The second also leaves out hideTimeout, so the field is optional.
  WriteScene("Entry", R"("initialState": "MAIN_MENU",
      "stateConfigs": [{"state": "MAIN_MENU", "hideTimeout": 0.5}, {"state": 300}])");
  platform::Engine engine(options);
  GameStateManager::forceNextInitialState = GameState::GAME__WAITING;
  engine.scenes().LoadSceneNow("Entry");
  GameStateManager* manager = GameStateManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->currentState().Get(), GameState::GAME__WAITING);
  EXPECT_FALSE(GameStateManager::forceNextInitialState.has_value());
  ASSERT_EQ(manager->stateConfigs.size(), 2u);
  EXPECT_EQ(manager->ConfigFor(GameState::MAIN_MENU).hideTimeout, 0.5f);
  EXPECT_EQ(manager->stateConfigs[1].state, GameState::GAME__END__SUCCESS);

  int entered = 0;
  manager->onEnter.Add([&](GameState, GameState) { ++entered; });
  engine.scenes().LoadScene("Entry");
  engine.RunFrames(2);
  // The reload replaced the first manager together with its scene, so the old pointer must not be
  // used any more.
  manager = GameStateManager::instance();
  ASSERT_NE(manager, nullptr) << "the reloaded scene's manager registers itself";
  EXPECT_EQ(manager->currentState().Get(), GameState::MAIN_MENU);
  EXPECT_EQ(entered, 0) << "starting in a state raises no enter";
}

TEST_F(ManagerSceneTest, NegativeHideTimeoutInContentNamesTheField) {
  WriteScene("Broken", R"("stateConfigs": [{"state": "SHOP", "hideTimeout": -1}])");
  platform::Engine engine(options);
  // Only ContentError is caught, so an exception of another type fails the test. The message has
  // to name the file, the component and the field, enough to find the bad value in the content.
  try {
    engine.scenes().LoadSceneNow("Broken");
    FAIL() << "a negative hideTimeout loaded";
  } catch (const platform::ContentError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("Broken.json"), std::string::npos) << text;
    EXPECT_NE(text.find("GameStateManager"), std::string::npos) << text;
    EXPECT_NE(text.find("hideTimeout"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace statetest
