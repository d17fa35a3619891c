#include "platform/core/Engine.h"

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

}  // namespace
