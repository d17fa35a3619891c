/*
 * Checks the scalar PID controller and its three-component counterpart. An update adds the error
 * to the integral, takes the derivative from the previous error and keeps the result, so the
 * outcome depends on the order of calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "helpers/PID.h"
#include "helpers/VectorPID.h"

using Tolvane::Helpers::PID;
using Tolvane::Helpers::VectorPID;

TEST(PID, FirstStepCountsThePreviousErrorAsZero) {
  PID pid(5.3f, 0, 0.01f);
  EXPECT_FLOAT_EQ(pid.LastResult(), 0);
  // The terms are 5.3 * 2 = 10.6 and 0.01 * (2 - 0) / 0.02 = 1, which make 11.6.
  EXPECT_FLOAT_EQ(pid.Update(2, 0.02f), 11.6f);
  EXPECT_FLOAT_EQ(pid.Update(2, 0.02f), 10.6f) << "same error again: no derivative";
  EXPECT_FLOAT_EQ(pid.LastResult(), 10.6f);
}

TEST(PID, IntegralIncludesThisStepAndGrowsWithoutGain) {
  PID pid(0, 0, 0);
  for (int step = 1; step <= 5; ++step) {
    pid.Update(3, 0.02f);
    EXPECT_FLOAT_EQ(pid.integral(), 3 * 0.02f * step);
  }
  // The gain now applies to everything accumulated so far, this step included.
  pid.SetFactors(0, 2, 0);
  EXPECT_FLOAT_EQ(pid.Update(3, 0.02f), 2 * 3 * 0.02f * 6);
  EXPECT_FLOAT_EQ(pid.lastError(), 3);
}

TEST(PID, SetFactorsKeepsTheDerivativeState) {
  PID pid(1, 0, 0);
  pid.Update(2, 0.5f);
  // Changing the gains keeps the previous error of 2, so the derivative is 1 / 0.5 = 2 and not 3 /
  // 0.5 = 6.
  pid.SetFactors(0, 0, 1);
  EXPECT_FLOAT_EQ(pid.Update(3, 0.5f), (3 - 2) / 0.5f);
}

TEST(PID, RejectsAStepThatIsNotPositive) {
  PID pid(1, 1, 1);
  EXPECT_THROW(pid.Update(1, 0), std::invalid_argument);
  EXPECT_THROW(pid.Update(1, -0.02f), std::invalid_argument);
  EXPECT_FLOAT_EQ(pid.integral(), 0) << "a rejected step changes nothing";
}

TEST(VectorPID, EachComponentBehavesLikeAScalarController) {
  VectorPID vpid(5.3f, 0.7f, 0.01f);
  PID x(5.3f, 0.7f, 0.01f), y(5.3f, 0.7f, 0.01f), z(5.3f, 0.7f, 0.01f);
  // The components mix sign changes, repeated errors and a zero start, so state leaking from one
  // axis into another would show.
  const glm::vec3 errors[] = {{2, -1, 0}, {2, 0.5f, 4}, {-3, 0.5f, 1}};
  for (const glm::vec3& e : errors) {
    const glm::vec3 r = vpid.Update(e, 0.02f);
    EXPECT_FLOAT_EQ(r.x, x.Update(e.x, 0.02f));
    EXPECT_FLOAT_EQ(r.y, y.Update(e.y, 0.02f));
    EXPECT_FLOAT_EQ(r.z, z.Update(e.z, 0.02f));
    EXPECT_EQ(vpid.LastResult(), r);
  }
  EXPECT_THROW(vpid.Update(glm::vec3(1), 0), std::invalid_argument);
}
