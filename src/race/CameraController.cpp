/*
 * Moves the main camera once per physics step, either swaying at a fixed display spot or following
 * the cars. Follow blends the cars' positions, headings and velocities into one target, derives a
 * wished pose from it and closes part of the gap each step. `lerpMultiplier`, driven by the tween
 * from OnStart, scales how large that part is.
 */
#include "race/CameraController.h"

#include <cmath>

#include "helpers/Maths.h"
#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace {

platform::Transform& MainCamera() {
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) throw std::runtime_error("missing main camera");
  return camera->transform();
}

}  // namespace

void CameraController::OnStart() {
  carController = SceneTools::FindWithComponent<CarController>("CarController");
  platform::Tweens::To([this] { return lerpMultiplier; }, [this](float v) { lerpMultiplier = v; },
                       1.0f, 3.3f)
      ->SetEase(platform::Ease::InOutQuad)
      .SetTarget(*this);
}

void CameraController::OnPhysicsStep() {
  if (displayMode) {
    UpdateDisplayMode();
  } else {
    Follow();
  }
}

void CameraController::UpdateDisplayMode() {
  platform::Transform& cam = MainCamera();
  const float t = platform::Engine::Get().time().timeSinceLevelLoad;
  // The cosines sway height and depth by at most 0.05 around the fixed spot, so y stays between
  // 0.82 and 0.92.
  cam.SetPosition(glm::vec3(-4.94f, 0.87f, -1.93f) +
                  glm::vec3(0, 0.05f * std::cos(t), 0.05f * std::cos(t + 156)));
  cam.SetEulerAngles({0, 71.24f, 0});
}

void CameraController::Follow() {
  if (!carController) throw std::runtime_error("missing scene object \"CarController\"");
  glm::vec3 sumPos(0), sumForward(0), sumVelocity(0);
  float sumWeight = 0;
  int n = 0;
  for (const auto& ref : carController->Cars()) {
    Car* car = ref.get();
    if (!car || car->Destroyed()) continue;
    // The weight falls from 1 at pelotonPosition 0 to 0.25 at 1, and applies to positions only;
    // headings and velocities are plain means over n.
    const float w = Maths::Map(0, 1, 1, 0.25f, car->pelotonPosition);
    sumPos += w * car->transform().position();
    sumWeight += w;
    sumForward += car->transform().forward();
    sumVelocity += car->body().velocity();
    ++n;
  }
  // Also keeps the divisions by `n` and `sumWeight` below from dividing by zero.
  if (n == 0) return;  // nobody left to follow: the camera keeps its pose

  const glm::vec3 F = sumForward / static_cast<float>(n);
  const glm::vec3 side = platform::SafeNormalize(glm::cross(F, platform::kWorldUp));
  const glm::vec3 target = sumPos / sumWeight + 0.4f * sumVelocity / static_cast<float>(n);
  const float zoom = Maths::Map(0, 20, 1.8f, 3.6f, carController->PelotonLength());
  const glm::vec3 A = target + zoom * (10.0f * platform::kWorldUp - 10.0f * platform::kWorldRight);
  const glm::vec3 B = target - 17.0f * F + 12.0f * platform::kWorldUp - 5.0f * side;
  // Nine tenths of the fixed world offset A and one tenth of the chase position B, which turns
  // with the cars.
  camPos = A + (B - A) * 0.1f;

  platform::Transform& cam = MainCamera();
  const glm::vec3 p = cam.position();
  // Looking at a target that sits exactly on the camera gives no direction: keep the last one.
  if (glm::length(target - p) > 1e-6f)
    lookRotation = platform::LookRotation(target - p, platform::kWorldUp);
  // With lerpMultiplier at 1, each step covers 5% of the remaining distance: 10 units away moves
  // 0.5. The clamp prevents overshooting.
  cam.SetPosition(p + (camPos - p) * platform::Clamp01(lerpMultiplier * 0.05f));
  cam.SetRotation(
      platform::Slerp(cam.rotation(), lookRotation, platform::Clamp01(lerpMultiplier * 0.1f)));
}
