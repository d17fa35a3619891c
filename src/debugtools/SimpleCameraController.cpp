/*
 * At start and on each frame the camera is looked up again and its transform is driven toward a
 * position and a look point worked out fresh from the target. The progress of the move lives in
 * the transform itself, while the look point is carried between frames in curLookPoint.
 */
#include "debugtools/SimpleCameraController.h"

#include <stdexcept>

#include "platform/math/MathUtil.h"

namespace Tolvane {
namespace {

// Looking at a point that sits exactly on the camera gives no direction: the camera keeps
// the rotation it has.
void LookAt(platform::Transform& t, const glm::vec3& point) {
  const glm::vec3 direction = point - t.position();
  if (glm::length(direction) > 1e-6f)
    t.SetRotation(platform::LookRotation(direction, platform::kWorldUp));
}

}  // namespace

glm::vec3 SimpleCameraController::WantedPosition() const {
  const platform::GameObject* followed = target.get();
  return followed ? followed->transform().position() + offset : glm::vec3(0.0f);
}

glm::vec3 SimpleCameraController::WantedLookPoint() const {
  const platform::GameObject* followed = target.get();
  return followed ? followed->transform().position() + lookAtOffset : platform::kWorldForward;
}

platform::Camera& SimpleCameraController::CameraToMove() const {
  if (platform::Camera* own = camera.get()) return *own;
  if (platform::Camera* main = platform::Camera::Main()) return *main;
  throw std::runtime_error("missing camera: \"" + gameObject().name() +
                           "\" has none set and the scene has no main camera");
}

void SimpleCameraController::OnStart() {
  if (!setInstantAtStart) return;
  platform::Transform& t = CameraToMove().transform();
  const glm::vec3 lookPoint = WantedLookPoint();
  // Moved before turning, because LookAt takes its direction from the position the transform has
  // now.
  t.SetPosition(WantedPosition());
  LookAt(t, lookPoint);
  // Seeds the eased look point, so the first frame does not swing in from the default one.
  curLookPoint = lookPoint;
}

void SimpleCameraController::OnFrame() {
  platform::Transform& t = CameraToMove().transform();
  const glm::vec3 position = t.position();
  // At 0.1, a gap of 10 units shrinks to 9, then to 8.1.
  t.SetPosition(position + (WantedPosition() - position) * platform::Clamp01(lerpAmount));
  const glm::vec3 lookPoint = WantedLookPoint();
  if (lerpLookPoint) {
    curLookPoint += (lookPoint - curLookPoint) * platform::Clamp01(lerpLookPointAmount);
  } else {
    curLookPoint = lookPoint;
  }
  LookAt(t, curLookPoint);
}

}  // namespace Tolvane
