#include "platform/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Curve;
using platform::CurveKey;

TEST(CurveTest, EmptyIsZeroAndOneKeyIsItsValueEverywhere) {
  EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
  const Curve one({{2, 7, 3, -3}});
  for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
  EXPECT_EQ(Curve::Constant(4).Evaluate(-3), 4.0f);
  EXPECT_EQ(Curve::Constant(0, 1, 4).Evaluate(0.3f), 4.0f);
}

TEST(CurveTest, LinearHitsEndpointsIsStraightBetweenAndClampsOutside) {
  const Curve c = Curve::Linear(1, 2, 3, 6);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 6);
  // The tangents equal the slope, so the Hermite segment is the straight line.
  EXPECT_FLOAT_EQ(c.Evaluate(2), 4);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3);
  EXPECT_FLOAT_EQ(c.Evaluate(2.75f), 5.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(-50), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(3.01f), 6);
  EXPECT_FLOAT_EQ(c.Evaluate(1e6f), 6);
}

TEST(CurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric) {
  const Curve c = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  // 3s^2 - 2s^3 at s = 0.1: well below the straight line near a flat end.
  EXPECT_NEAR(c.Evaluate(0.1f), 0.028f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(0.9f), 1 - 0.028f, 1e-6f);
}

TEST(CurveTest, SegmentUsesOutTangentOfItsStartAndInTangentOfItsEnd) {
  // The tangents 100 face away from the segment and must be ignored.
  const Curve c({{0, 0, 100, 2}, {1, 0, 0, 100}});
  // h10(0.5) x span x 2 = 0.125 x 2.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.25f, 1e-6f);
  const Curve back({{0, 0, 0, 0}, {1, 0, 2, 0}});
  // h11(0.5) x span x 2 = -0.125 x 2.
  EXPECT_NEAR(back.Evaluate(0.5f), -0.25f, 1e-6f);
}

TEST(CurveTest, KeysAreSortedAndEachSegmentIsItsOwn) {
  // Given out of order; a piecewise straight line through (0,0), (1,2), (3,0).
  Curve c({{3, 0, -1, -1}, {0, 0, 2, 2}, {1, 2, 2, -1}});
  ASSERT_EQ(c.length(), 3u);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.keys()[2].time, 3);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
  EXPECT_EQ(c.AddKey({2, 5, 0, 0}), 2u);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 5);
}

TEST(CurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  const Curve c({{0, 1, 0, inf}, {1, 3, inf, 0}});
  EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(c.Evaluate(1), 3.0f);
}
