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
#include "race/TrackPath.h"

namespace {

platform::Transform& MainCamera() {
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) throw std::runtime_error("missing main camera");
  return camera->transform();
}

constexpr float kStartHeading = 1.5707964f;  // world +x

glm::vec3 FlatDirection(float angle) {
  return {std::sin(angle), 0, std::cos(angle)};
}

// The angle of `to` less `from`, in -pi .. pi.
float AngleBetween(float from, float to) {
  return platform::DeltaAngle(from * platform::kRad2Deg, to * platform::kRad2Deg) *
         platform::kDeg2Rad;
}

}  // namespace

void CameraController::Kick(float metres) {
  // A jolt runs to its end: one started over it would jump the camera back.
  if (metres <= 0 || kickAge_ < kickDuration) return;
  kickMetres_ = metres;
  kickAge_ = 0;
}

glm::vec3 CameraController::heading() const {
  return FlatDirection(headingSet_ ? headingAngle_ : kStartHeading);
}

glm::vec3 CameraController::KickOffset(const platform::Transform& cam) const {
  if (kickAge_ >= kickDuration || kickDuration <= 0) return glm::vec3(0);
  // Out and back in one smooth bump.
  const float bump = std::sin(3.1415927f * kickAge_ / kickDuration);
  return kickMetres_ * bump * platform::SafeNormalize(-cam.forward() + platform::kWorldUp * 0.5f);
}

void CameraController::TurnWithTrack(const glm::vec3& target, float dt) {
  if (!trackSearched_) {
    trackSearched_ = true;
    platform::GameObject* level = platform::Engine::Get().scenes().FindObject("Level");
    platform::Transform* t = level ? level->transform().Find("Track") : nullptr;
    TrackPath* path = t ? t->gameObject().GetComponent<TrackPath>() : nullptr;
    if (path) track_ = TrackProgress(*path);
  }
  if (!turnWithTrack || track_.Empty()) return;
  along_ = along_ < 0 ? track_.DistanceAlong(target)
                      : track_.DistanceAlongNear(target, along_, 2 * lookAhead);
  const glm::vec3 chord = track_.PointAt(along_ + lookAhead) - track_.PointAt(along_);
  if (chord.x * chord.x + chord.z * chord.z < 1e-6f) return;
  const float wanted = std::atan2(chord.x, chord.z);
  if (!headingSet_) {
    // The follow starts behind the start heading, as without a track; the spring turns it
    // from there.
    headingSet_ = true;
    headingAngle_ = kStartHeading;
    headingSpeed_ = 0;
  }
  // A critically damped spring: no overshoot, no swing back.
  const float w = turnResponse;
  const float accel = w * w * AngleBetween(headingAngle_, wanted) - 2 * w * headingSpeed_;
  headingSpeed_ += accel * dt;
  headingAngle_ += headingSpeed_ * dt;
}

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
    const float w = Maths::Map(0, 1, 1, 0.25f, car->pelotonPosition);
    sumPos += w * car->transform().position();
    sumWeight += w;
    sumForward += car->transform().forward();
    sumVelocity += car->body().velocity();
    ++n;
  }
  if (n == 0) return;  // nobody left to follow: the camera keeps its pose

  const glm::vec3 F = sumForward / static_cast<float>(n);
  const glm::vec3 side = platform::SafeNormalize(glm::cross(F, platform::kWorldUp));
  const glm::vec3 target = sumPos / sumWeight + 0.4f * sumVelocity / static_cast<float>(n);
  const float zoom = Maths::Map(0, 20, 1.8f, 3.6f, carController->PelotonLength());
  TurnWithTrack(target, platform::Engine::Get().time().fixedDeltaTime);
  // Behind the heading: world -x until the track turns it.
  const glm::vec3 A = target + zoom * (10.0f * platform::kWorldUp - 10.0f * heading());
  const glm::vec3 B = target - 17.0f * F + 12.0f * platform::kWorldUp - 5.0f * side;
  camPos = A + (B - A) * 0.1f;

  platform::Transform& cam = MainCamera();
  // The jolt drawn at the last step is not where the follow glides from.
  const glm::vec3 p = cam.position() - appliedKick_;
  // Looking at a target that sits exactly on the camera gives no direction: keep the last one.
  if (glm::length(target - p) > 1e-6f)
    lookRotation = platform::LookRotation(target - p, platform::kWorldUp);
  kickAge_ += platform::Engine::Get().time().fixedDeltaTime;
  appliedKick_ = KickOffset(cam);
  cam.SetPosition(p + (camPos - p) * platform::Clamp01(lerpMultiplier * 0.05f) + appliedKick_);
  cam.SetRotation(
      platform::Slerp(cam.rotation(), lookRotation, platform::Clamp01(lerpMultiplier * 0.1f)));
}
