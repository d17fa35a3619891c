// Message bus posts and idle frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "messaging/Mediator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Both benchmarks do their work untimed first, then time it and divide the growth of g_allocations
// by the iteration count, which gives the heap allocations of one post or one idle frame.
struct Tick : Tolvane::Message {
  int value = 0;
};

struct Listener {
  long long sum = 0;
  void OnTick(const Tick& t) { sum += t.value; }
};

void BM_PostToTenSubscribers(benchmark::State& state) {
  platform::Engine engine;
  auto& bus = engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  // Sized up front, as each subscription is made from an element's address and growing the vector
  // would move the elements.
  std::vector<Listener> listeners(10);
  for (auto& l : listeners) bus.Subscribe<Tick>({&l, &Listener::OnTick});
  Tick tick;
  tick.value = 1;
  // One post before the count starts, so whatever the first delivery allocates stays out of
  // allocs_per_post.
  bus.Post(tick);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    bus.Post(tick);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_post"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(listeners[0].sum);
}
BENCHMARK(BM_PostToTenSubscribers);

struct Idle : platform::Component {
  void OnFrame() override { benchmark::ClobberMemory(); }
};

void BM_FrameOfIdleComponents(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.CreateObject("idle").AddComponent<Idle>();
  // Two frames before the count, so the components' start-up does not show in allocs_per_frame.
  engine.RunFrames(2);
  const long long before = g_allocations.load();
  for (auto _ : state) engine.RunFrame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
