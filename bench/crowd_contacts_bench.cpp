// The game's physics step in a jam beside a bare Bullet program of the same bodies and
// contacts: the straight race's peloton, a quarter of it wrecks, driven into a narrowing of
// the road (bench/CrowdRig.h), where cars press on each other, on the wrecks and on the
// walls. Both step in one process and one run, one step of each per iteration, so the ratio
// between them does not depend on the machine's load of the moment.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BareBulletPeloton.h"
#include "CrowdRig.h"
#include "SideBySide.h"
#include "app/GameRegistration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace {

using benchrig::Clock;
using benchrig::Seconds;

// 2 s to reach speed and the narrowing's mouth; then 20 s of the jam building up.
constexpr int kSettleSteps = 100;
constexpr int kMeasuredSteps = 1000;

void BM_CrowdContacts(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  RegisterGameComponents();
  const int carCount = static_cast<int>(state.range(0));
  platform::Engine engine;
  benchrig::BuildCrowd(engine, carCount);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  benchrig::BareBulletPeloton reference(carCount, {}, benchrig::BareBulletPeloton::kCrowd);
  benchrig::SettleSideBySide(engine, reference, kSettleSteps);

  benchrig::SideBySideTimes times;
  long long allocations = 0, gamePairs = 0, barePairs = 0;
  for (auto _ : state) {
    const long long allocsBefore = g_allocations.load();
    const auto t0 = Clock::now();
    engine.StepPhysics();
    const auto t1 = Clock::now();
    allocations += g_allocations.load() - allocsBefore;
    reference.Step();
    const auto t2 = Clock::now();
    times.game += Seconds(t0, t1);
    times.gameBullet += world.lastStepTimes().bullet;
    times.bare += Seconds(t1, t2);
    gamePairs += static_cast<long long>(world.touchingPairCount());
    barePairs += reference.TouchingPairs();
  }
  const double steps = static_cast<double>(state.iterations());
  const auto* steering = engine.scenes().FindObject("CarController")->GetComponent<CarController>();
  state.counters["live_cars"] = static_cast<double>(steering->Cars().size());
  state.counters["game_touching_pairs"] = static_cast<double>(gamePairs) / steps;
  state.counters["bare_touching_pairs"] = static_cast<double>(barePairs) / steps;
  benchrig::ReportSideBySide(state, times);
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
