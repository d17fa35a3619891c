#pragma once

#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Component-wise vector edits and nearest-point queries. Every operation returns a new vector.
struct VectorTools {
  VectorTools() = delete;

  static glm::vec3 SetX(const glm::vec3& v, float value);
  static glm::vec3 SetY(const glm::vec3& v, float value);
  static glm::vec3 SetZ(const glm::vec3& v, float value);
  static glm::vec2 SetX(const glm::vec2& v, float value);
  static glm::vec2 SetY(const glm::vec2& v, float value);

  static glm::vec3 SetXY(const glm::vec3& v, float x, float y);
  static glm::vec3 SetXZ(const glm::vec3& v, float x, float z);
  static glm::vec3 SetYZ(const glm::vec3& v, float y, float z);
  static glm::vec2 SetXY(const glm::vec2& v, float x, float y);

  static glm::vec2 xy(const glm::vec3& v);
  static glm::vec2 xz(const glm::vec3& v);
  static glm::vec2 yz(const glm::vec3& v);

  // Below a gives a, otherwise above b gives b.
  static glm::vec3 ClampX(const glm::vec3& v, float a, float b);
  static glm::vec3 ClampY(const glm::vec3& v, float a, float b);
  static glm::vec3 ClampZ(const glm::vec3& v, float a, float b);

  // t is clamped to 0 .. 1.
  static glm::vec3 LerpTo(const glm::vec3& v, const glm::vec3& other, float t);
  static glm::vec2 LerpTo(const glm::vec2& v, const glm::vec2& other, float t);

  // Projection of point on the line through the origin along axisDirection; a direction of
  // (near) zero length gives the zero vector.
  static glm::vec3 NearestPointOnAxis(const glm::vec3& axisDirection, const glm::vec3& point,
                                      bool isNormalized = false);
  // Projection of point on the line through pointOnLine; a zero direction gives pointOnLine.
  static glm::vec3 NearestPointOnLine(const glm::vec3& lineDirection, const glm::vec3& point,
                                      const glm::vec3& pointOnLine, bool isNormalized = false);

  // The nearest of otherPositions (the earlier one on a tie); the zero vector when empty.
  static glm::vec3 GetClosestPoint(const glm::vec3& position,
                                   std::span<const glm::vec3> otherPositions);
};
