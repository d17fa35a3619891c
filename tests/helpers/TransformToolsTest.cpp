/*
 * Tests a tween that moves an object towards a target which may itself be moving. The target is
 * supplied by a getter that is asked again while the tween runs, and the position is always
 * measured from the fixed start point. The fixture provides the mover, the target and a getter
 * that counts its calls, and the tests advance the engine by eight frames per second of tween
 * time.
 */
#include "helpers/TransformTools.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenFixture.h"

namespace {

using Tolvane::Helpers::TransformTools;

class MoveToDynamicTest : public tweentest::TweenTest {
 protected:
  void SetUp() override { mover.transform().SetPosition(start); }
  // The tweens checked with this last one second, so elapsed seconds equal the fraction of the
  // duration.
  static float Progress(float seconds) {
    return platform::Evaluate(platform::kDefaultEase, seconds);
  }

  const glm::vec3 start{1, 0, 0};
  platform::GameObject& mover = engine.CreateObject("Mover");
  glm::vec3 target{11, 0, 0};
  int asked = 0;
  // Reads the target through this, so a test can change it between frames and the tween sees the
  // new value.
  std::function<glm::vec3()> getter = [this] {
    ++asked;
    return target;
  };
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(MoveToDynamicTest, ReachesAStillTargetWithTheDefaultEase) {
  platform::TweenPtr tween = TransformTools::MoveToDynamic(mover.transform(), getter, 1);
  EXPECT_EQ(tween->ease(), platform::kDefaultEase);
  engine.RunFrames(4);
  ExpectNear(mover.transform().position(), start + (target - start) * Progress(0.5f));
  engine.RunFrames(4);
  EXPECT_EQ(mover.transform().position(), target);
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(MoveToDynamicTest, StaysOnTheSegmentToAMovingTargetAndEndsOnIt) {
  platform::GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetPosition({0, 5, 0});
  mover.transform().SetParent(&parent.transform(), true);  // world placement is what counts
  TransformTools::MoveToDynamic(mover.transform(), getter, 1);
  for (int frame = 1; frame <= 8; ++frame) {
    target += glm::vec3(0, 0, 2);  // the target runs away between frames
    engine.RunFrame();
    // After frame 2 the target is at z = 4, so the mover must be at start + (10, 0, 4) *
    // Progress(0.25), not on a path carried over from the old target.
    ExpectNear(mover.transform().position(), start + (target - start) * Progress(frame / 8.0f));
  }
  EXPECT_EQ(mover.transform().position(), target);
}

TEST_F(MoveToDynamicTest, KillingLeavesTheObjectWhereItIs) {
  platform::TweenPtr tween = TransformTools::MoveToDynamic(mover.transform(), getter, 1);
  engine.RunFrames(2);
  // Two of eight frames have run, so this is a quarter of the time; any point short of the target
  // would do.
  const glm::vec3 halfway = mover.transform().position();
  tween->Kill();
  engine.RunFrames(8);
  EXPECT_EQ(mover.transform().position(), halfway);
}

TEST_F(MoveToDynamicTest, DiesWithItsObject) {
  platform::LogCapture log;
  platform::TweenPtr tween = TransformTools::MoveToDynamic(mover.transform(), getter, 1);
  engine.RunFrame();
  engine.Destroy(mover);
  engine.RunFrame();  // the object goes at the end of this frame
  // Destruction waits for the end of the frame, so the getter may still be asked during it. The
  // count is taken afterwards and must then stand still.
  const int askedBefore = asked;
  engine.RunFrames(4);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_EQ(asked, askedBefore);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(MoveToDynamicTest, ZeroDurationLandsOnTheTargetAtOnce) {
  TransformTools::MoveToDynamic(mover.transform(), getter, 0);
  // Even with no duration, the move is checked after one frame has run.
  engine.RunFrame();
  EXPECT_EQ(mover.transform().position(), target);
}

TEST_F(MoveToDynamicTest, MissingGetterIsRejected) {
  // The missing getter is refused by the call itself, before any frame runs.
  EXPECT_THROW(TransformTools::MoveToDynamic(mover.transform(), nullptr, 1), std::invalid_argument);
}

}  // namespace
