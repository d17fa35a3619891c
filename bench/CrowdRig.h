#pragma once

// The crowd rig the contact benchmarks share: the straight race of StraightRace.h, where
// the road narrows ahead of the grid to a gap three cars wide, and every fourth car of the
// grid is a wreck from the start. The running cars push the wrecks ahead of them into the
// narrowing, and the whole peloton jams there against the walls, the wrecks and each other.

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "StraightRace.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace benchrig {

// A wall: a box of `size` centred at `center`, turned by `yawDegrees` about the up axis.
struct WallSpec {
  glm::vec3 center;
  glm::vec3 size;
  float yawDegrees;
};

// From the road's edges (z = +-15) at x = 20 the walls close in to a gap of 3 m at x = 50,
// and line a channel of that gap for 300 m.
inline std::vector<WallSpec> NarrowingWalls() {
  const float dx = 30, dz = 13.5f;
  const float yaw = glm::degrees(std::atan2(dz, dx));
  const float length = std::sqrt(dx * dx + dz * dz) + 1;
  return {
      {{35, 1, 8.25f}, {length, 2, 1}, yaw},
      {{35, 1, -8.25f}, {length, 2, 1}, -yaw},
      {{200, 1, 2}, {300, 2, 1}, 0},
      {{200, 1, -2}, {300, 2, 1}, 0},
  };
}

// Car i of the grid is a wreck from the start (never the start car).
inline bool IsWreck(int i) {
  return i % 4 == 3;
}

// The straight rig with the narrowing's walls (safe obstacles: they stop a car, they do not
// destroy it) and the grid's wrecks, destroyed before the first step.
inline void BuildCrowd(platform::Engine& engine, int carCount) {
  BuildStraight(engine, carCount);
  const auto layer = platform::Layers::NameToLayer("SafeObstacle");
  for (const WallSpec& wall : NarrowingWalls()) {
    platform::GameObject& go = engine.CreateObject("Wall");
    go.SetLayer(layer);
    go.transform().SetPosition(wall.center);
    go.transform().SetEulerAngles({0, wall.yawDegrees, 0});
    go.AddComponent<platform::BoxCollider>().size = wall.size;
  }
  auto* steering = engine.scenes().FindObject("CarController")->GetComponent<CarController>();
  // Room for the crowd's bodies, pairs and wrecks, as a level's pools make it while it loads.
  platform::PhysicsWorld::Of(engine).Reserve(static_cast<size_t>(carCount));
  steering->ReserveWrecks(static_cast<size_t>(carCount));
  // The start car is first in the list, the grid's cars follow in their order.
  const auto& cars = steering->Cars();
  for (size_t i = 0; i < cars.size(); ++i)
    if (Car* car = cars[i].get(); car && IsWreck(static_cast<int>(i))) car->DestroyCar();
}

}  // namespace benchrig
