// One physics step of a running peloton of 10 to 3,000 cars on a long straight: the game's
// own work (input, heading history, sorting, every car's step, contact dispatch), the
// bridge's work around Bullet (teleports, forces, write-back), and Bullet's own step,
// with the heap allocations of a step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "BulletAllocationCounter.h"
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
#include "platform/render/Camera.h"
#include "race/Car.h"
#include "race/CarController.h"
#include "race/CarSpawnController.h"
#include "race/InputController.h"

namespace {

using platform::GameObject;

void BM_PelotonPhysicsStep(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  RegisterGameComponents();
  const int carCount = static_cast<int>(state.range(0));
  platform::Engine engine;
  benchrig::BuildStraight(engine, carCount);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  for (int i = 0; i < 150; ++i) engine.StepPhysics();  // settle on the road and reach speed

  using Clock = std::chrono::steady_clock;
  double total = 0, bullet = 0, bridge = 0, contacts = 0;
  const long long allocationsBefore = g_allocations.load();
  long long bulletAllocations = 0;
  {
    CountBulletAllocations bulletCount;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      engine.StepPhysics();
      total += std::chrono::duration<double>(Clock::now() - t0).count();
      const auto& times = world.lastStepTimes();
      bullet += times.bullet;
      bridge += times.prepare + times.writeBack;
      contacts += times.contacts;
    }
    bulletAllocations = bulletCount.count();
  }
  const long long allocations = g_allocations.load() - allocationsBefore;
  const double steps = static_cast<double>(state.iterations());
  const double game = total - bullet - bridge;  // hooks, plus the contact dispatch
  const auto* steering = engine.scenes().FindObject("CarController")->GetComponent<CarController>();
  state.counters["cars"] = static_cast<double>(steering->Cars().size());
  state.counters["game_us"] = game / steps * 1e6;
  state.counters["contacts_us"] = contacts / steps * 1e6;
  state.counters["bridge_us"] = bridge / steps * 1e6;
  state.counters["bullet_us"] = bullet / steps * 1e6;
  state.counters["bullet_us_per_car"] = bullet / steps * 1e6 / carCount;
  state.counters["game_per_bullet_pct"] = 100.0 * game / bullet;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletAllocations) / steps;
}
// 1,500 steps is 30 s of racing, 300 m: well inside the road.
BENCHMARK(BM_PelotonPhysicsStep)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
