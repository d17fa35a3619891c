/*
 * Tests a component that records its object's position and rotation every frame and returns
 * averages over the newest entries. The fixture builds an engine with one such object; Start runs
 * the start-up step, and FrameAt sets a rotation and then runs a frame so that it gets recorded.
 * Positions use a plain mean, while rotations are first brought to a common sign.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "helpers/SmoothedTransform.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"

using Tolvane::Helpers::SmoothedTransform;

namespace {

// Compares component by component, so q and -q count as different although they are the same
// rotation. The sign tests below depend on this.
void ExpectQuatNear(const glm::quat& a, const glm::quat& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
  EXPECT_NEAR(a.w, b.w, tolerance);
}

struct SmoothedTransformTest : testing::Test {
  platform::Engine engine;
  // Members are initialised in order of declaration, so engine must come before go, and go before
  // smoothed.
  platform::GameObject& go = engine.CreateObject("Smoothed");
  SmoothedTransform& smoothed = go.AddComponent<SmoothedTransform>();

  void Start() { engine.StepPhysics(); }
  void FrameAt(const glm::quat& rotation) {
    go.transform().SetRotation(rotation);
    engine.RunFrame();
  }
};

}  // namespace

TEST_F(SmoothedTransformTest, KeepsTheNewestThirtyPositions) {
  for (int frame = 1; frame <= 40; ++frame) {
    go.transform().SetPosition({static_cast<float>(frame), 0, 0});
    engine.RunFrame();
  }
  ASSERT_EQ(smoothed.posHistory().size(), 30u);
  EXPECT_EQ(smoothed.quatHistory().size(), 30u);
  EXPECT_FLOAT_EQ(smoothed.posHistory().front().x, 11);
  EXPECT_FLOAT_EQ(smoothed.posHistory().back().x, 40);
  // The last five positions are 36 to 40, with a mean of 38. Asking for 100 uses all 30, from 11
  // to 40, with a mean of 25.5.
  EXPECT_EQ(smoothed.GetSmoothedPosition(5), glm::vec3(38, 0, 0));
  EXPECT_EQ(smoothed.GetSmoothedPosition(1), glm::vec3(40, 0, 0));
  EXPECT_FLOAT_EQ(smoothed.GetSmoothedPosition(100).x, 25.5f) << "all 30 when steps exceed them";
}

TEST_F(SmoothedTransformTest, HistoryLengthsAreSeparate) {
  smoothed.positionHistoryLength = 3;
  smoothed.quaternionHistoryLength = 0;
  engine.RunFrames(5);
  EXPECT_EQ(smoothed.posHistory().size(), 3u);
  EXPECT_TRUE(smoothed.quatHistory().empty());
  // With no rotations stored the result is the identity; glm::quat takes w first.
  ExpectQuatNear(smoothed.GetSmoothedRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(SmoothedTransformTest, StartUpRecordsTheStartingPose) {
  const glm::quat turned = platform::EulerToQuat({0, 30, 0});
  go.transform().SetPosition({1, 2, 3});
  go.transform().SetRotation(turned);
  Start();
  ASSERT_EQ(smoothed.posHistory().size(), 1u);
  EXPECT_EQ(smoothed.GetSmoothedPosition(), glm::vec3(1, 2, 3));
  // A single rotation comes back as it is, not flipped.
  ExpectQuatNear(smoothed.GetSmoothedRotation(), go.transform().rotation());
}

TEST_F(SmoothedTransformTest, RotationsAreAlignedOppositeToTheNewest) {
  Start();
  const glm::quat q = platform::EulerToQuat({10, 40, 0});
  FrameAt(q);
  FrameAt(-q);  // the same rotation with the other sign
  FrameAt(q);
  const glm::quat r = smoothed.GetSmoothedRotation(3);
  // All three entries are turned to the side opposite the newest, q, so the mean is -q even though
  // two of them were recorded as q.
  ExpectQuatNear(r, -q);
}

TEST_F(SmoothedTransformTest, RotationMeanIsDividedByItsSquaredLength) {
  Start();
  const glm::quat a = platform::EulerToQuat({0, 0, 0});
  const glm::quat b = platform::EulerToQuat({0, 90, 0});
  FrameAt(a);
  FrameAt(b);
  const glm::quat r = smoothed.GetSmoothedRotation(2);
  // Half way between, of length 1 / |mean| = 1 / cos(22.5 deg).
  EXPECT_NEAR(glm::length(r), 1 / std::cos(glm::radians(22.5f)), 1e-5f);
  const glm::quat halfway = platform::EulerToQuat({0, 45, 0});
  ExpectQuatNear(glm::normalize(r), -halfway);
}

TEST_F(SmoothedTransformTest, StepsMustBeOneOrMore) {
  Start();
  EXPECT_THROW(smoothed.GetSmoothedPosition(0), std::invalid_argument);
  EXPECT_THROW(smoothed.GetSmoothedRotation(-1), std::invalid_argument);
}

TEST(SmoothedTransform, PositionBeforeStartUpFailsClearly) {
  platform::Engine engine;
  auto& smoothed = engine.CreateObject("Early").AddComponent<SmoothedTransform>();
  // No frame or physics step has run, so there is no position to average yet.
  EXPECT_THROW(smoothed.GetSmoothedPosition(), std::logic_error);
}
