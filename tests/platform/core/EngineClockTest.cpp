#include "platform/core/Engine.h"
#include "platform/core/PhysicsStepper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A windowed run that wants the same game moment after N frames on every machine (a
// screenshot) keeps the fixed clock, however long its frames really take.
TEST(EngineClock, AFixedClockStepsFrameTimeWhateverTheWallClockDoes) {
  platform::EngineOptions options;
  options.headless = false;
  options.fixedClock = true;
  options.frameTime = 0.05f;
  platform::Engine engine(options);
  engine.RunFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  engine.RunFrame();
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.05f);
  EXPECT_FLOAT_EQ(engine.time().time, 0.1f);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 0.1, 1e-6);
}

// A slow start-up (the window, the content, the first scene: a third of a second on a
// software renderer) is not the first frame's time: the game's clock starts with it.
TEST(EngineClock, OnTheRealClockTheStartUpIsNotTheFirstFramesTime) {
  platform::EngineOptions options;
  options.headless = false;  // the real clock, without a window
  platform::Engine engine(options);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  engine.RunFrame();
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, options.frameTime);
  EXPECT_NEAR(engine.lastBehindSeconds(), 0, 1e-6);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  engine.RunFrame();  // from here on the wall's frames
  EXPECT_GE(engine.time().unscaledDeltaTime, 0.03f);
}

struct StepCounter : platform::PhysicsStepper {
  int steps = 0;
  void Simulate(float) override { ++steps; }
};

// A frame whose steps cost more than the time they cover must not owe ever more steps: a
// frame of 1 s of game time (a third of a second after the cap, 16 steps of 0.02 s) runs
// the engine's most, the game's clock falls behind, and the next frames owe only their own.
TEST(EngineClock, OnTheRealClockALongFrameRunsAtMostTheCappedStepsAndFallsBehind) {
  platform::EngineOptions options;
  options.headless = false;  // the real clock, without a window
  platform::Engine engine(options);
  ASSERT_EQ(engine.options().maxPhysicsStepsPerFrame, 8);
  StepCounter counter;
  engine.AddPhysicsStepper(counter);

  engine.SetTimeScale(100);  // 20 ms of the wall: at least 1 s of game time
  engine.RunFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const int before = counter.steps;
  const double start = engine.time().time;
  engine.RunFrame();
  EXPECT_EQ(counter.steps - before, 8);
  // What is left of a step stays owed; every hook, tween and routine sees the slower frame.
  EXPECT_NEAR(engine.time().deltaTime, 8 * 0.02, 0.02);
  EXPECT_NEAR(engine.time().time - start, engine.time().deltaTime, 1e-6);
  const double wall = engine.time().unscaledDeltaTime;
  EXPECT_GE(engine.lastBehindSeconds(), wall - engine.time().deltaTime / 100 - 1e-6);

  engine.SetTimeScale(1);
  for (int frame = 0; frame < 20; ++frame) {  // no burst of the debt: each owes its own time
    const int steps = counter.steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.RunFrame();
    EXPECT_LE(counter.steps - steps, static_cast<int>(engine.time().deltaTime / 0.02f) + 1)
        << "frame " << frame;
    EXPECT_NEAR(engine.lastBehindSeconds(), 0, 1e-9) << "frame " << frame;
  }
  engine.RemovePhysicsStepper(counter);
}

// The deterministic clock does not wait on its steps: a long frame runs all it owes, so a
// run is the same moment of the game after N frames on every machine.
TEST(EngineClock, TheDeterministicClockRunsEveryStepItOwes) {
  platform::Engine engine;  // headless: frames of 1/60 s
  StepCounter counter;
  engine.AddPhysicsStepper(counter);
  engine.SetTimeScale(20);  // 1/3 s a frame, the cap
  engine.RunFrame();
  EXPECT_EQ(counter.steps, 16);
  EXPECT_DOUBLE_EQ(engine.lastBehindSeconds(), 0);
  engine.RemovePhysicsStepper(counter);
}

}  // namespace
