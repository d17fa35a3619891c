#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conventions: left-handed world, x right, y up, z forward. A heading about y is measured
// from +z toward +x. Euler angles are in degrees and apply about z, then x, then y.
namespace platform {

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;

inline const glm::vec3 kWorldUp{0, 1, 0};
inline const glm::vec3 kWorldForward{0, 0, 1};
inline const glm::vec3 kWorldRight{1, 0, 0};

// Rotation of the Euler angles (degrees), applied about z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles (degrees, each in 0 .. 360) of a rotation; the inverse of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& rotation);

// The y of QuatToEuler(rotation) (0 .. 360), without working out the other two angles.
float YawDegrees(const glm::quat& rotation);

// Signed shortest difference from angle a to angle b in degrees, in -180 .. 180.
float DeltaAngle(float a, float b);
// t wrapped into 0 .. length.
float Repeat(float t, float length);

// Rotation whose forward (+z) axis is `forward` and whose up axis leans toward `up`.
// A zero forward gives the identity rotation.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);
// Spherical interpolation by t clamped to 0 .. 1, along the shorter arc.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

float Clamp01(float t);
float Sign(float v);                    // -1 for negative values, +1 otherwise
float Lerp(float a, float b, float t);  // t clamped

// Length-0.00001-or-less vectors normalise to zero.
glm::vec3 SafeNormalize(const glm::vec3& v);
glm::vec2 SafeNormalize(const glm::vec2& v);

// Axis-aligned box by centre and half size (extents).
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center, size * 0.5f};
  }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  void SetMinMax(const glm::vec3& lo, const glm::vec3& hi);
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const glm::vec3& point) const;
};

}  // namespace platform
