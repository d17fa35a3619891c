#pragma once

#include <string>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"

class CameraController;

// Jolts the race camera when a gate adds cars, harder the more it added. A peloton goes
// through a gate over several frames, one CarsSpawned per car, so the cars are gathered
// for `gatherSeconds` from the first and the jolt is `metresPerCar` times the square root of
// their number, at most `maxMetres`.
class CameraKick : public Tolvane::MediatorKinetra {
 public:
  std::string cameraObject = "CameraController";
  float gatherSeconds = 0.1f;
  float metresPerCar = 0.35f;
  float maxMetres = 2.5f;

  // The jolt for `cars` new cars.
  float MetresFor(int cars) const;

  void OnStart() override;
  void OnFrame() override;

 private:
  void OnCarsSpawned(const GameMessages::CarsSpawned& message);

  platform::Ref<CameraController> camera_;
  int gathered_ = 0;
  float gatheringFor_ = 0;
};
