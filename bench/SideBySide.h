#pragma once

// What the benchmarks that step the game beside a bare Bullet program share: the settling
// run before measuring, the clock, and the counters that compare the two steps.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BareBulletPeloton.h"
#include "platform/core/Engine.h"

namespace benchrig {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Both sides run the same steps before measuring, so they start from the same race.
inline void SettleSideBySide(platform::Engine& engine, BareBulletPeloton& reference, int steps) {
  for (int i = 0; i < steps; ++i) {
    engine.StepPhysics();
    reference.Step();
  }
}

// Summed seconds of the measured steps: the game's whole step, the part of it inside
// Bullet's step, and the bare program's step.
struct SideBySideTimes {
  double game = 0;
  double gameBullet = 0;
  double bare = 0;
};

inline void ReportSideBySide(benchmark::State& state, const SideBySideTimes& t) {
  const double steps = static_cast<double>(state.iterations());
  state.counters["game_step_us"] = t.game / steps * 1e6;
  state.counters["bare_step_us"] = t.bare / steps * 1e6;
  state.counters["vs_bare_bullet"] = t.game / t.bare;
  // The game's work over Bullet's own, taken as the bare program's step: what the game's
  // hooks inside Bullet's step (the broadphase filter, the material averaging, the manifolds'
  // starts and ends) add counts as the game's, beside its hooks, the bridge and the contacts
  // outside it.
  state.counters["game_share"] = (t.game - t.bare) / t.bare;
  state.counters["in_callbacks_share"] = (t.gameBullet - t.bare) / t.bare;
}

}  // namespace benchrig
