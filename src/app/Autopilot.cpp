/*
 * Turns the cars' positions into a held, dragged pointer. Each poll first refreshes the race
 * references, then goes one of three ways: release when the race cannot be steered, press at
 * mid-screen, or drag towards an aim point. The press fixes the anchor that later drags are
 * measured from, so it takes a poll of its own.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/InputController.h"
#include "race/TrackPath.h"

namespace {

// Wraps an angle in radians into -pi .. pi.
float WrapPi(float a) {
  return platform::DeltaAngle(0, a * platform::kRad2Deg) * platform::kDeg2Rad;
}

}  // namespace

void Autopilot::FindRace() {
  // Looked up again only when missing or gone (a scene load), not every frame.
  if (!steering_) steering_ = SceneTools::FindWithComponent<CarController>("CarController");
  if (!input_) input_ = SceneTools::FindWithComponent<InputController>("InputController");
  if (!path_) {
    platform::GameObject* level = platform::Engine::Get().scenes().FindObject("Level");
    platform::Transform* track = level ? level->transform().Find("Track") : nullptr;
    path_ = track ? track->gameObject().GetComponent<TrackPath>() : nullptr;
    if (TrackPath* path = path_.get()) track_ = TrackProgress(*path);
  }
}

void Autopilot::Poll(platform::PointerState& pointer, const platform::Time& time) {
  FindRace();
  CarController* steering = steering_.get();
  InputController* input = input_.get();
  TrackPath* path = path_.get();
  const float width = static_cast<float>(pointer.screenSize.x);

  if (!steering || !input || !path || !input->inputEnabled || steering->Cars().empty()) {
    // The release is raised only if the pointer was held; clearing pressed_ makes the next
    // steerable poll press and anchor afresh.
    if (pointer.held) pointer.releasedThisFrame = true;
    pointer.held = false;
    pressed_ = false;
    return;
  }
  if (!pressed_) {
    pressed_ = true;
    anchorX_ = width * 0.5f;
    pointer.held = true;
    pointer.pressedThisFrame = true;
    pointer.position = {anchorX_, pointer.screenSize.y * 0.3f};
    return;
  }

  // Aim from the leading cars, as a player watches the front of the group.
  glm::vec3 lead(0);
  float leadAlong = -1;
  for (const auto& ref : steering->Cars()) {
    Car* car = ref.get();
    if (!car || car->Destroyed()) continue;
    const float along = track_.DistanceAlong(car->transform().position());
    if (along > leadAlong) {
      leadAlong = along;
      lead = car->transform().position();
    }
  }
  // Still -1 when no live car was measured: the pointer stays as it was.
  if (leadAlong < 0) return;
  const glm::vec3 aim = path->LinePointAt(leadAlong + lookAhead);
  const float wanted = std::atan2(aim.x - lead.x, aim.z - lead.z);
  // Wrapped so the turn takes the short way: wanted 3.1 and heading -3.1 give about -0.08, not
  // 6.2.
  const float error = WrapPi(wanted - steering->carsDirection);
  // Saturates at about 0.43 rad of error; the 0.95 keeps the target inside the control zone.
  const float steer = std::clamp(gain * error, -0.95f, 0.95f);

  const float zone = input->screenFractionIsControlZone * width;
  const float targetX = anchorX_ + steer * zone;
  // At 540 pixels wide and 0.02 s, at most 27 pixels.
  const float maxMove = fingerSpeed * width * time.unscaledDeltaTime;
  pointer.position.x += std::clamp(targetX - pointer.position.x, -maxMove, maxMove);
  pointer.held = true;
}
