// The game's physics step in a jam beside a bare Bullet program of the same bodies and
// contacts: the straight race's peloton, a quarter of it wrecks, driven into a narrowing of
// the road (bench/CrowdRig.h), where cars press on each other, on the wrecks and on the
// walls. Both step in one process and one run, one step of each per iteration, so the ratio
// between them does not depend on the machine's load of the moment.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "BareBulletPeloton.h"
#include "CrowdRig.h"
#include "app/GameRegistration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace {

using Clock = std::chrono::steady_clock;

// 2 s to reach speed and the narrowing's mouth; then 20 s of the jam building up.
constexpr int kSettleSteps = 100;
constexpr int kMeasuredSteps = 1000;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void BM_CrowdContacts(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  RegisterGameComponents();
  const int carCount = static_cast<int>(state.range(0));
  platform::Engine engine;
  benchrig::BuildCrowd(engine, carCount);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  benchrig::BareBulletPeloton reference(carCount, {}, benchrig::BareBulletPeloton::kCrowd);
  for (int i = 0; i < kSettleSteps; ++i) {
    engine.StepPhysics();
    reference.Step();
  }

  double game = 0, gameBullet = 0, bare = 0;
  long long allocations = 0, gamePairs = 0, barePairs = 0;
  for (auto _ : state) {
    const long long allocsBefore = g_allocations.load();
    const auto t0 = Clock::now();
    engine.StepPhysics();
    const auto t1 = Clock::now();
    allocations += g_allocations.load() - allocsBefore;
    reference.Step();
    const auto t2 = Clock::now();
    game += Seconds(t0, t1);
    gameBullet += world.lastStepTimes().bullet;
    bare += Seconds(t1, t2);
    gamePairs += static_cast<long long>(world.touchingPairCount());
    barePairs += reference.TouchingPairs();
  }
  const double steps = static_cast<double>(state.iterations());
  const auto* steering = engine.scenes().FindObject("CarController")->GetComponent<CarController>();
  state.counters["live_cars"] = static_cast<double>(steering->Cars().size());
  state.counters["game_touching_pairs"] = static_cast<double>(gamePairs) / steps;
  state.counters["bare_touching_pairs"] = static_cast<double>(barePairs) / steps;
  state.counters["game_step_us"] = game / steps * 1e6;
  state.counters["bare_step_us"] = bare / steps * 1e6;
  state.counters["vs_bare_bullet"] = game / bare;
  // The game's work over Bullet's own, taken as the bare program's step: what the game's
  // hooks inside Bullet's step (the broadphase filter, the material averaging, the manifolds'
  // starts and ends) add counts as the game's.
  state.counters["game_share"] = (game - bare) / bare;
  state.counters["in_callbacks_share"] = (gameBullet - bare) / bare;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
}
BENCHMARK(BM_CrowdContacts)
    ->Name("CrowdContacts")
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
