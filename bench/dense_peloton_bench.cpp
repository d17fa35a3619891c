// Frames of the whole game, headless, in the crowd level (content/levels/dense_peloton.json)
// at its peak: the entry scene with every controller, effect and screen, played through the
// pointer as `peloton --headless --autopilot --no-steer --level levels/dense_peloton.json`
// plays it. The road is straight, so the player only taps to start; the steering autopilot
// would add its own search of the track for every car and frame, which is the tool's cost
// and not the game's. Each frame is set against the time Bullet's own step took in that
// frame, in the same run.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "AllocationCounter.h"
#include "GlContext.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/GameAutopilot.h"
#include "app/GameProcess.h"
#include "helpers/SceneTools.h"
#include "messaging/GameMessages.h"
#include "messaging/Mediator.h"
#include "persistence/Persist.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/FrameBuilder.h"
#include "platform/gfx/Renderer.h"
#include "platform/gl/Framebuffer.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "race/Car.h"
#include "race/CarController.h"

namespace {

using Clock = std::chrono::steady_clock;

// The measured frames: two seconds of the race from kWindowStart seconds of level time on,
// when the last gates have built the crowd up to its peak (about 1,200 live cars, three
// touching pairs each; cars still spawn and riders are lost, about three of each a frame).
// Frames before are played, not measured; a race that never gets there (no race, a content
// error) fails the benchmark.
constexpr float kWindowStart = 14.0f;
constexpr int kWindowFrames = 120;
constexpr uint64_t kMaxLeadFrames = 60 * 90;

// A data folder of its own, removed afterwards: the game stores progress as it plays.
struct ScratchDataDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("peloton-bench-" + std::to_string(::getpid()));
  ~ScratchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Counts the crowd's comings and goings in the window from the bus.
struct Churn {
  int spawned = 0;
  int destroyed = 0;
  void OnSpawned(const GameMessages::CarsSpawned& m) { spawned += static_cast<int>(m.cars.size()); }
  void OnDestroyed(const GameMessages::CarDestroyed&) { ++destroyed; }
};

int LiveCars(const CarController& steering) {
  int live = 0;
  for (const auto& ref : steering.Cars())
    if (const Car* car = ref.get(); car && !car->Destroyed()) ++live;
  return live;
}

// The game playing the crowd level, up to the measured window. `drawn`: as in the window (the
// cars turn their wheels, the world keeps the bodies' drawn poses) on the fixed clock, without
// a window to draw into; else headless.
class DenseRace {
 public:
  explicit DenseRace(bool drawn) : process_(Line()), engine_(Options(drawn)) {
    OpenFrontEnd(engine_, cl_);
    platform::PointerInput::Of(engine_).SetSource(std::make_unique<GameAutopilot>(false));
    engine_.scenes().LoadSceneNow("Entry");
  }

  platform::Engine& engine() { return engine_; }

  // Through the title and waiting screens, then the race's first gates; false if the race
  // never gets there (no race, a content error).
  bool ReachWindow() {
    uint64_t lead = 0;
    while (!Tolvane::Persistence::Persist::IsPlayingLevel() ||
           Tolvane::Persistence::Persist::LevelPlayTime() < kWindowStart) {
      if (++lead > kMaxLeadFrames) return false;
      engine_.RunFrame();
    }
    return true;
  }

 private:
  const CommandLine& Line() {
    // Each repetition plays as a new process would: the last one left its level unfinished.
    Tolvane::Persistence::Persist::ResetProcessStateForTests();
    cl_.headless = true;
    cl_.gameAutopilot = true;
    cl_.dataDir = data_.path.string();
    cl_.levelOverride = "levels/dense_peloton.json";
    return cl_;
  }
  platform::EngineOptions Options(bool drawn) const {
    platform::EngineOptions options = GameEngineOptions(cl_);
    if (drawn) {
      options.headless = false;
      options.fixedClock = true;
    }
    return options;
  }

  ScratchDataDir data_;
  CommandLine cl_;
  GameProcessScope process_;
  platform::Engine engine_;
};

// Plays the race to its window of frames at the crowd's peak: the steering then, or null
// with the benchmark skipped and the reason told.
const CarController* ReachWindow(benchmark::State& state, DenseRace& race) {
  if (!race.ReachWindow()) {
    state.SkipWithError("the race did not reach its window");
    return nullptr;
  }
  const auto* steering = SceneTools::FindWithComponent<CarController>("CarController");
  if (!steering) state.SkipWithError("no CarController");
  return steering;
}

void BM_DensePeloton(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  Churn churn;  // outlives the engine, whose bus calls it
  DenseRace race(false);
  platform::Engine& engine = race.engine();
  const CarController* steering = ReachWindow(state, race);
  if (!steering) return;
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  if (auto* bus = SceneTools::FindWithComponent<Tolvane::Mediator>("Mediator")) {
    bus->Subscribe<GameMessages::CarsSpawned>({&churn, &Churn::OnSpawned});
    bus->Subscribe<GameMessages::CarDestroyed>({&churn, &Churn::OnDestroyed});
  }

  double frames = 0, bullet = 0;
  const platform::PhysicsWorld::StepTimes stepsBefore = world.totalStepTimes();
  long long carsSum = 0, pairsSum = 0;
  const long long allocationsBefore = g_allocations.load();
  for (auto _ : state) {
    const double bulletBefore = world.totalStepTimes().bullet;
    const auto t0 = Clock::now();
    engine.RunFrame();
    frames += std::chrono::duration<double>(Clock::now() - t0).count();
    bullet += world.totalStepTimes().bullet - bulletBefore;
    carsSum += LiveCars(*steering);
    pairsSum += static_cast<long long>(world.touchingPairCount());
  }
  const long long allocations = g_allocations.load() - allocationsBefore;
  const platform::PhysicsWorld::StepTimes steps = world.totalStepTimes();
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = frames / n * 1e3;
  state.counters["vs_bullet_step"] = frames / bullet;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["cars"] = static_cast<double>(carsSum) / n;
  state.counters["pairs_per_car"] = static_cast<double>(pairsSum) / static_cast<double>(carsSum);
  state.counters["bullet_ms_per_frame"] = bullet / n * 1e3;
  // Where the rest of the frame goes: the world's work around Bullet's step, and all else
  // (the cars' steering, effects, the camera, the screens).
  state.counters["prepare_ms_per_frame"] = (steps.prepare - stepsBefore.prepare) / n * 1e3;
  state.counters["write_back_ms_per_frame"] = (steps.writeBack - stepsBefore.writeBack) / n * 1e3;
  state.counters["contacts_ms_per_frame"] = (steps.contacts - stepsBefore.contacts) / n * 1e3;
  state.counters["spawned_per_frame"] = churn.spawned / n;
  state.counters["destroyed_per_frame"] = churn.destroyed / n;
}
BENCHMARK(BM_DensePeloton)
    ->Name("DensePeloton/1200")
    ->Iterations(kWindowFrames)
    ->Unit(benchmark::kMillisecond);

// Building the frame (drawn poses, culling, instance groups) as the game does it: after each
// frame of the crowd level at its peak, wrecks and all, seen by the race camera, right after
// the frame's physics step has swept the caches. The reference, in the same iteration, is the
// same build once more straight after it, with the caches warm: what the renderer's hot-loop
// benchmark (BuildFrame) measures.
void BM_FrameBuild(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  DenseRace race(true);
  platform::Engine& engine = race.engine();
  if (!race.ReachWindow()) {
    state.SkipWithError("the race did not reach its window");
    return;
  }
  const platform::Camera* camera = platform::Camera::Main();
  const auto* steering = SceneTools::FindWithComponent<CarController>("CarController");
  if (!camera || !steering) {
    state.SkipWithError("no race camera or CarController");
    return;
  }
  platform::gfx::FrameBuilder builder;
  double game = 0, hot = 0;
  long long carsSum = 0;
  for (auto _ : state) {
    engine.RunFrame();
    const auto t0 = Clock::now();
    builder.Build(engine, *camera, glm::ivec2(540, 960));
    const auto t1 = Clock::now();
    builder.Build(engine, *camera, glm::ivec2(540, 960));
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(builder.opaqueGroups().data());
    game += std::chrono::duration<double>(t1 - t0).count();
    hot += std::chrono::duration<double>(t2 - t1).count();
    carsSum += LiveCars(*steering);
  }
  size_t instances = builder.shadows().size();
  for (const auto* g : builder.opaqueGroups()) instances += g->models.size();
  const double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = game / n * 1e3;
  state.counters["hot_build_ms"] = hot / n * 1e3;
  state.counters["vs_hot_build"] = game / hot;
  state.counters["cars"] = static_cast<double>(carsSum) / n;
  state.counters["instances"] = static_cast<double>(instances);
  state.counters["culled"] = static_cast<double>(builder.culledCount());
}
BENCHMARK(BM_FrameBuild)
    ->Name("FrameBuild/1000")
    ->Iterations(kWindowFrames)
    ->Unit(benchmark::kMillisecond);

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The crowd's frames drawn, as in the window at 540 x 960, into an offscreen target of the
// GL at hand (Mesa's llvmpipe under Xvfb), each to its end (glFinish): the wall time of
// drawing (`draw_ms`: building, submitting, rasterising), the CPU time of the calling thread
// in it (`main_cpu_ms`: the build, and the software driver's vertex work and triangle
// set-up) and that of the process's other threads (`raster_cpu_ms`: the driver's
// rasteriser threads, which in the window work while the next frame's physics runs).
void BM_CrowdDraw(benchmark::State& state) {
  if (!BenchGlContext()) {
    state.SkipWithError("no display for a GL context (run under xvfb-run)");
    return;
  }
  platform::Log::SetConsoleEnabled(false);
  DenseRace race(true);
  platform::Engine& engine = race.engine();
  const CarController* steering = ReachWindow(state, race);
  if (!steering) return;
  platform::Renderer& renderer = platform::Renderer::Of(engine);
  platform::gl::Framebuffer target({540, 960});
  target.Bind();
  renderer.RenderFrame(engine, target.size());  // GL objects made outside the timing
  glFinish();
  double wall = 0, main = 0, all = 0;
  long long carsSum = 0;
  for (auto _ : state) {
    engine.RunFrame();
    const auto t0 = Clock::now();
    const double main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double all0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    renderer.RenderFrame(engine, target.size());
    glFinish();
    all += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - all0;
    main += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    carsSum += LiveCars(*steering);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_ms"] = wall / n * 1e3;
  state.counters["main_cpu_ms"] = main / n * 1e3;
  state.counters["raster_cpu_ms"] = (all - main) / n * 1e3;
  state.counters["cars"] = static_cast<double>(carsSum) / n;
  state.counters["instances"] = static_cast<double>(renderer.instanceCount());
  state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(BM_CrowdDraw)
    ->Name("CrowdDraw/1000")
    ->Iterations(kWindowFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
