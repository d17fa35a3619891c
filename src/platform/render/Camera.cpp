#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

// Cameras whose enable hook has run, kept so that Main() needs no walk over the scene; Main()
// is read every frame by the game.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* camera) {
  auto& cams = EnabledCameras();
  cams.erase(std::remove(cams.begin(), cams.end(), camera), cams.end());
}

glm::vec2 CurrentScreenSize() {
  Engine* engine = Engine::Current();
  if (!engine)
    throw std::logic_error("Camera screen conversion needs a running Engine for the screen size");
  return glm::vec2(engine->screenSize());
}

void CheckScreenSize(const glm::vec2& size) {
  if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("screenSize");
}

}  // namespace

Camera::~Camera() {
  Forget(this);
}

void Camera::OnEnable() {
  Forget(this);
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  Forget(this);
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : EnabledCameras()) {
    if (!c->isMain || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (!best || c->executionOrder() < best->executionOrder() ||
        (c->executionOrder() == best->executionOrder() &&
         c->creationSequence() < best->creationSequence()))
      best = c;
  }
  return best;
}

glm::vec3 Camera::position() const {
  return transform().position();
}
glm::quat Camera::rotation() const {
  return transform().rotation();
}
glm::vec3 Camera::forward() const {
  return transform().forward();
}

glm::mat4 Camera::ViewMatrix() const {
  // The inverse of the camera's rigid placement: rotate back, after moving back.
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation())));
  return glm::translate(inverseRotation, -position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  if (!(aspect > 0)) throw std::invalid_argument("aspect");
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return WorldToScreenPoint(world, CurrentScreenSize());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
  CheckScreenSize(screenSize);
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
  // A point on the camera's own plane has no projection; report it at the centre.
  const float w = clip.w != 0 ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x + 1) * 0.5f * screenSize.x, (ndc.y + 1) * 0.5f * screenSize.y, view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
  return ScreenPointToRay(pixel, CurrentScreenSize());
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize) const {
  CheckScreenSize(screenSize);
  const glm::vec2 ndc = pixel / screenSize * 2.0f - 1.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float aspect = screenSize.x / screenSize.y;
  // The pixel's point on the plane one unit in front of the camera, in view space.
  const glm::vec3 onUnitPlane(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1);
  const glm::quat rot = glm::normalize(rotation());
  Ray ray;
  ray.origin = position() + rot * (onUnitPlane * nearClipPlane);
  ray.direction = rot * glm::normalize(onUnitPlane);
  return ray;
}

std::optional<glm::vec3> Camera::ScreenToWorldPoint(const glm::vec2& pixel, float planeZ) const {
  return ScreenToWorldPoint(pixel, CurrentScreenSize(), planeZ);
}

std::optional<glm::vec3> Camera::ScreenToWorldPoint(const glm::vec2& pixel,
                                                    const glm::vec2& screenSize,
                                                    float planeZ) const {
  const Ray ray = ScreenPointToRay(pixel, screenSize);
  // A ray this close to the plane's direction meets it too far away to mean anything.
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  const float distance = (planeZ - ray.origin.z) / ray.direction.z;
  if (distance < 0) return std::nullopt;
  glm::vec3 point = ray.GetPoint(distance);
  point.z = planeZ;  // exactly on the plane, whatever the rounding
  return point;
}

}  // namespace platform
