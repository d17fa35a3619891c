/*
 * Checks how a GameStateChangeWatcher turns the state manager's exitStart, exit and enter events
 * into calls on the responses of its own object. The manager raises an event, the watcher compares
 * the state with its `states` list, and a recorder on the same object appends a line to the shared
 * `log`, whose order the tests compare. Other tests cover lists handed down from parent to child,
 * destroyed watchers, responses that throw and a missing manager. Most clear the log after a first
 * frame, so that start-up lines do not mix with those of the switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "state/GameStateChangeWatcher.h"
#include "state/IGameStateEnterResponse.h"
#include "state/ResponseRecorder.h"
#include "state/StateFixture.h"

namespace statetest {
namespace {

using Tolvane::GameStateManagement::GameStateChangeWatcher;
using Strings = std::vector<std::string>;

// Where a manager exists it starts in A, and the switches go to B.
constexpr GameState A = GameState::MAIN_MENU;
constexpr GameState B = GameState::GAME__PLAYING;

// Answers the enter moment only, like a screen that fills itself in when shown.
struct EnterOnly : platform::Component,
                   Tolvane::GameStateManagement::Responses::IGameStateEnterResponse {
  // Borrowed from the test and used unchecked, so it has to be set before the first enter arrives.
  Strings* log = nullptr;
  void OnGameStateEnter() override { log->push_back("EnterOnly.enter"); }
};

struct ThrowingResponse : platform::Component,
                          Tolvane::GameStateManagement::Responses::IGameStateEnterResponse {
  void OnGameStateEnter() override { throw std::runtime_error("screen broke"); }
};

// A watcher type created after the plain ones, to let a child watch before its parent.
struct LateWatcher : GameStateChangeWatcher {};

class WatcherTest : public StateTest {
 protected:
  // Set in the constructor so that it holds before a test body adopts a LateWatcher.
  WatcherTest() { platform::SetExecutionOrder<LateWatcher>(-100); }

  template <class W = GameStateChangeWatcher>
  static W& AddWatcher(platform::GameObject& go, std::vector<GameState> states) {
    // `states` points to a list that several watchers can share. The next line fills the list it
    // points to and leaves the pointer as it is.
    auto& watcher = go.AddComponent<W>();
    *watcher.states = std::move(states);
    return watcher;
  }

  // An object with a watcher for `states` and a recorder, taken into the scene.
  platform::GameObject& AddWatched(const std::string& name, std::vector<GameState> states) {
    // Built detached so that the list and the recorder are in place when the scene takes the
    // object: for a state that is already valid, the enter call comes during Adopt.
    auto root = platform::GameObject::CreateDetached(name);
    AddWatcher(*root, std::move(states));
    root->AddComponent<ResponseRecorder>(&log, name);
    return engine.Adopt(std::move(root));
  }

  Strings log;
};

TEST_F(WatcherTest, ValidStateAtCreationEntersBeforeTheResponsesStart) {
  AddManager(A);
  platform::GameObject& screen = AddWatched("Screen", {A});
  AddWatched("Other", {B});
  // No frame has run yet. Other stays silent because its list lacks A.
  EXPECT_EQ(log, (Strings{"Screen.enter in"}));
  engine.RunFrame();
  EXPECT_EQ(log, (Strings{"Screen.enter in", "Screen.start in", "Other.start out"}));
  EXPECT_TRUE(screen.GetComponent<GameStateChangeWatcher>()->IsActive());
}

TEST_F(WatcherTest, SwitchInterleavesExitAndEnterByWatcherCreationOrder) {
  // A frame is 0.125 s, so a timeout of 0.25 s ends two frames after the one that raises
  // exitStart.
  GameStateManager& manager = AddManager(A, {{A, 0.25f}});
  AddWatched("Old", {A});
  AddWatched("New", {B});
  AddWatched("Both", {A, B});
  AddWatched("Neither", {GameState::SHOP});
  auto& enterOnly = engine.CreateObject("EndScreen");
  AddWatcher(enterOnly, {B});
  enterOnly.AddComponent<EnterOnly>().log = &log;
  engine.RunFrame();
  log.clear();

  manager.SwitchToState(B);
  engine.RunFrame();
  EXPECT_EQ(log, (Strings{"Old.exitStart in", "Both.exitStart in"}));
  engine.RunFrame();
  EXPECT_EQ(log.size(), 2u) << "the exit event waits the hide timeout";
  engine.RunFrame();
  // Both lists A and B, so it hears the exit start but gets neither exit nor enter: it never
  // leaves its states. Neither lists neither state and stays silent throughout.
  EXPECT_EQ(log, (Strings{"Old.exitStart in", "Both.exitStart in", "Old.exit in", "New.enter in",
                          "EnterOnly.enter"}));
}

// A parent that copies its list down: an ordinary child shares it, a nonOverridable child
// keeps its own, and a child that watched before the hand-down (its type is created earlier)
// keeps its answer until the next event.
TEST_F(WatcherTest, CopyToChildrenSharesTheListExceptWithNonOverridable) {
  GameStateManager& manager = AddManager(A);
  auto root = platform::GameObject::CreateDetached("Panel");
  auto& parent = AddWatcher<LateWatcher>(*root, {B});
  parent.copyToChildren = true;
  auto ordinaryObject = platform::GameObject::CreateDetached("Ordinary");
  auto& ordinary = AddWatcher(*ordinaryObject, {A});
  ordinaryObject->AddComponent<ResponseRecorder>(&log, "Ordinary");
  auto fixedObject = platform::GameObject::CreateDetached("Fixed");
  auto& fixed = AddWatcher(*fixedObject, {A});
  fixed.nonOverridable = true;
  // The parent owns the child from here on, so the unique_ptr has to let go or the child would be
  // deleted twice.
  ordinaryObject.release()->transform().SetParent(&root->transform());
  fixedObject.release()->transform().SetParent(&root->transform());
  engine.Adopt(std::move(root));

  // These compare pointers: equal means the very same list, not just equal contents.
  EXPECT_EQ(ordinary.states, parent.states) << "one shared list";
  EXPECT_NE(fixed.states, parent.states);
  EXPECT_EQ(*fixed.states, (std::vector<GameState>{A}));
  EXPECT_TRUE(ordinary.inThisState) << "computed from its own list before the hand-down";
  EXPECT_FALSE(parent.inThisState);

  engine.RunFrame();
  // Drops the enter that Ordinary logged when it was adopted in state A.
  log.clear();
  manager.SwitchToState(B);
  engine.RunFrame();
  // The exit event names A, which the shared list lacks; the enter event names B, which it has.
  EXPECT_EQ(log, (Strings{"Ordinary.exitStart in", "Ordinary.exit in", "Ordinary.enter in"}));
  EXPECT_TRUE(ordinary.inThisState);
  // Its own list still holds just A, and the state is now B.
  EXPECT_FALSE(fixed.inThisState);
}

TEST_F(WatcherTest, CopyToChildrenInOneSceneLoadReachesChildrenBeforeTheyWatch) {
  AddManager(A);
  auto root = platform::GameObject::CreateDetached("Panel");
  auto& parent = AddWatcher(*root, {B});
  parent.copyToChildren = true;
  auto child = platform::GameObject::CreateDetached("Child");
  auto& childWatcher = AddWatcher(*child, {A});
  child.release()->transform().SetParent(&root->transform());  // owned by its parent now
  engine.Adopt(std::move(root));
  EXPECT_EQ(childWatcher.states, parent.states);
  // Its own list {A} would have made this true. With the same watcher type on both objects the
  // parent's {B} arrives first, unlike with LateWatcher above.
  EXPECT_FALSE(childWatcher.inThisState) << "it started watching with the parent's list";
}

TEST_F(WatcherTest, DestroyedWatcherIsNoLongerCalledAndEmptyListNeverEnters) {
  GameStateManager& manager = AddManager(A);
  platform::GameObject& gone = AddWatched("Gone", {A, B});
  AddWatched("Empty", {});
  engine.RunFrame();
  const size_t subscribers = manager.onEnter.size();
  engine.DestroyImmediate(gone);
  EXPECT_EQ(manager.onEnter.size(), subscribers - 1);
  // Just the watcher of Empty is left on these two events.
  EXPECT_EQ(manager.onExitStart.size(), 1u);
  EXPECT_EQ(manager.onExit.size(), 1u);
  log.clear();
  // Gone listed both states, so a watcher still subscribed would log at least an exitStart here.
  manager.SwitchToState(B);
  engine.RunFrame();
  manager.SwitchToState(A);
  engine.RunFrame();
  EXPECT_TRUE(log.empty());
}

TEST_F(WatcherTest, ThrowingResponseIsLoggedAndTheOthersStillRun) {
  GameStateManager& manager = AddManager(A);
  auto root = platform::GameObject::CreateDetached("Screen");
  AddWatcher(*root, {B});
  // Added ahead of the recorder, so that stopping at the first exception would leave the recorder
  // without its call.
  root->AddComponent<ThrowingResponse>();
  root->AddComponent<ResponseRecorder>(&log, "Screen");
  engine.Adopt(std::move(root));
  platform::LogCapture capture;
  manager.SwitchToState(B);
  engine.RunFrame();
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "screen broke"));
  EXPECT_EQ(log.back(), "Screen.enter in");
}

TEST_F(WatcherTest, WatcherWithoutManagerFailsNamingIt) {
  auto root = platform::GameObject::CreateDetached("Lonely");
  AddWatcher(*root, {A});
  // Has to exist before Adopt, because the error is logged during that call and does not escape
  // from it.
  platform::LogCapture capture;
  engine.Adopt(std::move(root));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "missing GameStateManager"));
}

}  // namespace
}  // namespace statetest
