/*
 * Checks how FPSCounter turns frame times into stored figures and statistics. Frame times feed a
 * ring of five rates that starts out filled with 60, and a completed interval stores the ring's
 * mean in a list shared by the whole process, after a set number of intervals has been skipped.
 * Average and Percentile then read that list. Since the list outlives an engine, the tests start
 * through a helper that resets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "helpers/FPSCounter.h"
#include "platform/core/Engine.h"

namespace {

// Frames of 0.25 s mean 4 fps, and multiples of 0.25 are exact in binary, so intervals complete on
// a predictable frame.
platform::EngineOptions QuarterSecondFrames() {
  platform::EngineOptions options;
  options.frameTime = 0.25f;
  return options;
}

// A started counter over an empty figure list (the list is process-wide).
FPSCounter& StartCounter(platform::Engine& engine, float measureInterval = 1,
                         int skipFirstMeasures = 2) {
  auto& counter = engine.CreateObject("FPS").AddComponent<FPSCounter>();
  // The settings go in before start-up runs, and the reset follows it, so skipping begins from the
  // count given here and figures of earlier tests are gone.
  counter.measureInterval = measureInterval;
  counter.skipFirstMeasures = skipFirstMeasures;
  engine.StepPhysics();  // runs the owed start-up without a frame
  counter.Reset();
  return counter;
}

// Stores one figure of exactly `fps`: five frames at that rate fill the ring, then one frame
// long enough to complete the (huge) interval.
constexpr float kHugeInterval = 1000;
// Needs a counter started with kHugeInterval, or the short frames could complete intervals
// themselves. The long frame's own sample enters the ring after the figure is stored, and the next
// call's five samples push it out, so figures do not affect one another.
void AddFigure(FPSCounter& counter, float fps) {
  for (int i = 0; i < 5; ++i) counter.AddFrame(1 / fps);
  counter.AddFrame(kHugeInterval);
}

}  // namespace

TEST(FPSCounter, StartsFromTheRefreshRate) {
  platform::Engine engine;
  FPSCounter& counter = StartCounter(engine);
  EXPECT_FLOAT_EQ(counter.CurrentFiltered(), 60);
  EXPECT_FLOAT_EQ(counter.Average(), 60);
  EXPECT_FLOAT_EQ(counter.Percentile(0.05f), 60);
}

TEST(FPSCounter, FirstFigureWhenTheThirdIntervalCompletes) {
  platform::Engine engine(QuarterSecondFrames());
  StartCounter(engine);
  // Eleven frames make 2.75 s, so two intervals are complete and both are skipped. The twelfth
  // completes the third, by which time the seeded 60s have left the ring.
  engine.RunFrames(11);
  EXPECT_TRUE(FPSCounter::measures().empty());
  engine.RunFrame();  // 3 s
  EXPECT_EQ(FPSCounter::measures(), std::vector<float>{4});
  engine.RunFrames(4);
  EXPECT_EQ(FPSCounter::measures(), (std::vector<float>{4, 4}));
}

TEST(FPSCounter, FigureDoesNotYetHoldTheCompletingFramesSample) {
  platform::Engine engine(QuarterSecondFrames());
  StartCounter(engine, 1, 0);
  engine.RunFrames(4);
  // Three samples of 4 fps and two seeded slots of 60; the fourth frame's sample comes after.
  ASSERT_EQ(FPSCounter::measures().size(), 1u);
  EXPECT_FLOAT_EQ(FPSCounter::measures()[0], (3 * 4 + 2 * 60) / 5.0f);
  EXPECT_FLOAT_EQ(FPSCounter::measures()[0], 26.4f);
}

TEST(FPSCounter, UsesUnscaledFrameTime) {
  platform::Engine engine(QuarterSecondFrames());
  FPSCounter& counter = StartCounter(engine, 1, 0);
  // Nine frames last 2.25 s unscaled, enough for two figures. Scaled time would reach just 0.225 s
  // and store none.
  engine.SetTimeScale(0.1f);
  engine.RunFrames(9);
  EXPECT_EQ(FPSCounter::measures().size(), 2u);
  EXPECT_FLOAT_EQ(counter.CurrentFiltered(), 4);
}

TEST(FPSCounter, PercentileRoundsTheIndexHalfToEvenAndClamps) {
  platform::Engine engine;
  FPSCounter& counter = StartCounter(engine, kHugeInterval, 0);
  for (float fps : {6, 3, 8, 1, 10, 7, 2, 9, 5, 4}) AddFigure(counter, fps);
  ASSERT_EQ(FPSCounter::measures().size(), 10u);
  EXPECT_FLOAT_EQ(FPSCounter::measures()[0], 6) << "the stored figures keep their order";

  struct Case {
    float p;
    float expected;  // the figure at the sorted position
  };
  // The position is p times the ten figures, rounded and held within 0 to 9. For p = 0.25 that is
  // 2.5, which goes to the even 2, and the sorted figure there is 3; p = 1 gives 10, which is
  // clamped to 9.
  const Case cases[] = {
      {0, 1},     {1, 10}, {-1, 1}, {2, 10}, {0.01f, 1},  // 0.1 -> 0
      {0.05f, 1},                                         // 0.5 -> 0
      {0.25f, 3},                                         // 2.5 -> 2
      {0.35f, 5},                                         // 3.5 -> 4
      {0.5f, 6},                                          // 5
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(counter.Percentile(c.p), c.expected) << "p = " << c.p;
  EXPECT_FLOAT_EQ(counter.Average(), 5.5f);
}

TEST(FPSCounter, OneHundredFiguresGiveTheSecondAndSixthLowest) {
  platform::Engine engine;
  FPSCounter& counter = StartCounter(engine, kHugeInterval, 0);
  for (int i = 100; i >= 1; --i) AddFigure(counter, static_cast<float>(i));
  // With 100 figures, 0.01 lands on sorted position 1 and 0.05 on position 5. Positions count from
  // zero, hence the values 2 and 6.
  EXPECT_FLOAT_EQ(counter.Percentile(0.01f), 2);
  EXPECT_FLOAT_EQ(counter.Percentile(0.05f), 6);
}

TEST(FPSCounter, ResetDiscardsFiguresAndSkipsAgain) {
  platform::Engine engine;
  FPSCounter& counter = StartCounter(engine, kHugeInterval, 1);
  AddFigure(counter, 10);  // skipped
  AddFigure(counter, 20);
  EXPECT_EQ(FPSCounter::measures(), std::vector<float>{20});
  counter.AddFrame(0.5f);
  counter.Reset();
  EXPECT_TRUE(FPSCounter::measures().empty());
  AddFigure(counter, 30);  // skipped again
  AddFigure(counter, 40);
  EXPECT_EQ(FPSCounter::measures(), std::vector<float>{40});
}

TEST(FPSCounter, CountersShareOneFigureList) {
  platform::Engine engine(QuarterSecondFrames());
  StartCounter(engine, 1, 0);
  // This counter is not reset, which would empty the shared list. After one second both counters
  // have added a figure to it.
  engine.CreateObject("FPS2").AddComponent<FPSCounter>().skipFirstMeasures = 0;
  engine.RunFrames(4);
  EXPECT_EQ(FPSCounter::measures().size(), 2u);
}
