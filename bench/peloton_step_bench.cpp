// The game's whole physics step beside a bare Bullet program that simulates the same
// peloton (same boxes, masses, damping, materials, forces and torques, on the same road,
// with the game world's broadphase and solver settings), both in one process and one run,
// so the ratio between them does not depend on the machine's load of the moment.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BareBulletPeloton.h"
#include "BulletAllocationCounter.h"
#include "SideBySide.h"
#include "StraightRace.h"
#include "app/GameRegistration.h"
#include "helpers/SceneObjectPool.h"
#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"
#include "platform/content/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/CarSpawnController.h"
#include "race/InputController.h"

namespace {

using benchrig::Clock;
using benchrig::Seconds;
using platform::GameObject;

constexpr int kSettleSteps = 150;
// 1,500 steps is 30 s of racing, 300 m: well inside the road.
constexpr int kMeasuredSteps = 1500;

// Each iteration is one game step and one reference step, one after the other, so both
// see the same machine at the same moment.
void BM_PelotonStep(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  RegisterGameComponents();
  const int carCount = static_cast<int>(state.range(0));
  platform::Engine engine;
  benchrig::BuildStraight(engine, carCount);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  benchrig::BareBulletPeloton reference(carCount);
  benchrig::SettleSideBySide(engine, reference, kSettleSteps);  // on the road, at speed

  benchrig::SideBySideTimes times;
  long long allocations = 0, bulletAllocations = 0;
  {
    CountBulletAllocations bulletCount;
    for (auto _ : state) {
      const long long allocsBefore = g_allocations.load();
      const long long bulletBefore = g_bulletAllocations.load();
      const auto t0 = Clock::now();
      engine.StepPhysics();
      const auto t1 = Clock::now();
      allocations += g_allocations.load() - allocsBefore;
      bulletAllocations += g_bulletAllocations.load() - bulletBefore;
      reference.Step();
      const auto t2 = Clock::now();
      times.game += Seconds(t0, t1);
      times.gameBullet += world.lastStepTimes().bullet;
      times.bare += Seconds(t1, t2);
    }
  }
  const double steps = static_cast<double>(state.iterations());
  const auto* steering = engine.scenes().FindObject("CarController")->GetComponent<CarController>();
  double gameSpeed = 0;
  for (const auto& car : steering->Cars())
    if (const Car* live = car.get()) gameSpeed += glm::length(live->body().velocity());
  state.counters["cars"] = static_cast<double>(steering->Cars().size());
  state.counters["game_mean_speed"] = gameSpeed / static_cast<double>(steering->Cars().size());
  state.counters["bare_mean_speed"] = reference.MeanSpeed();
  state.counters["bare_touching_pairs"] = reference.TouchingPairs();
  benchrig::ReportSideBySide(state, times);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletAllocations) / steps;
}
BENCHMARK(BM_PelotonStep)
    ->Name("PelotonStep")
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// The game's step with the machine to itself, as on a phone: beside the reference, each
// evicts the other's bodies from the caches, which makes both dearer the more cars there
// are. How the cost grows from 300 to 3,000 cars is read here.
void BM_PelotonStepAlone(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  RegisterGameComponents();
  const int carCount = static_cast<int>(state.range(0));
  platform::Engine engine;
  benchrig::BuildStraight(engine, carCount);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  for (int i = 0; i < kSettleSteps; ++i) engine.StepPhysics();
  double bullet = 0;
  for (auto _ : state) {
    engine.StepPhysics();
    bullet += world.lastStepTimes().bullet;
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["bullet_step_us"] = bullet / steps * 1e6;
  state.counters["per_car_us"] = benchmark::Counter(
      static_cast<double>(carCount),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PelotonStepAlone)
    ->Name("PelotonStepAlone")
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
