#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Object.h"

class Car;
class InputController;

// The peloton: the live cars, the shared heading and its history. Each physics step it
// turns the heading by the steering input, hands every car its driving parameters and its
// place in last step's order, runs every car's step, drops the cars that were destroyed or
// deactivated, and orders the cars front to rear along the heading for the next step.
// Every 11th frame, cars behind the camera go back to their pools, and the wrecks there,
// which no live car can reach any more, leave the physics world (they stay drawn).
class CarController : public Tolvane::MediatorKinetra {
 public:
  std::vector<platform::Ref<Car>> cars;
  std::vector<platform::Ref<Car>> carsSortedAlongDir;
  float carsDirection = 0;
  float pelotonLength = 0;
  // Shared by reference with every car: the cars read it, only this component writes it.
  std::shared_ptr<std::vector<float>> carsDirectionHistory = std::make_shared<std::vector<float>>();
  platform::Ref<InputController> inputController;
  float carTargetVelocity = 10;
  float carMaxAngularVelocity = 3.1415927f;
  float antiSlipCoeff = 0.5f;
  int directionHistoryLength = 35;
  int workCounter = 0;

  const std::vector<platform::Ref<Car>>& Cars() const { return cars; }
  float PelotonLength() const { return pelotonLength; }

  void StartGame();
  void StopAllCars();
  void UpdateActiveState();
  // Room for this many wrecks, so that losing cars costs the race no allocation.
  void ReserveWrecks(size_t count) { wrecks_.reserve(count); }
  // Wrecks lying this far behind the camera's plane leave the physics world: a live car
  // there has gone back to its pool, and one just ahead of the plane cannot reach this far.
  static constexpr float kWreckLeavesWorldBehindCamera = 5;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void OnCarsSpawned(const GameMessages::CarsSpawned& message);
  void OrderAlongDirection();

  // A car in the order: how far along the heading it was when the last order was made, and
  // when the walk of `step` reached it.
  struct Placed {
    float along = 0;
    float next = 0;
    uint64_t step = 0;
    platform::Ref<Car> car;
  };
  // Front to rear as of the last step; the walk writes this step's distances into it, and
  // appends the cars that joined since. Reused every step: no allocation.
  std::vector<Placed> order_;
  // The heading history as unit vectors (sin, cos), for the cars' steps.
  std::vector<glm::vec2> headings_;
  std::vector<float> headingsFrom_;  // the history values headings_ were taken from
  uint64_t step_ = 0;
  // Destroyed cars still in the physics world, as the step dropped them from the peloton.
  std::vector<platform::Ref<Car>> wrecks_;
};
