#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace platform {

// A half line in world space; `direction` is unit length.
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera placed by its object's transform. The view looks along the
// transform's forward axis (+z of the left-handed world), with its up axis up on screen.
// Screen points are in pixels with the origin at the bottom left, as the pointer reports
// them; without an explicit size the engine's current screen size is used.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Candidates for Main(): the scene's main camera is the one the game moves and reads.
  bool isMain = true;

  ~Camera() override;

  // The first camera, in engine order, that is enabled on an active object and has isMain;
  // null when there is none.
  static Camera* Main();

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 forward() const;

  // World to view space: the camera at the origin looking along +z, y up (scale ignored).
  glm::mat4 ViewMatrix() const;
  // View to clip space for OpenGL-style clip coordinates (depth -1 .. 1 from near to far).
  glm::mat4 ProjectionMatrix(float aspect) const;

  // x, y in pixels; z the distance in front of the camera along its forward axis (negative
  // behind it, where x and y come out mirrored and mean nothing on screen).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
  // The ray from the near plane through that pixel (z of the point is ignored).
  Ray ScreenPointToRay(const glm::vec2& pixel) const;
  Ray ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize) const;
  // The world point under that pixel on the plane z = planeZ (the 2D physics plane by
  // default): where the pixel's ray meets it. Nothing when the ray runs along the plane or
  // meets it behind the camera.
  std::optional<glm::vec3> ScreenToWorldPoint(const glm::vec2& pixel, float planeZ = 0) const;
  std::optional<glm::vec3> ScreenToWorldPoint(const glm::vec2& pixel, const glm::vec2& screenSize,
                                              float planeZ = 0) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
