#pragma once

// Range mapping, a parabola helper and a critically-damped-spring step.
struct Maths {
  Maths() = delete;

  // t mapped from a..b onto Ma..Mb and clamped to that range (Mb may be below Ma). With
  // a == b the range is a step at a: Mb from a on, Ma below it.
  static float Map(float a, float b, float Ma, float Mb, float t);
  static float MapUnclamped(float a, float b, float Ma, float Mb, float t);

  // 0 at linear 0 and 1, `height` at linear 0.5.
  static float LinearToParabolic(float linear, float height);
  static float LinearToParabolicDerivative(float linear, float height);

  // One implicit Euler step of a damped spring pulling value toward targetValue; overwrites
  // value and velocity. Stable for any positive dt.
  static void NumericSpring(float& value, float& velocity, float targetValue, float dampingRatio,
                            float angularFrequency, float dt);
};
