#pragma once

// The race rig the step benchmarks share: the race objects with the race camera, without the
// objects controller, and a level that is one straight road along +x, 30 wide, from 1 km
// behind the start (under the last row of 3,000 cars) to 4 km ahead of it.

#include <memory>

#include <glm/glm.hpp>

#include "helpers/SceneObjectPool.h"
#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"
#include "platform/content/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "race/CameraController.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/CarSpawnController.h"
#include "race/InputController.h"

namespace benchrig {

// Where car i of the grid starts: rows of ten, 3 m apart, facing +x.
inline glm::vec3 GridPosition(int i) {
  return {-3.0f * static_cast<float>(i / 10), 0.3f, -9.0f + 2.0f * static_cast<float>(i % 10)};
}

// The rig with the start car and carCount - 1 more on the grid, all running.
inline void BuildStraight(platform::Engine& engine, int carCount) {
  using platform::GameObject;
  engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  GameObject& camera = engine.CreateObject("Main Camera");
  camera.AddComponent<platform::Camera>();
  camera.transform().SetPosition({-2000, 50, 0});  // far behind: no car counts as passed
  camera.transform().SetEulerAngles({0, 90, 0});
  engine.CreateObject("InputController").AddComponent<InputController>();
  engine.CreateObject("CarSpawnController").AddComponent<CarSpawnController>();
  GameObject& cars = engine.CreateObject("Cars");
  auto pool = GameObject::CreateDetached("RedCars");
  auto& p = pool->AddComponent<SceneObjectPool>();
  p.source = platform::LoadAsset<GameObject>("cars/car_red.json");
  p.enableParenting = true;
  engine.Adopt(std::move(pool), &cars.transform());

  GameObject& level = engine.CreateObject("Level");
  auto track = GameObject::CreateDetached("Track");
  track->SetLayer(platform::Layers::NameToLayer("Track"));
  auto& road = track->AddComponent<platform::BoxCollider>();
  road.size = {5000, 0.5f, 30};
  road.center = {1500, -0.25f, 0};
  engine.Adopt(std::move(track), &level.transform());
  engine.CreateObject("CarController").AddComponent<CarController>();
  // The race camera follows the peloton every step, as in a race.
  auto& raceCamera = engine.CreateObject("CameraController").AddComponent<CameraController>();
  engine.RunFrame();  // start-ups: the start car stands on the road

  auto* spawner =
      engine.scenes().FindObject("CarSpawnController")->GetComponent<CarSpawnController>();
  auto* steering = engine.scenes().FindObject("CarController")->GetComponent<CarController>();
  GameMessages::CarsSpawned spawned;
  for (int i = 1; i < carCount; ++i) {
    Car& car = spawner->InstantiateRandomCar();
    car.transform().SetPosition(GridPosition(i));
    car.transform().SetEulerAngles({0, 90, 0});
    spawned.cars.emplace_back(car);
  }
  engine.scenes().FindObject("Mediator")->GetComponent<Tolvane::Mediator>()->Post(spawned);
  steering->StartGame();
  raceCamera.ToRacingMode();
}

}  // namespace benchrig
