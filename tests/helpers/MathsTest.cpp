/*
 * Checks the numeric helpers against values worked out by hand: a linear map with and without
 * clamping, a parabola with its derivative, and a damped spring step that updates value and
 * velocity in place.
 */
#include <gtest/gtest.h>

#include "helpers/Maths.h"

TEST(Maths, MapClampsToTheNearerEnd) {
  struct Case {
    float a, b, Ma, Mb, t, clamped, unclamped;
  };
  // Rows map the range a to b onto Ma to Mb. In the fifth, t = 3 gives 1 - 0.75 * 3 = -1.25
  // unclamped, and clamping stops at Mb = 0.25.
  const Case cases[] = {
      // A falling map.
      {0, 1, 1, 0.25f, -1, 1, 1.75f},
      {0, 1, 1, 0.25f, 0, 1, 1},
      {0, 1, 1, 0.25f, 0.5f, 0.625f, 0.625f},
      {0, 1, 1, 0.25f, 1, 0.25f, 0.25f},
      {0, 1, 1, 0.25f, 3, 0.25f, -1.25f},
      {0, 0.01f, 0, 30, 0.02f, 30, 60},
      // a above b: the range runs backwards.
      {10, 0, 0, 1, 2.5f, 0.75f, 0.75f},
      // a == b: a step at a.
      {2, 2, 5, 9, 2, 9, 9},
      {2, 2, 5, 9, 3, 9, 9},
      {2, 2, 5, 9, 1.99f, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Map(" << c.a << ", " << c.b << ", " << c.Ma << ", " << c.Mb
                                    << ", " << c.t << ")");
    EXPECT_FLOAT_EQ(Maths::Map(c.a, c.b, c.Ma, c.Mb, c.t), c.clamped);
    EXPECT_FLOAT_EQ(Maths::MapUnclamped(c.a, c.b, c.Ma, c.Mb, c.t), c.unclamped);
  }
}

TEST(Maths, ParabolaPeaksAtTheMiddle) {
  EXPECT_FLOAT_EQ(Maths::LinearToParabolic(0.5f, 3), 3);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolic(0, 3), 0);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolic(1, 3), 0);
  // The curve is 4 * height * t * (1 - t), here 4 * 4 * 0.25 * 0.75 = 3. Its slope is 4 * height *
  // (1 - 2t), hence 12 and -12 at the ends for height 3.
  EXPECT_FLOAT_EQ(Maths::LinearToParabolic(0.25f, 4), 3);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolicDerivative(0.5f, 3), 0);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolicDerivative(0, 3), 12);
  EXPECT_FLOAT_EQ(Maths::LinearToParabolicDerivative(1, 3), -12);
}

TEST(Maths, NumericSpringAtRestStaysPut) {
  float value = 4, velocity = 0;
  Maths::NumericSpring(value, velocity, 4, 0.7f, 12, 0.02f);
  EXPECT_FLOAT_EQ(value, 4);
  EXPECT_FLOAT_EQ(velocity, 0);
}

TEST(Maths, NumericSpringStepUsesTheOldValueForTheVelocity) {
  // f = 3, h*w^2 = 1, h^2*w^2 = 1, 1/det = 1/4.
  float value = 0, velocity = 0;
  Maths::NumericSpring(value, velocity, 1, 1, 1, 1);
  EXPECT_FLOAT_EQ(value, 0.25f);
  // The velocity is 1 * (1 - 0) / 4 = 0.25. Using the new value of 0.25 instead would give 0.1875.
  EXPECT_FLOAT_EQ(velocity, 0.25f);
}

TEST(Maths, NumericSpringSettlesEvenWithALongStep) {
  float value = 0, velocity = 0;
  // Step times frequency is 10 here, far beyond what a simple explicit step could follow without
  // diverging.
  for (int i = 0; i < 200; ++i) Maths::NumericSpring(value, velocity, 10, 1, 20, 0.5f);
  EXPECT_NEAR(value, 10, 1e-3);
  EXPECT_NEAR(velocity, 0, 1e-3);
}
