/*
 * Stateless float formulas for range mapping, a parabola and a spring step.
 */
#include "helpers/Maths.h"

#include "platform/math/MathUtil.h"

float Maths::Map(float a, float b, float Ma, float Mb, float t) {
  if (a == b) return t >= a ? Mb : Ma;
  return Ma + (Mb - Ma) * platform::Clamp01((t - a) / (b - a));
}

float Maths::MapUnclamped(float a, float b, float Ma, float Mb, float t) {
  if (a == b) return t >= a ? Mb : Ma;
  // Extrapolates past the ends: a 0, b 10, Ma 100, Mb 200 and t 15 give 250, where Map stops at
  // 200.
  return Ma + (Mb - Ma) * (t - a) / (b - a);
}

float Maths::LinearToParabolic(float linear, float height) {
  return 4 * height * linear - 4 * height * linear * linear;
}

float Maths::LinearToParabolicDerivative(float linear, float height) {
  return 4 * height - 8 * height * linear;
}

void Maths::NumericSpring(float& value, float& velocity, float targetValue, float dampingRatio,
                          float angularFrequency, float dt) {
  const float f = 1 + 2 * dt * dampingRatio * angularFrequency;
  const float oo = angularFrequency * angularFrequency;
  const float hoo = dt * oo;
  const float hhoo = dt * hoo;
  const float detInv = 1 / (f + hhoo);
  // The old pair is copied because both results need it, and value is overwritten before velocity
  // is computed.
  const float x = value;
  const float v = velocity;
  value = (f * x + dt * v + hhoo * targetValue) * detInv;
  velocity = (v + hoo * (targetValue - x)) * detInv;
}
