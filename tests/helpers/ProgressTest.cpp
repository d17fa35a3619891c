/*
 * Exercises a progress value through its update, complete and reset events. A Recorder subscribes
 * to a Progress and writes each event as text into one list, so a test compares the kind, the
 * value and the order of events together. Take empties that list, so a comparison covers just what
 * happened since the last one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "helpers/Progress.h"

using Tolvane::Helpers::Progress;

namespace {

using Events = std::vector<std::string>;

struct Recorder {
  Events events;
  // The callbacks hold this, so a Recorder must stay where it was built and must not be copied
  // while the Progress can still fire.
  explicit Recorder(Progress& p) {
    p.OnUpdate.Add([this](float v) {
      char text[32];
      std::snprintf(text, sizeof text, "update %g", v);
      events.push_back(text);
    });
    p.OnComplete.Add([this] { events.push_back("complete"); });
    p.OnReset.Add([this] { events.push_back("reset"); });
  }
  Events Take() { return std::exchange(events, {}); }
};

}  // namespace

TEST(Progress, CompletesOnlyWhenReachingOneFromBelow) {
  Progress progress;
  Recorder rec(progress);
  struct Step {
    float delta;  // positive increments, negative decrements
    Events expected;
  };
  // The steps share one Progress, so each starts where the last ended: 0.5 + 0.7 is clamped to 1
  // and completes, and a further 0.1 changes nothing and stays silent.
  const Step steps[] = {
      {0.5f, {"update 0.5"}},
      {0.7f, {"update 1", "complete"}},
      {0.1f, {}},
      {-0.2f, {"update 0.8"}},
      {-5, {"update 0"}},
      {-1, {}},
      {2, {"update 1", "complete"}},
  };
  for (const Step& step : steps) {
    if (step.delta >= 0) {
      progress.Increment(step.delta);
    } else {
      progress.Decrement(-step.delta);
    }
    EXPECT_EQ(rec.Take(), step.expected) << "delta " << step.delta;
  }
  EXPECT_TRUE(progress.Complete());
}

TEST(Progress, ResetAlwaysFiresResetThenUpdate) {
  Progress progress(0.3f);
  Recorder rec(progress);
  progress.Reset();
  EXPECT_EQ(rec.Take(), (Events{"reset", "update 0"}));
  // Prev keeps the value from before the reset.
  EXPECT_FLOAT_EQ(progress.Prev(), 0.3f);
  EXPECT_FLOAT_EQ(progress.Current(), 0);
  progress.Reset();
  EXPECT_EQ(rec.Take(), (Events{"reset", "update 0"})) << "also when already at 0";
  EXPECT_FLOAT_EQ(progress.Prev(), 0);
}

TEST(Progress, InitialValueIsNotClamped) {
  Progress progress(2);
  Recorder rec(progress);
  EXPECT_FLOAT_EQ(progress.Current(), 2);
  EXPECT_FALSE(progress.Complete());
  progress.Increment(0);  // clamped to 1, reached from above: no completion
  EXPECT_EQ(rec.Take(), (Events{"update 1"}));
  EXPECT_TRUE(progress.Complete());
  EXPECT_FLOAT_EQ(progress.Prev(), 2);
}
