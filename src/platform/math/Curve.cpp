/*
 * Evaluates a curve through keys as cubic Hermite segments, holding the end values outside the
 * keyed range. The constructor sorts the keys and AddKey inserts in place, because the binary
 * searches depend on ascending time.
 */
#include "platform/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope, so the result is a single key with the end
  // value.
  if (t0 == t1) return Curve({{t0, v1, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) {
  return Curve({{0, value, 0, 0}});
}

Curve Curve::Constant(float t0, float t1, float value) {
  return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Curve({{t0, v1, 0, 0}});
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

size_t Curve::AddKey(const CurveKey& key) {
  // A key whose time is already present goes after its equals, matching the stable sort. The
  // returned index shifts if a later insertion lands at or before it.
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const CurveKey& k) { return t < k.time; });
  const size_t index = static_cast<size_t>(at - keys_.begin());
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), key);
  return index;
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (!(t > keys_.front().time)) return keys_.front().value;  // also catches NaN
  if (t >= keys_.back().time) return keys_.back().value;

  // First key strictly after t; the segment is [hi - 1, hi].
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const CurveKey& k) { return x < k.time; });
  // The two early returns leave t strictly inside the range, so hi is neither the first key nor
  // the end. With a.time <= t < b.time the span is positive, even among duplicate times.
  const CurveKey& a = *(hi - 1);
  const CurveKey& b = *hi;
  const float span = b.time - a.time;
  // A non-finite tangent on either side makes the segment a step that holds a's value until b; the
  // polynomial could otherwise yield infinity or NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so span rescales them to s. From (0, 0) to (2, 10) with
  // slopes 5, t = 0.5 gives s = 0.25 and 1.40625 + 1.5625 - 0.46875 = 2.5, on the straight line.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool operator==(const CurveKey& a, const CurveKey& b) {
  // Exact comparison without tolerance; a key holding NaN is unequal even to itself.
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
         a.outTangent == b.outTangent;
}

bool operator==(const Curve& a, const Curve& b) {
  return a.keys_ == b.keys_;
}

}  // namespace platform
