#pragma once

#include <vector>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"

class Car;
class SceneObjectPool;

// The car pools: the SceneObjectPools on "Cars" and its active descendants (none when there
// is no "Cars").
std::vector<SceneObjectPool*> FindCarPools();
// Has every car pool hold at least `carsPerPool` cars; throws `missing scene object "Cars"`
// when there is no "Cars".
void ReserveCarsInPools(int carsPerPool);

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

  // Storage for the next CarsSpawned list.
  std::vector<platform::Ref<Car>> spawnedCars_;
};
