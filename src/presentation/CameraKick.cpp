/*
 * Counts cars from spawn messages and, once the gathering time has passed, turns the total into
 * one camera kick. OnStart subscribes, OnCarsSpawned adds up, OnFrame times and fires.
 */
#include "presentation/CameraKick.h"

#include <algorithm>
#include <cmath>

#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "race/CameraController.h"

// With the default fields 4 cars give 0.35 * 2 = 0.7, and the cap takes over from 52 cars.
float CameraKick::MetresFor(int cars) const {
  return cars > 0 ? std::min(maxMetres, metresPerCar * std::sqrt(static_cast<float>(cars))) : 0;
}

void CameraKick::OnStart() {
  mediator->Subscribe<GameMessages::CarsSpawned>({this, &CameraKick::OnCarsSpawned});
}

void CameraKick::OnCarsSpawned(const GameMessages::CarsSpawned& message) {
  if (message.cars.empty()) return;
  gathered_ += static_cast<int>(message.cars.size());
}

void CameraKick::OnFrame() {
  if (gathered_ == 0) return;
  gatheringFor_ += platform::Engine::Get().time().deltaTime;
  if (gatheringFor_ < gatherSeconds) return;
  if (!camera_) camera_ = SceneTools::FindWithComponent<CameraController>(cameraObject);
  if (CameraController* camera = camera_.get()) camera->Kick(MetresFor(gathered_));
  // Cleared even when no camera was found, so old cars never swell a later jolt.
  gathered_ = 0;
  gatheringFor_ = 0;
}
