// The enable, disable and start passes lend themselves working lists kept between frames;
// these tests make a pass start another pass of its kind from inside a hook, and add
// components over several frames, where a shared or half-merged list would lose or
// misorder hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/Recorder.h"

using platform::Engine;
using platform::GameObject;
using testsupport::EarlyRecorder;
using testsupport::HookRecorder;
using Lines = std::vector<std::string>;

namespace {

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

Lines Only(const Lines& log, const std::string& hook) {
  Lines out;
  for (const auto& l : log)
    if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0)
      out.push_back(l);
  return out;
}

}  // namespace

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
