/*
 * Exercises a timer that counts up to an interval and reports through update, complete and reset
 * events. A Recorder turns the events into one ordered list of texts, and Take returns and clears
 * it between steps. Tick and Reset are driven by hand with chosen times, so no engine or clock is
 * involved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "helpers/Timer.h"

using Tolvane::Helpers::Timer;

namespace {

struct Recorder {
  std::vector<std::string> events;
  // The callbacks capture this, so the Recorder must not move while the timer can fire.
  explicit Recorder(Timer& timer) {
    timer.OnUpdate.Add([this](float t) {
      char text[32];
      std::snprintf(text, sizeof text, "update %g", t);
      events.push_back(text);
    });
    timer.OnComplete.Add([this] { events.push_back("complete"); });
    timer.OnReset.Add([this] { events.push_back("reset"); });
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(Timer, WithoutAutoresetStopsAtTheInterval) {
  Timer timer(1);
  Recorder rec(timer);
  // The third tick would reach 1.2 but is clamped to 1 and completes the timer; later ticks then
  // fire nothing.
  timer.Tick(0.4f).Tick(0.4f).Tick(0.4f);
  EXPECT_EQ(rec.Take(), (Events{"update 0.4", "update 0.8", "update 1", "complete"}));
  EXPECT_FLOAT_EQ(timer.currentTime(), 1) << "the overshoot is dropped";
  timer.Tick(0.4f);
  EXPECT_TRUE(rec.Take().empty());
}

TEST(Timer, WithAutoresetStartsTheNextCycleAtZero) {
  Timer timer(1, true);
  Recorder rec(timer);
  timer.Tick(0.4f).Tick(0.4f);
  rec.Take();
  timer.Tick(0.4f);
  // Listeners see the full interval and the completion before the time drops to 0, and reset comes
  // last.
  EXPECT_EQ(rec.Take(), (Events{"update 1", "complete", "update 0", "reset"}));
  timer.Tick(0.4f);
  EXPECT_EQ(rec.Take(), (Events{"update 0.4"})) << "time beyond the interval is not carried";
}

TEST(Timer, QuietTicksAndResets) {
  struct Case {
    const char* name;
    float interval;
    float firstTick;
    float secondTick;
    Events expected;
  };
  // In the second case 0.5 - 0.7 would be -0.2, so the time stops at 0 with one last update.
  const Case cases[] = {
      {"a tick of 0", 1, 0, 0, {}},
      {"negative tick stops at 0 and never completes", 1, 0.5f, -0.7f, {"update 0.5", "update 0"}},
      {"negative tick lowers the time", 1, 0.5f, -0.2f, {"update 0.5", "update 0.3"}},
      {"an interval of 0 never fires", 0, 0.5f, 2, {}},
  };
  for (const Case& c : cases) {
    // All cases share one expectation, so the trace tells which of them failed.
    SCOPED_TRACE(c.name);
    Timer timer(c.interval);
    Recorder rec(timer);
    timer.Tick(c.firstTick).Tick(c.secondTick);
    EXPECT_EQ(rec.Take(), c.expected);
  }
}

TEST(Timer, ResetFiresOnlyAboveZero) {
  Timer timer(1);
  Recorder rec(timer);
  timer.Reset();
  EXPECT_TRUE(rec.Take().empty());
  timer.Tick(0.25f).Reset();
  EXPECT_EQ(rec.Take(), (Events{"update 0.25", "update 0", "reset"}));
  EXPECT_FLOAT_EQ(timer.currentTime(), 0);
}

TEST(Timer, ChangingTheIntervalLeavesTheTimeAlone) {
  Timer timer(1);
  Recorder rec(timer);
  timer.Tick(0.75f);
  rec.Take();
  timer.SetInterval(0.5f);
  EXPECT_FLOAT_EQ(timer.currentTime(), 0.75f);
  EXPECT_TRUE(rec.Take().empty());
  // 0.75 + 0.25 = 1 is above the new limit of 0.5, so the time falls to 0.5 and completion still
  // fires, though it was reached from above.
  timer.Tick(0.25f);  // clamped back into the new interval
  EXPECT_EQ(rec.Take(), (Events{"update 0.5", "complete"}));
}
