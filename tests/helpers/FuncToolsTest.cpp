/*
 * Checks FuncTools, mainly Throttle, which wraps a callback so that it passes at most once per
 * interval and, if asked, a limited number of times. The wrapper reads the running engine's clock
 * at each call, so the tests move time by running frames, and copies of a wrapper share its state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/FuncTools.h"
#include "platform/core/Engine.h"

using Tolvane::Helpers::FuncTools;

namespace {

platform::EngineOptions QuarterSecondFrames() {
  platform::EngineOptions options;
  options.frameTime = 0.25f;
  return options;
}

}  // namespace

TEST(FuncTools, IdentityReturnsItsArgument) {
  EXPECT_EQ(FuncTools::Identity(42), 42);
  EXPECT_EQ(FuncTools::Identity(std::string("x")), "x");
}

TEST(FuncTools, ThrottlePassesOncePerIntervalUpToMaxRepeats) {
  platform::Engine engine(QuarterSecondFrames());
  std::vector<float> calledAt;
  auto throttled =
      FuncTools::Throttle([&] { calledAt.push_back(engine.time().timeSinceLevelLoad); }, 1, 2);
  // The calls at 0 s and 1 s pass and use up both repeats, so those at 2, 3 and 4 s are refused
  // although the interval has elapsed.
  for (int call = 0; call <= 16; ++call) {  // every 0.25 s from 0 to 4 s
    throttled();
    engine.RunFrame();
  }
  EXPECT_EQ(calledAt, (std::vector<float>{0, 1}));
}

TEST(FuncTools, ThrottleForwardsArgumentsAndCopiesShareOneState) {
  platform::Engine engine(QuarterSecondFrames());
  std::vector<std::string> calls;
  std::function<void(int, const std::string&, std::string&)> cb = [&](int n, const std::string& s,
                                                                      std::string& out) {
    calls.push_back(std::to_string(n) + s);
    out = "written";
  };
  auto throttled = FuncTools::Throttle(cb, 0.5f);
  auto copy = throttled;
  std::string out;
  throttled(1, "a", out);
  copy(2, "b", out);  // dropped: the copy counts the call above
  EXPECT_EQ(out, "written");
  // Two frames bring the clock to exactly the 0.5 s interval, which is enough to pass.
  engine.RunFrames(2);
  copy(3, "c", out);
  EXPECT_EQ(calls, (std::vector<std::string>{"1a", "3c"}));
}

TEST(FuncTools, ThrottleWithIntervalZeroOnlyLimitsTheCount) {
  platform::Engine engine;
  // No frame runs, so the calls share one moment in time and the limit of three is all that stops
  // them.
  int calls = 0;
  auto throttled = FuncTools::Throttle([&](float) { ++calls; }, 0, 3);
  for (int i = 0; i < 10; ++i) throttled(1.0f);
  EXPECT_EQ(calls, 3);
}

TEST(FuncTools, ThrottledCallWithoutEngineFailsClearly) {
  // Wrapping needs no engine, so it stands outside the expectation; the call is what throws.
  auto throttled = FuncTools::Throttle([] {}, 1);
  EXPECT_ANY_THROW(throttled());
}
