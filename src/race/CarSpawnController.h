#pragma once

#include <vector>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"

class Car;
class SceneObjectPool;

// Hands out cars from the car-model pools under "Cars": the start car, and multiplier - 1
// new cars in a row behind and above a car that passed a gate.
class CarSpawnController : public Tolvane::MediatorKinetra {
 public:
  std::vector<platform::Ref<SceneObjectPool>> pools;

  // An active car from a random pool, not running.
  Car& InstantiateRandomCar();
  void OnMultiplyTriggerActivated(const GameMessages::MultiplyTriggerActivated& m);

  void OnStart() override;

 private:
  void FindPools();
};
