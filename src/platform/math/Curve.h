#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// One key of a value curve: the value at `time` and the slopes (value per unit of time) with
// which the curve arrives at and leaves the key. An infinite tangent holds the earlier key's
// value up to the next key, so designers can author steps.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve from float to float (input shaping, size over a particle's life, ...). Between two
// keys it is the cubic Hermite spline given by their values and tangents; before the first
// key and after the last it holds their values. No keys evaluate to 0, one key to its value.
class Curve {
 public:
  Curve() = default;
  // The keys are sorted by time; keys of equal time keep their given order.
  explicit Curve(std::vector<CurveKey> keys);

  // A straight line through (t0, v0) and (t1, v1); one key when the times are equal.
  static Curve Linear(float t0, float v0, float t1, float v1);
  // `value` everywhere.
  static Curve Constant(float value);
  // `value` over t0 .. t1 (two flat keys, as designers expect to find when they edit it).
  static Curve Constant(float t0, float t1, float value);
  // From (t0, v0) to (t1, v1) with flat tangents at both ends: an S shape.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;

  const std::vector<CurveKey>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  // Inserts in time order, after any key of the same time; returns the key's index.
  size_t AddKey(const CurveKey& key);

  friend bool operator==(const Curve& a, const Curve& b);

 private:
  std::vector<CurveKey> keys_;
};

bool operator==(const CurveKey& a, const CurveKey& b);

}  // namespace platform
