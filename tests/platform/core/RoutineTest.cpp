/*
 * Drives coroutines through the engine's frame loop and checks when they resume and what ends
 * them. Each routine writes to the trace of the component that owns it, and the tests read that
 * trace, or count frames until an entry appears, to place the resumption in time. The expected
 * counts rest on the default frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using platform::Engine;
using platform::Routine;

namespace {

struct Owner : platform::Component {
  std::vector<std::string> trace;
  void OnLateFrame() override { trace.push_back("late"); }
};

// The owner is held by reference across the wait, so it must still exist whenever the routine
// resumes.
Routine WaitFrameTime(Owner& o, float seconds) {
  o.trace.push_back("begin");
  co_await platform::WaitForSeconds{seconds};
  o.trace.push_back("after-wait");
}

Routine WaitRealTime(Owner& o, float seconds) {
  co_await platform::WaitForRealSeconds{seconds};
  o.trace.push_back("after-real-wait");
}

Routine EndOfFrame(Owner& o) {
  co_await platform::WaitForEndOfFrame{};
  o.trace.push_back("end-of-frame");
}

Routine Throws(Owner& o) {
  // Waiting first makes the exception surface inside a later frame, not inside the call that
  // starts the routine.
  co_await platform::WaitForNextFrame{};
  o.trace.push_back("throwing");
  throw std::runtime_error("routine failed");
}

// Frames until `done` holds, at most `limit`.
template <class F>
int FramesUntil(Engine& engine, F done, int limit = 1000) {
  // The condition is tested before each frame, so one that already holds gives 0; one that never
  // holds gives the limit instead of hanging the test.
  int frames = 0;
  while (!done() && frames < limit) {
    engine.RunFrame();
    ++frames;
  }
  return frames;
}

bool Has(const Owner& o, const std::string& s) {
  return std::find(o.trace.begin(), o.trace.end(), s) != o.trace.end();
}

}  // namespace

TEST(Routines, RunAtOnceUpToTheFirstWaitThenResumeAfterFrameTime) {
  Engine engine;
  auto& o = engine.CreateObject("o").AddComponent<Owner>();
  engine.routines().Start(o, WaitFrameTime(o, 0.5f));
  EXPECT_EQ(o.trace, (std::vector<std::string>{"begin"}));
  const int frames = FramesUntil(engine, [&] { return Has(o, "after-wait"); });
  EXPECT_EQ(frames, 30);  // 0.5 s of 1/60 s frames
}

TEST(Routines, FrameTimeWaitsStretchWithTheTimeScaleButRealTimeWaitsDoNot) {
  Engine engine;
  engine.SetTimeScale(0.5f);
  auto& a = engine.CreateObject("a").AddComponent<Owner>();
  auto& b = engine.CreateObject("b").AddComponent<Owner>();
  engine.routines().Start(a, WaitFrameTime(a, 0.5f));
  engine.routines().Start(b, WaitRealTime(b, 0.5f));
  // At half speed 0.5 s of frame time takes 60 frames, while 0.5 s of real time takes 30, which
  // leaves 30 more for the first routine.
  EXPECT_EQ(FramesUntil(engine, [&] { return Has(b, "after-real-wait"); }), 30);
  EXPECT_FALSE(Has(a, "after-wait"));
  EXPECT_EQ(FramesUntil(engine, [&] { return Has(a, "after-wait"); }), 30);
}

TEST(Routines, EndOfFrameWaitResumesAfterTheLateSteps) {
  Engine engine;
  auto& o = engine.CreateObject("o").AddComponent<Owner>();
  engine.RunFrame();
  o.trace.clear();
  engine.routines().Start(o, EndOfFrame(o));
  engine.RunFrame();
  EXPECT_EQ(o.trace, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST(Routines, StopWhenTheOwnerIsDisabledOrDestroyed) {
  Engine engine;
  auto& a = engine.CreateObject("a").AddComponent<Owner>();
  auto& bObject = engine.CreateObject("b");
  auto& b = bObject.AddComponent<Owner>();
  std::vector<std::string> bTrace;
  engine.routines().Start(a, WaitFrameTime(a, 0.1f));
  engine.routines().Start(b, WaitFrameTime(b, 0.1f));
  a.gameObject().SetActive(false);
  engine.Destroy(bObject);
  // Thirty frames are 0.5 s, well past the 0.1 s waits, so a missing entry means the routine was
  // stopped, not still waiting. The destroyed owner's trace can no longer be read, so the count of
  // running routines covers it.
  engine.RunFrames(30);
  EXPECT_FALSE(Has(a, "after-wait"));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
  Engine engine;
  platform::LogCapture capture;
  auto& o = engine.CreateObject("o").AddComponent<Owner>();
  engine.routines().Start(o, Throws(o));
  engine.RunFrames(3);
  EXPECT_TRUE(Has(o, "throwing"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "routine failed"));
  EXPECT_EQ(engine.routines().count(), 0u);
}
