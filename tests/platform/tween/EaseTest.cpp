#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

using platform::Ease;
using platform::Evaluate;

const std::vector<Ease> kAllEases = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,    Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,     Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5);
    // Progress outside 0 .. 1 is clamped, so a late step never runs past the end.
    EXPECT_NEAR(Evaluate(ease, 1.5f), 1, 1e-5);
    EXPECT_NEAR(Evaluate(ease, -0.5f), 0, 1e-5);
  }
}

TEST(Ease, InOutEasesPassHalfwayAtHalfTime) {
  for (Ease ease :
       {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5);
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::InOutSine, 0.25f, 0.14644662f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InCirc, 0.5f, 0.13397461f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
  }
}

TEST(Ease, OutBounceTouchesOneAtEachBounce) {
  // The bounces land at 1/2.75, 2/2.75 and 2.5/2.75 of the time, each time reaching the end.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 2 / 2.75f), 1, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.5f / 2.75f), 1, 1e-5);
  EXPECT_LT(Evaluate(Ease::OutBounce, 1.5f / 2.75f), 1);
}

TEST(Ease, BackOvershootParameter) {
  // The classic default overshoots by about 10 %.
  float peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-3);
  // An explicit overshoot is used as given; 0 makes in-back a plain cubic.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0), 0.125f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 3), 0.25f * (4 * 0.5f - 3), 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, platform::kDefaultOvershoot), 1.0876975f, 1e-6);
}

TEST(Ease, ElasticPeriodAndAmplitude) {
  // With amplitude 1 the curve crosses its end value first at a quarter period.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.075f), 1, 1e-5);  // period 0 means 0.3
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.075f, 1, 0.3f), 1, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.1f, 1, 0.4f), 1, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.3f, 1, 0.4f), 1, 1e-5);
  EXPECT_GT(std::abs(Evaluate(Ease::OutElastic, 0.1f, 1, 0.3f) - 1), 0.1f);
  // Half a period after the crossing the swing peaks: 1 + 2^(-10 t).
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.15f), 1 + std::exp2(-1.5f), 1e-5);
  // Amplitudes below 1 are raised to 1; a larger one scales the swing and shifts the phase.
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.15f, 0.5f), Evaluate(Ease::OutElastic, 0.15f, 1), 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.025f, 2, 0.3f), 1, 1e-5);  // s = p / 12
  EXPECT_NEAR(Evaluate(Ease::InElastic, 0.925f), 0, 1e-5);
}

TEST(Ease, DefaultEaseIsOutQuad) {
  EXPECT_EQ(platform::Tweens::DefaultEase(), Ease::OutQuad);
  EXPECT_EQ(platform::kDefaultEase, Ease::OutQuad);
}

}  // namespace
