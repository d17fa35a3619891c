/*
 * Cars come from the pools under "Cars", and each one handed out remembers its pool and starts
 * stopped. CarController takes its start car this way, while a gate message makes the handler
 * place a row of cars, set them running and post them together as CarsSpawned. CarController
 * listens for that post and adds them to the peloton, so they are placed and moving before the
 * steering drives them.
 */
#include "race/CarSpawnController.h"

#include "helpers/IEnumerableTools.h"
#include "helpers/SceneObjectPool.h"
#include "helpers/SceneTools.h"
#include "messaging/MultiplyTrigger.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/CarController.h"

std::vector<SceneObjectPool*> FindCarPools() {
  platform::GameObject* cars = platform::Engine::Get().scenes().FindObject("Cars");
  if (!cars) return {};
  return cars->GetComponentsInChildren<SceneObjectPool>();
}

void ReserveCarsInPools(int carsPerPool) {
  // FindCarPools answers a missing "Cars" with an empty list, so without this check nothing would
  // be reserved and no error raised.
  if (!platform::Engine::Get().scenes().FindObject("Cars"))
    throw std::runtime_error("missing scene object \"Cars\"");
  const std::vector<SceneObjectPool*> pools = FindCarPools();
  for (SceneObjectPool* pool : pools) pool->Reserve(carsPerPool);
  // The physics world gets room for every one of them racing at once, the steering for
  // every one of them wrecked.
  const size_t cars = pools.size() * static_cast<size_t>(carsPerPool);
  platform::PhysicsWorld::Of(platform::Engine::Get()).Reserve(cars);
  if (auto* steering = SceneTools::FindWithComponent<CarController>("CarController"))
    steering->ReserveWrecks(cars);
}

// Can run twice, when a car is asked for before OnStart; clearing first keeps a pool from being
// listed twice.
void CarSpawnController::FindPools() {
  pools.clear();
  for (SceneObjectPool* pool : FindCarPools()) pools.emplace_back(pool);
}

void CarSpawnController::OnStart() {
  FindPools();
  mediator->Subscribe<GameMessages::MultiplyTriggerActivated>(
      {this, &CarSpawnController::OnMultiplyTriggerActivated});
}

Car& CarSpawnController::InstantiateRandomCar() {
  // The steering may ask for its start car before this component's own start-up.
  if (pools.empty()) FindPools();
  if (pools.empty()) throw std::runtime_error("no car pool under \"Cars\"");
  platform::Ref<SceneObjectPool> pool = Tolvane::Helpers::IEnumerableTools::GetRandomElement(pools);
  if (!pool) throw std::runtime_error("a car pool under \"Cars\" was destroyed");
  platform::GameObject& go = pool->Pop();
  Car* car = go.GetComponent<Car>();
  if (!car) throw std::runtime_error("car pool object \"" + go.name() + "\" has no Car");
  car->sourcePool = pool;
  car->running = false;
  return *car;
}

void CarSpawnController::OnMultiplyTriggerActivated(
    const GameMessages::MultiplyTriggerActivated& m) {
  // A car made by a gate carries that gate as its sourceTrigger, so the same gate does not
  // multiply it again.
  Car* source = m.sourceCar.get();
  if (!source || source->Destroyed() || !source->FacingUp() || source->sourceTrigger == m.trigger)
    return;
  const int k = m.trigger ? m.trigger->multiplier : 0;

  GameMessages::CarsSpawned spawned;
  // The list's storage is kept from one gate to the next (a post made while this one is
  // delivered finds none and makes its own).
  spawned.cars.swap(spawnedCars_);
  spawned.cars.clear();
  spawned.sourceCar = source;
  const platform::Transform& s = source->transform();
  // With k = 4, x runs -1, 0, 1 and the cars stand 1.5 apart, centred behind the source; with k =
  // 3, x is -1, 0, so the row leans to one side. With k below 2 no car is made and an empty list
  // is posted.
  for (int i = 0; i <= k - 2; ++i) {
    Car& car = InstantiateRandomCar();
    const int x = i - (k - 1) / 2;
    car.transform().SetPosition(s.position() + 2.2f * glm::vec3(0, 1, 0) - 2.5f * s.forward() +
                                1.5f * static_cast<float>(x) * s.right());
    car.transform().SetRotation(s.rotation());
    car.body().SetVelocity(source->body().velocity());
    car.AnimateAppearance();
    car.running = true;
    car.sourceTrigger = m.trigger;
    spawned.cars.emplace_back(car);
  }
  mediator->Post(spawned);
  spawned.cars.clear();
  spawnedCars_.swap(spawned.cars);
}
