#include "platform/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The same rotation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f);
}

}  // namespace

TEST(MathUtilTest, EulerRoundTripsIntoZeroTo360) {
  // Pitch comes back in 0..90 or 270..360 (the -90..90 range of the decomposition).
  const glm::vec3 cases[] = {{0, 0, 0},      {10, 20, 30},  {350, 45, 270}, {80, 359, 1},
                             {275, 180, 90}, {30, 90, 200}, {0, 271, 0},    {5, 0, 355}};
  for (const glm::vec3& e : cases) {
    const glm::vec3 back = QuatToEuler(EulerToQuat(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      EXPECT_NEAR(DeltaAngle(back[i], e[i]), 0.0f, 1e-3f) << e.x << " " << e.y << " " << e.z;
    }
  }
  // Negative and oversized inputs come back wrapped.
  const glm::vec3 wrapped = QuatToEuler(EulerToQuat({-30, 400, -90}));
  ExpectVecNear(wrapped, {330, 40, 270}, 1e-3f);
}

TEST(MathUtilTest, EulerAtGimbalLockStillRoundTripsTheRotation) {
  for (const glm::vec3& e : {glm::vec3(90, 30, 40), glm::vec3(270, 10, 300)}) {
    const glm::quat q = EulerToQuat(e);
    ExpectSameRotation(EulerToQuat(QuatToEuler(q)), q);
  }
}

TEST(MathUtilTest, EulerAppliesZThenXThenY) {
  // z 90 turns right into up, then x 90 turns up into forward; the other order would leave
  // right pointing up.
  ExpectVecNear(EulerToQuat({90, 0, 90}) * kWorldRight, kWorldForward);
  // Yaw 90 faces world right; positive pitch looks down.
  ExpectVecNear(EulerToQuat({0, 90, 0}) * kWorldForward, kWorldRight);
  ExpectVecNear(EulerToQuat({90, 0, 0}) * kWorldForward, -kWorldUp);
  // Pitch then yaw: looking down-right stays in the vertical plane of yaw 90.
  ExpectVecNear(EulerToQuat({45, 90, 0}) * kWorldForward,
                glm::vec3(std::sqrt(0.5f), -std::sqrt(0.5f), 0));
  // Yaw read back from a heading: 30 degrees toward +x.
  EXPECT_NEAR(QuatToEuler(LookRotation({std::sin(0.5236f), 0, std::cos(0.5236f)})).y, 30.0f, 1e-2f);
}

TEST(MathUtilTest, DeltaAngleIsTheSignedShortestDifference) {
  struct Case {
    float a, b, expected;
  };
  const Case cases[] = {{350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                        {0, 181, -179}, {720, 10, 10},  {-10, 10, 20},
                        {90, 90, 0},    {0, -540, 180}, {359.5f, 0.5f, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(MathUtilTest, LookRotationPointsForwardWithUpwardUp) {
  const glm::vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -1, 2}, {0.2f, -0.9f, 0.1f}};
  for (const glm::vec3& d : dirs) {
    const glm::quat q = LookRotation(d);
    ExpectVecNear(q * kWorldForward, glm::normalize(d));
    const glm::vec3 up = q * kWorldUp;
    const glm::vec3 right = q * kWorldRight;
    EXPECT_NEAR(glm::dot(up, glm::normalize(d)), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    // With world up, the right axis stays level (no roll), and it is to the right.
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(glm::cross(up, glm::normalize(d)), right), 0.99f);
  }
  // A custom up: roll the camera onto its side.
  ExpectVecNear(LookRotation(kWorldForward, kWorldRight) * kWorldUp, kWorldRight);
}

TEST(MathUtilTest, LookRotationDegenerateInputsGiveValidRotations) {
  ExpectSameRotation(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
  for (const glm::vec3& d : {kWorldUp, -kWorldUp}) {
    const glm::quat q = LookRotation(d * 5.0f);
    EXPECT_FALSE(std::isnan(q.w));
    ExpectVecNear(q * kWorldForward, d);
  }
}

TEST(MathUtilTest, SlerpTakesTheShorterArcAndClampsT) {
  const glm::quat a(1, 0, 0, 0);
  // The same 40 degree turn written with the opposite sign: a naive slerp would go the long way.
  const glm::quat b = -glm::angleAxis(glm::radians(40.0f), kWorldUp);
  ASSERT_LT(glm::dot(a, b), 0.0f);
  ExpectSameRotation(Slerp(a, b, 0.5f), glm::angleAxis(glm::radians(20.0f), kWorldUp));
  ExpectSameRotation(Slerp(a, b, 0.25f), glm::angleAxis(glm::radians(10.0f), kWorldUp));
  ExpectSameRotation(Slerp(a, b, 2.0f), b);
  ExpectSameRotation(Slerp(a, b, -1.0f), a);
}
