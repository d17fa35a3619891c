/*
 * Rotation, angle, vector and box helpers that keep no state between calls. EulerToQuat fixes the
 * order Ry * Rx * Rz, and QuatToEuler and YawDegrees read matrix elements and axes that hold for
 * that order alone, so the three must change together. Both readers pass their angles through
 * Wrap360.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace platform {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = degrees * kDeg2Rad;
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360; this brings it back to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // This element is -sin(x), so near 1 or -1 the pitch is vertical and the other two angles merge.
  const float r12 = m[2][1];
  float x, y, z;
  if (std::abs(r12) < 0.9999995f) {
    x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Only the combined turn about y survives here, so y takes it all: angles (90, 50, 20) come
    // back as (90, 30, 0).
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float YawDegrees(const glm::quat& rotation) {
  const glm::quat q = glm::normalize(rotation);
  // The third and first columns of the rotation matrix: the forward and right axes.
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  if (std::abs(forward.y) < 0.9999995f) return Wrap360(std::atan2(forward.x, forward.z) * kRad2Deg);
  const glm::vec3 right = q * glm::vec3(1, 0, 0);
  return Wrap360(std::atan2(-right.z, right.x) * kRad2Deg);
}

float Repeat(float t, float length) {
  // floor rounds down, so negative t wraps upward: t = -30 with length 360 gives -30 + 360 = 330.
  // length must be positive.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float a, float b) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  float d = Repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 z = SafeNormalize(forward);
  if (z == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
  glm::vec3 x = glm::cross(up, z);
  if (glm::length(x) <= 1e-6f) {
    // Forward is parallel to up: pick any right axis perpendicular to forward.
    x = glm::cross(std::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    x = glm::cross(z, glm::cross(x, z));
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  // b and -b are the same rotation; the sign with a non-negative dot product gives the shorter
  // arc.
  return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, Clamp01(t)));
}

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}
float Sign(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : glm::vec3(0);
}

glm::vec2 SafeNormalize(const glm::vec2& v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : glm::vec2(0);
}

void Bounds::SetMinMax(const glm::vec3& lo, const glm::vec3& hi) {
  extents = (hi - lo) * 0.5f;
  center = lo + extents;
}

void Bounds::Encapsulate(const glm::vec3& point) {
  SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners suffice, because each axis grows independently.
  Encapsulate(other.min());
  Encapsulate(other.max());
}

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

}  // namespace platform
