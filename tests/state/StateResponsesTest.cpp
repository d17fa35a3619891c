/*
 * Runs the response components against a real manager and watcher, and checks what each does as
 * the state moves between A and B. Objects are built detached, given their fields and then
 * adopted; their start-up step runs in the next frame, not in the adoption. A switch is likewise
 * followed by at least one frame before its effect is checked. Timing rests on the fixture's
 * frames of 0.125 s.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "state/GameStateChangeWatcher.h"
#include "state/StateFixture.h"
#include "state/responses/ActivateComponentResponse.h"
#include "state/responses/ActivateResponse.h"
#include "state/responses/LoadSceneResponse.h"
#include "state/responses/PlayParticleSystemResponse.h"
#include "state/responses/TransitionResponse.h"
#include "state/transitions/Transition.h"

namespace statetest {
namespace {

using namespace Tolvane::GameStateManagement::Responses;
using Tolvane::GameStateManagement::GameStateChangeWatcher;
using Tolvane::GameStateManagement::Transitions::Transition;
using Strings = std::vector<std::string>;

// Managers here start in A while the watched objects list B, so each watcher begins out of its
// states and the first switch to B is an enter.
constexpr GameState A = GameState::MAIN_MENU;
constexpr GameState B = GameState::GAME__PLAYING;

// Has no behaviour of its own, so a change of its enabled flag can only come from the response
// under test.
struct Marker : platform::Component {};

class ResponseTest : public StateTest {
 protected:
  // An object watching `states`, with response R added after the watcher; not yet adopted.
  template <class R>
  static std::unique_ptr<platform::GameObject> Watching(const std::string& name,
                                                        std::vector<GameState> states) {
    // The returned pointer owns the object until it is moved into Adopt, which leaves the caller
    // time to set fields before start-up.
    auto go = platform::GameObject::CreateDetached(name);
    *go->AddComponent<GameStateChangeWatcher>().states = std::move(states);
    go->AddComponent<R>();
    return go;
  }
};

// An object whose watcher is out at start is hidden in its start-up step and shown again by
// the next enter, although it was inactive in between; with deactivateOnStart false the
// scene's own state stays.
TEST_F(ResponseTest, ActivateResponsesFollowTheWatcher) {
  GameStateManager& manager = AddManager(A);
  platform::GameObject& screen = engine.Adopt(Watching<ActivateResponse>("Screen", {B}));
  platform::GameObject& kept = engine.Adopt(Watching<ActivateResponse>("Kept", {B}));
  // Setting this after the adoption still counts, because the flag is first needed in the start-up
  // step of the coming frame.
  kept.GetComponent<ActivateResponse>()->deactivateOnStart = false;
  auto parts = Watching<ActivateComponentResponse>("Parts", {B});
  auto& marker = parts->AddComponent<Marker>();
  auto& partsResponse = *parts->GetComponent<ActivateComponentResponse>();
  // The empty slot must be passed over without keeping the marker from being switched. The
  // references taken above stay valid when the owning pointer is moved, since the object itself
  // does not move.
  partsResponse.components = {&marker, nullptr};
  engine.Adopt(std::move(parts));
  EXPECT_TRUE(screen.activeSelf()) << "the start-up step has not run yet";
  engine.RunFrame();
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_TRUE(kept.activeSelf());
  EXPECT_FALSE(marker.enabled());

  manager.SwitchToState(B);
  engine.RunFrame();
  EXPECT_TRUE(screen.activeSelf()) << "an inactive object's watcher still hears the switch";
  EXPECT_TRUE(marker.enabled());
  // Leaving B hides Kept as well: deactivateOnStart governs only the start-up step, not later
  // exits. No hide timeout is configured, so one frame is enough to reach the exit.
  manager.SwitchToState(A);
  engine.RunFrame();
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_FALSE(kept.activeSelf());
  EXPECT_FALSE(marker.enabled());
}

// With the flag left on, the same set-up disables the marker in its first frame, as the previous
// test shows.
TEST_F(ResponseTest, ActivateComponentResponseLeavesComponentsAloneWithoutDeactivateOnStart) {
  AddManager(A);
  auto parts = Watching<ActivateComponentResponse>("Parts", {B});
  auto& marker = parts->AddComponent<Marker>();
  auto& response = *parts->GetComponent<ActivateComponentResponse>();
  response.components = {&marker};
  response.deactivateOnStart = false;
  engine.Adopt(std::move(parts));
  engine.RunFrame();
  EXPECT_TRUE(marker.enabled());
}

// One mode of the response, with the emitting state expected one frame after the switch away from
// B.
struct ParticleCase {
  const char* name;
  bool stopOnExitComplete;
  bool emittingAfterExitStart;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParticleCase& c, std::ostream* os) {
  *os << c.name;
}

class ParticleResponseTest : public ResponseTest,
                             public ::testing::WithParamInterface<ParticleCase> {};

// Leaving the watched states stops the particles at the exit start, or with
// stopOnExitComplete only at the exit, a hide timeout later.
TEST_P(ParticleResponseTest, StopsAtExitStartOrAtExit) {
  // The timeout of 0.25 s is two frames of 0.125 s, so the exit start falls in the first frame
  // after leaving B and the exit two frames later.
  GameStateManager& manager = AddManager(A, {{B, 0.25f}});
  auto go = platform::GameObject::CreateDetached("Sparks");
  *go->AddComponent<GameStateChangeWatcher>().states = {B};
  auto& particles = go->AddComponent<platform::ParticleSystem>();
  // Keeps the system from starting by itself, so emission seen later comes from the response.
  particles.playOnAwake = false;
  auto& response = go->AddComponent<PlayParticleSystemResponse>();
  response.stopOnExitComplete = GetParam().stopOnExitComplete;
  engine.Adopt(std::move(go));
  engine.RunFrame();
  EXPECT_FALSE(particles.isEmitting());

  manager.SwitchToState(B);
  engine.RunFrames(2);
  EXPECT_TRUE(particles.isEmitting());
  EXPECT_GT(particles.particleCount(), 0u);

  manager.SwitchToState(A);
  engine.RunFrame();  // exit start
  EXPECT_EQ(particles.isEmitting(), GetParam().emittingAfterExitStart);
  engine.RunFrames(2);  // exit, 0.25 s later
  EXPECT_FALSE(particles.isEmitting());
  EXPECT_EQ(particles.particleCount(), 0u) << "clear removes the particles emitted";
}

// The name generator makes each case's name the suffix of its test, so names must be unique and
// hold only characters the test framework accepts.
INSTANTIATE_TEST_SUITE_P(Modes, ParticleResponseTest,
                         ::testing::Values(ParticleCase{"AtExitStart", false, false},
                                           ParticleCase{"AtExit", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResponseTest, LoadSceneResponseActivatesTheSceneOnlyOnceItHasLoaded) {
  std::filesystem::create_directories(content.path / "scenes");
  // The scene file has to be on disk before the switch to B, which triggers the load.
  std::ofstream(content.path / "scenes" / "Extra.json") << R"({"objects": []})";
  GameStateManager& manager = AddManager(A);
  auto go = Watching<LoadSceneResponse>("Loader", {B});
  auto& response = *go->GetComponent<LoadSceneResponse>();
  response.sceneName = "Extra";
  response.setSceneAsActive = true;
  engine.Adopt(std::move(go));
  engine.RunFrame();
  EXPECT_FALSE(LoadSceneResponse::IsSceneLoaded("Extra"));

  manager.SwitchToState(B);
  engine.RunFrame();  // the request
  EXPECT_NE(engine.scenes().activeScene()->name(), "Extra");
  // Whether the scene is loaded is sampled before each frame. If Extra is active after a frame
  // that began with it not loaded, activation came too early. If loading completes during one
  // frame, activation may therefore be seen after the next one at the earliest.
  bool activeBeforeLoaded = false;
  for (int frame = 0; frame < 4; ++frame) {
    const bool loadedBefore = LoadSceneResponse::IsSceneLoaded("Extra");
    engine.RunFrame();
    if (engine.scenes().activeScene()->name() == "Extra" && !loadedBefore)
      activeBeforeLoaded = true;
  }
  EXPECT_FALSE(activeBeforeLoaded) << "made active at a frame end after it reported loaded";
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Extra");
  EXPECT_FALSE(LoadSceneResponse::IsSceneLoaded("extra")) << "names compare exactly";

  // Leaving B unloads the scene again, within a single frame.
  manager.SwitchToState(A);
  engine.RunFrame();
  EXPECT_FALSE(LoadSceneResponse::IsSceneLoaded("Extra"));
}

// Records the calls it gets into a shared list.
struct RecordingTransition : Transition {
  // Points at the test's own list, which must outlive the calls. It is set before adoption because
  // each override writes through it.
  Strings* log = nullptr;
  std::string label;
  void PrepareAnimation() override { log->push_back(label + ".prepare"); }
  void Animate() override { log->push_back(label + ".animate"); }
  void StopAnimation() override {
    // The base call is kept so that playing() turns false, which the test checks; the other two
    // overrides only log.
    Transition::StopAnimation();
    log->push_back(label + ".stop");
  }
};

TEST_F(ResponseTest, TransitionResponseStopsTheOppositeListFirst) {
  GameStateManager& manager = AddManager(A);
  Strings log;
  auto go = Watching<TransitionResponse>("Screen", {B});
  // Captures the owning pointer by reference, so it can be used only until that pointer is moved
  // into Adopt. The returned pointers do not own the transitions.
  auto add = [&](const char* label) {
    auto& t = go->AddComponent<RecordingTransition>();
    t.log = &log;
    t.label = label;
    return &t;
  };
  auto* in1 = add("in1");
  auto* in2 = add("in2");
  auto* out = add("out");
  auto& response = *go->GetComponent<TransitionResponse>();
  // The null between the two checks that empty slots are skipped and that in1 still comes before
  // in2.
  response.inAnimations = {in1, nullptr, in2};
  response.outAnimations = {out};
  engine.Adopt(std::move(go));
  engine.RunFrame();

  // The log is not cleared after the start-up frame, so the comparison covers both frames. On
  // entering, each in transition is prepared twice, and all are prepared before the first
  // animates; on leaving, the out transition is prepared once.
  manager.SwitchToState(B);
  engine.RunFrame();
  // The transitions' own per-frame steps come after the manager's in the same frame.
  EXPECT_EQ(log, (Strings{"out.stop", "in1.prepare", "in1.prepare", "in2.prepare", "in2.prepare",
                          "in1.animate", "in2.animate"}));
  EXPECT_TRUE(in1->playing());
  log.clear();
  manager.SwitchToState(A);
  engine.RunFrame();
  EXPECT_EQ(log, (Strings{"in1.stop", "in2.stop", "out.prepare", "out.animate"}));
  EXPECT_FALSE(in1->playing());
  EXPECT_TRUE(out->playing());
}

TEST_F(ResponseTest, ResponseWithoutWatcherFailsNamingTheObject) {
  AddManager(A);
  auto go = platform::GameObject::CreateDetached("Bare");
  go->AddComponent<ActivateResponse>();
  engine.Adopt(std::move(go));
  // Adoption has not run the start-up step yet, so capturing from here still catches the error
  // that the next frame logs.
  platform::LogCapture capture;
  engine.RunFrame();
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error,
                               "missing component \"GameStateChangeWatcher\" on \"Bare\""));
}

}  // namespace
}  // namespace statetest
