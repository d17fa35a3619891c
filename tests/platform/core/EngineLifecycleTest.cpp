#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::GameObject;
using testsupport::EarlyRecorder;
using testsupport::HookRecorder;
using Lines = std::vector<std::string>;

namespace {

Lines Only(const Lines& log, const std::string& hook) {
  Lines out;
  for (const auto& l : log)
    if (l.size() >= hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0)
      out.push_back(l);
  return out;
}

class Thrower : public platform::Component {
 public:
  Lines* log = nullptr;
  void OnFrame() override {
    log->push_back("before");
    throw std::runtime_error("boom in frame");
    log->push_back("after");  // never reached: the rest of the hook is skipped
  }
};

// Follows its own object's activation with another object's, from inside the hooks.
class Follower : public platform::Component {
 public:
  GameObject* other = nullptr;
  void OnEnable() override { other->SetActive(true); }
  void OnDisable() override { other->SetActive(false); }
};

// Adds a recorder to a new object from its start-up, so a start is owed while starts run.
class LateAdder : public platform::Component {
 public:
  Lines* log = nullptr;
  void OnStart() override {
    Engine::Get().CreateObject("added").AddComponent<HookRecorder>(log, "added");
  }
};

// Stops its own frame hook from inside it, after a given number of frames.
class FrameQuitter : public platform::Component {
 public:
  int frames = 0;
  int stopAfter = 1;
  void OnFrame() override {
    if (++frames == stopAfter) Engine::Get().StopFrameHook(*this);
  }
};

// Counts its frames.
class FrameCounter : public platform::Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// Runs an action from its frame hook on one frame.
class FrameAction : public platform::Component {
 public:
  int frame = 0;
  int onFrame = -1;
  std::function<void()> action;
  void OnFrame() override {
    if (++frame == onFrame) action();
  }
};

}  // namespace

TEST(EngineLifecycle, CreationEnableStartRunInOrderBeforeTheFirstSteps) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  auto root = GameObject::CreateDetached("root");
  root->AddComponent<HookRecorder>(&log, "A");
  auto child = GameObject::CreateDetached("child");
  child->AddComponent<HookRecorder>(&log, "B");
  child.release()->transform().SetParent(&root->transform());
  engine.Adopt(std::move(root));
  EXPECT_EQ(log, (Lines{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable"}));
  log.clear();
  engine.RunFrame();  // 1/60 s: no physics step is owed yet in the first frame
  EXPECT_EQ(log, (Lines{"A.OnStart", "B.OnStart", "A.OnFrame", "B.OnFrame", "A.OnLateFrame",
                        "B.OnLateFrame"}));
}

TEST(EngineLifecycle, StartRunsBeforeTheFirstPhysicsStep) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  engine.RunFrame();
  engine.CreateObject("late").AddComponent<HookRecorder>(&log, "L");
  log.clear();
  engine.RunFrame();  // the second frame owes a physics step
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "L.OnStart");
  EXPECT_EQ(log[1], "L.OnPhysicsStep");
}

TEST(EngineLifecycle, ExecutionOrderThenCreationOrderWithinEachPhase) {
  platform::SetExecutionOrder<EarlyRecorder>(-100);
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  auto root = GameObject::CreateDetached("root");
  root->AddComponent<HookRecorder>(&log, "late1");
  root->AddComponent<EarlyRecorder>(&log, "early");
  root->AddComponent<HookRecorder>(&log, "late2");
  engine.Adopt(std::move(root));
  engine.RunFrames(2);
  for (const char* hook : {"OnCreate", "OnStart", "OnFrame", "OnPhysicsStep"}) {
    const Lines phase = Only(log, hook);
    ASSERT_GE(phase.size(), 3u) << hook;
    EXPECT_EQ(phase[0], std::string("early.") + hook);
    EXPECT_EQ(phase[1], std::string("late1.") + hook);
    EXPECT_EQ(phase[2], std::string("late2.") + hook);
  }
  platform::SetExecutionOrder<EarlyRecorder>(0);
}

TEST(EngineLifecycle, InactiveObjectIsCreatedOnFirstActivationAndEnabledOnEachOne) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  auto detached = GameObject::CreateDetached("pooled");
  detached->SetActive(false);
  detached->AddComponent<HookRecorder>(&log, "P");
  GameObject& go = engine.Adopt(std::move(detached));
  EXPECT_TRUE(log.empty());
  go.SetActive(true);
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(log, (Lines{"P.OnCreate", "P.OnEnable", "P.OnDisable", "P.OnEnable"}));
}

TEST(EngineLifecycle, ParentDeactivationDisablesTheWholeActiveSubtree) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child");
  child.AddComponent<HookRecorder>(&log, "C");
  child.transform().SetParent(&parent.transform());
  log.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  EXPECT_EQ(log, (Lines{"C.OnDisable", "C.OnEnable"}));
}

TEST(EngineLifecycle, DisabledComponentGetsNoStepsUntilEnabled) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  auto& r = engine.CreateObject("o").AddComponent<HookRecorder>(&log, "R");
  r.SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_TRUE(Only(log, "OnFrame").empty());
  EXPECT_TRUE(Only(log, "OnStart").empty());
  r.SetEnabled(true);
  engine.RunFrame();
  EXPECT_EQ(Only(log, "OnStart").size(), 1u);
  EXPECT_EQ(Only(log, "OnFrame").size(), 1u);
}

TEST(EngineLifecycle, HookExceptionIsLoggedWithItsTextAndTheLoopGoesOn) {
  Lines log, trace;
  Engine engine;
  GameObject& go = engine.CreateObject("bad");
  go.AddComponent<Thrower>().log = &trace;
  go.AddComponent<HookRecorder>(&log, "next");
  platform::LogCapture capture;
  engine.RunFrames(2);
  EXPECT_EQ(trace, (Lines{"before", "before"}));
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "boom in frame"));
  EXPECT_EQ(Only(log, "OnFrame").size(), 2u);  // the component after it still ran
}

TEST(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  parent.AddComponent<HookRecorder>(&log, "P");
  GameObject& child = engine.CreateObject("child");
  child.AddComponent<HookRecorder>(&log, "C");
  child.transform().SetParent(&parent.transform());
  platform::Ref<GameObject> parentRef(parent), childRef(child);
  engine.RunFrame();
  log.clear();
  engine.Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  engine.RunFrame();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Only(log, "OnLateFrame"), (Lines{"P.OnLateFrame", "C.OnLateFrame"}));
  const Lines teardown(log.end() - 4, log.end());
  EXPECT_EQ(teardown, (Lines{"P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
  EXPECT_EQ(engine.scenes().FindObject("child"), nullptr);
}

TEST(EngineLifecycle, ReferencesToDestroyedThingsReadAsNullAndThrowWhenFollowed) {
  Engine engine;
  GameObject& go = engine.CreateObject("gone");
  auto& comp = go.AddComponent<HookRecorder>();
  platform::Ref<GameObject> ref(go);
  platform::Ref<HookRecorder> compRef(comp);
  engine.DestroyImmediate(go);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(compRef, nullptr);
  EXPECT_THROW(ref->name(), platform::MissingReferenceError);
  platform::Ref<GameObject> never;
  EXPECT_THROW(never->name(), platform::MissingReferenceError);
}

TEST(EngineLifecycle, DestroyingAComponentLeavesItsObject) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  GameObject& go = engine.CreateObject("o");
  auto& r = go.AddComponent<HookRecorder>(&log, "R");
  engine.Destroy(r);
  engine.RunFrame();
  EXPECT_EQ(go.GetComponent<HookRecorder>(), nullptr);
  EXPECT_EQ(Only(log, "OnDestroy").size(), 1u);
}

TEST(EngineLifecycle, FindObjectSeesActiveObjectsOnlyInSceneOrder) {
  Engine engine;
  platform::Scene& first = engine.scenes().CreateScene("first");
  platform::Scene& second = engine.scenes().CreateScene("second");
  GameObject& inSecond = engine.CreateObject("target", &second);
  GameObject& inFirst = engine.CreateObject("target", &first);
  EXPECT_EQ(engine.scenes().FindObject("target"), &inFirst);
  inFirst.SetActive(false);
  EXPECT_EQ(engine.scenes().FindObject("target"), &inSecond);
  GameObject& parent = engine.CreateObject("parent", &second);
  GameObject& hidden = engine.CreateObject("hidden", &second);
  hidden.transform().SetParent(&parent.transform());
  parent.SetActive(false);
  EXPECT_EQ(engine.scenes().FindObject("hidden"), nullptr);
}

TEST(EngineClock, FixedStepsFollowTheFrameClock) {
  int steps = 0;
  Engine engine;
  struct Counter : platform::Component {
    int* n = nullptr;
    void OnPhysicsStep() override { ++*n; }
  };
  engine.CreateObject("c").AddComponent<Counter>().n = &steps;
  engine.RunFrames(60);  // one second of 1/60 s frames
  EXPECT_EQ(steps, 50);
  EXPECT_NEAR(engine.time().time, 1.0f, 1e-4f);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 1.0, 1e-6);
  engine.SetTimeScale(0.5f);
  engine.RunFrames(60);
  EXPECT_EQ(steps, 75);
  EXPECT_NEAR(engine.time().unscaledTime, 2.0f, 1e-4f);
  EXPECT_NEAR(engine.time().time, 1.5f, 1e-4f);
}

// 50,000 frames are 14 minutes of play; a clock summed in float is off by a sixth of a
// second there (and stops for good at about six days).
TEST(EngineClock, EveryClockStaysExactOverALongRun) {
  int steps = 0;
  Engine engine;
  struct Counter : platform::Component {
    int* n = nullptr;
    void OnPhysicsStep() override { ++*n; }
  };
  engine.CreateObject("c").AddComponent<Counter>().n = &steps;
  constexpr int kFrames = 50000;
  engine.RunFrames(kFrames);
  const double expected = kFrames * static_cast<double>(engine.options().frameTime);
  EXPECT_NEAR(engine.time().time, expected, 1e-6);
  EXPECT_NEAR(engine.time().unscaledTime, expected, 1e-6);
  EXPECT_NEAR(engine.time().timeSinceLevelLoad, expected, 1e-6);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, expected, 1e-6);
  EXPECT_EQ(steps, static_cast<int>(expected / engine.time().fixedDeltaTime));
}

// The enable, disable and start passes lend themselves working lists kept between frames;
// the tests below start a pass from inside a hook of its kind, and add components over
// several frames, where a shared or half-merged list would lose or misorder hooks.
TEST(EngineReentry, APassStartedFromAHookLeavesTheOuterPassWhole) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  GameObject& inner = engine.CreateObject("inner");
  inner.AddComponent<HookRecorder>(&log, "inner1");
  inner.AddComponent<HookRecorder>(&log, "inner2");
  inner.SetActive(false);
  GameObject& outer = engine.CreateObject("outer");
  outer.SetActive(false);
  outer.AddComponent<Follower>().other = &inner;
  outer.AddComponent<HookRecorder>(&log, "outer1");
  outer.AddComponent<HookRecorder>(&log, "outer2");
  engine.RunFrame();
  log.clear();
  // Several rounds: the lists lent out in one round are the ones reused in the next.
  for (int round = 0; round < 3; ++round) {
    outer.SetActive(true);
    outer.SetActive(false);
  }
  Lines once{"inner1.OnEnable",  "inner2.OnEnable",  "outer1.OnEnable",  "outer2.OnEnable",
             "inner1.OnDisable", "inner2.OnDisable", "outer1.OnDisable", "outer2.OnDisable"};
  Lines expected;
  for (int round = 0; round < 3; ++round) expected.insert(expected.end(), once.begin(), once.end());
  // The first enable also created them.
  Lines enables = log;
  std::erase_if(enables, [](const std::string& l) { return l.ends_with("OnCreate"); });
  EXPECT_EQ(enables, expected);
}

TEST(EngineReentry, ComponentsAddedOverSeveralFramesStepInExecutionThenCreationOrder) {
  platform::SetExecutionOrder<EarlyRecorder>(-10);
  Lines log;  // outlives the engine, whose shutdown still records hooks
  {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<HookRecorder>(&log, "late1");
    a.AddComponent<EarlyRecorder>(&log, "early1");
    engine.RunFrame();
    GameObject& b = engine.CreateObject("b");
    b.AddComponent<HookRecorder>(&log, "late2");
    b.AddComponent<EarlyRecorder>(&log, "early2");
    engine.RunFrame();
    a.AddComponent<EarlyRecorder>(&log, "early3");
    engine.Destroy(b);  // leaves a hole in the lists that the next merge closes
    engine.RunFrame();
    engine.CreateObject("c").AddComponent<HookRecorder>(&log, "late3");
    log.clear();
    engine.RunFrame();
    EXPECT_EQ(Only(log, ".OnFrame"),
              (Lines{"early1.OnFrame", "early3.OnFrame", "late1.OnFrame", "late3.OnFrame"}));
  }
  platform::SetExecutionOrder<EarlyRecorder>(0);
}

TEST(EngineReentry, AStartOwedWhileStartsRunRunsBeforeTheFirstFrameHook) {
  Lines log;  // outlives the engine, whose shutdown still records hooks
  Engine engine;
  engine.CreateObject("adder").AddComponent<LateAdder>().log = &log;
  engine.RunFrame();
  EXPECT_EQ(log, (Lines{"added.OnCreate", "added.OnEnable", "added.OnStart", "added.OnFrame",
                        "added.OnLateFrame"}));
}

// A frame hook stopped from inside itself, from outside before the component was ever
// merged into the frame list, or while its neighbours run: the others keep their frames.
TEST(EngineLifecycle, AStoppedFrameHookIsNotCalledAgainAndTheOthersRunOn) {
  Engine engine;
  auto& early = engine.CreateObject("early").AddComponent<FrameQuitter>();
  early.stopAfter = 2;
  auto& steady = engine.CreateObject("steady").AddComponent<FrameQuitter>();
  steady.stopAfter = 1000;
  auto& never = engine.CreateObject("never").AddComponent<FrameQuitter>();
  engine.StopFrameHook(never);  // before any frame merged it
  engine.RunFrames(5);
  EXPECT_EQ(early.frames, 2);
  EXPECT_EQ(steady.frames, 5);
  EXPECT_EQ(never.frames, 0);
  engine.StopFrameHook(steady);
  engine.StopFrameHook(steady);  // twice is harmless
  engine.DestroyImmediate(steady.gameObject());
  engine.RunFrames(2);
  EXPECT_EQ(early.frames, 2);
}

// Pooled objects come back from inside hooks: one taken back by an earlier hook of the same
// frame runs in that frame when it comes later in the order, once however often it left and
// came back, and one that comes earlier waits for the next frame, as if it had stayed.
TEST(EngineLifecycle, AnObjectTakenBackDuringTheFramesHooksRunsWhenItComesLater) {
  Engine engine;
  auto& before = engine.CreateObject("before").AddComponent<FrameCounter>();
  auto& taker = engine.CreateObject("taker").AddComponent<FrameAction>();
  auto& after = engine.CreateObject("after").AddComponent<FrameCounter>();
  auto& bounced = engine.CreateObject("bounced").AddComponent<FrameCounter>();
  engine.RunFrame();
  before.gameObject().SetActive(false);
  after.gameObject().SetActive(false);
  taker.onFrame = 2;
  taker.action = [&] {
    before.gameObject().SetActive(true);
    after.gameObject().SetActive(true);
    for (int k = 0; k < 3; ++k) {
      bounced.gameObject().SetActive(false);
      bounced.gameObject().SetActive(true);
    }
  };
  engine.RunFrame();
  EXPECT_EQ(before.frames, 1);
  EXPECT_EQ(after.frames, 2);
  EXPECT_EQ(bounced.frames, 2);
  engine.RunFrame();
  EXPECT_EQ(before.frames, 2);
  EXPECT_EQ(after.frames, 3);
  EXPECT_EQ(bounced.frames, 3);
}
