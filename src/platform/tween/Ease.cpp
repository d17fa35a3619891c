/*
 * Maps a progress to an eased progress with no state between calls. Evaluate clamps t first, then
 * a single switch picks the curve: the simple ones are computed in place, while bounce and elastic
 * go through helpers. Elastic curves take amplitude and period and back curves take overshoot,
 * with NaN standing for an unset amplitude or overshoot.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;

// Four parabolas of equal steepness, each shifted to its own lowest point and raised so that
// neighbours meet at 1. At t = 2 / d the second piece gives n * (0.5 / d)² + 0.75 = 0.25 + 0.75 =
// 1, so changing one constant alone breaks a joint.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}

// An amplitude below 1 could not reach the end value, so the curve takes 1 instead; the
// phase shift s makes the oscillation pass through the end value at the right moment.
void ElasticShape(float amplitude, float period, float& a, float& s) {
  // NaN has to be replaced before the comparison below, which it would fail, sending NaN into
  // asin.
  a = std::isnan(amplitude) ? 1.0f : amplitude;
  if (a < 1) {
    a = 1;
    s = period / 4;
  } else {
    // Here a is at least 1, which keeps 1 / a inside the domain of asin. For a = 1 this gives
    // period / 4, the same as the branch above.
    s = period / (2 * kPi) * std::asin(1 / a);
  }
}

float InElastic(float t, float amplitude, float period) {
  // The formula only comes close to 0 at the start: with default parameters it gives about -0.0005
  // there, so both ends are returned exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (period == 0) period = 0.3f;
  float a, s;
  ElasticShape(amplitude, period, a, s);
  t -= 1;
  return -(a * std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (period == 0) period = 0.3f;
  float a, s;
  ElasticShape(amplitude, period, a, s);
  // At t = 0 the sine term is a * -(1 / a) = -1, so the curve starts at 0 and then swings around 1
  // with shrinking amplitude.
  return a * std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

float InOutElastic(float t, float amplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (period == 0) period = 0.3f * 1.5f;
  float a, s;
  ElasticShape(amplitude, period, a, s);
  // t now runs from -1 to 1, and both halves below give 0.5 at t = 0.
  t = 2 * t - 1;
  if (t < 0) return -0.5f * (a * std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / period));
  return a * std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / period) * 0.5f + 1;
}

float Overshoot(float parameter) {
  // Only NaN selects the default. An overshoot of 0 is kept, and turns InBack into a plain cubic.
  return std::isnan(parameter) ? kDefaultOvershoot : parameter;
}

}  // namespace

float Evaluate(Ease ease, float t, float amplitudeOrOvershoot, float period) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      // u runs from -1 to 0 over the second half, so this piece starts at 0.5 * -1 + 1 = 0.5,
      // where the first one ends.
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      const float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo:
      // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
      return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
      return 1 - 0.5f * std::exp2(-20 * t + 10);
    case Ease::InCirc:
      // The clamp on t keeps the value under the root from going negative.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      const float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic:
      return InElastic(t, amplitudeOrOvershoot, period);
    case Ease::OutElastic:
      return OutElastic(t, amplitudeOrOvershoot, period);
    case Ease::InOutElastic:
      return InOutElastic(t, amplitudeOrOvershoot, period);
    case Ease::InBack: {
      const float s = Overshoot(amplitudeOrOvershoot);
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      const float s = Overshoot(amplitudeOrOvershoot);
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the dip too. Raising the default overshoot
      // to about 2.59 doubles the unscaled dip, so it still reaches about 0.1 as in InBack.
      const float s = Overshoot(amplitudeOrOvershoot) * 1.525f;
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? InBounce(2 * t) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}

}  // namespace platform
