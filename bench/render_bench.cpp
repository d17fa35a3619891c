// The renderer's CPU cost per frame for 10 to 1,000 cars: building the frame (drawn poses,
// culling, instance groups) and, where a display is available, submitting it to GL
// (instance upload and the draws) into an offscreen target. Draw calls must stay flat.
// Also a held mesh bent every frame, copied to the GPU each time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GlContext.h"
#include "app/GameRegistration.h"
#include "messaging/Mediator.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/Renderer.h"
#include "platform/gl/Framebuffer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "race/Car.h"

namespace {

using platform::GameObject;

// A road and `cars` cars in rows of ten ahead of a chase camera, moving: each car's body
// gets a velocity, so a physics step has moved every one and they are drawn at
// interpolated poses, as in a race.
void BuildPeloton(platform::Engine& engine, int cars) {
  engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  GameObject& camera = engine.CreateObject("Main Camera");
  camera.AddComponent<platform::Camera>();
  camera.transform().SetPosition({0, 25, -30});
  camera.transform().SetEulerAngles({30, 0, 0});
  GameObject& road = engine.CreateObject("Road");
  auto& r = road.AddComponent<platform::MeshRenderer>();
  r.mesh = "box";
  r.localBounds = platform::Bounds::FromCenterSize({0, -0.25f, 100}, {30, 0.5f, 400});
  const auto car = platform::LoadAsset<GameObject>("cars/car_red.json");
  for (int i = 0; i < cars; ++i) {
    GameObject& c = platform::Instantiate(*car);
    c.transform().SetPosition({float(i % 10) * 2.5f - 11, 0.3f, float(i / 10) * 2.5f});
    // Bodies alone: the race's own steering is not what is measured here.
    c.GetComponent<Car>()->SetEnabled(false);
    c.GetComponent<platform::Rigidbody>()->SetVelocity({0, 0, 10});
  }
  engine.RunFrame();
  platform::PhysicsWorld::Of(engine).SetGravity({0, 0, 0});
  engine.StepPhysics();
}

void SetCounters(benchmark::State& state, const platform::Renderer& renderer, int cars) {
  state.counters["cars"] = cars;
  state.counters["draw_calls"] = renderer.drawCalls();
  state.counters["per_car"] =
      benchmark::Counter(static_cast<double>(cars), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_BuildFrame(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  RegisterGameComponents();
  platform::Engine engine;
  BuildPeloton(engine, cars);
  platform::gfx::FrameBuilder builder;
  const platform::Camera& camera = *platform::Camera::Main();
  for (auto _ : state) {
    builder.Build(engine, camera, glm::ivec2(540, 960));
    benchmark::DoNotOptimize(builder.opaqueGroups().data());
  }
  size_t instances = builder.shadows().size();
  for (const auto* g : builder.opaqueGroups()) instances += g->models.size();
  state.counters["cars"] = cars;
  state.counters["groups"] = static_cast<double>(builder.opaqueGroups().size());
  state.counters["instances"] = static_cast<double>(instances);
  state.counters["per_car"] =
      benchmark::Counter(static_cast<double>(cars), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSubmitFrame(benchmark::State& state) {
  if (!BenchGlContext()) {
    state.SkipWithError("no display for a GL context (run under xvfb-run)");
    return;
  }
  const int cars = static_cast<int>(state.range(0));
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  RegisterGameComponents();
  platform::Engine engine;
  BuildPeloton(engine, cars);
  platform::Renderer& renderer = platform::Renderer::Of(engine);
  platform::gl::Framebuffer target({540, 960});
  target.Bind();
  renderer.RenderFrame(engine, target.size());  // GL objects made outside the timing
  for (auto _ : state) renderer.RenderFrame(engine, target.size());
  SetCounters(state, renderer, cars);
}
BENCHMARK(BM_BuildAndSubmitFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A MeshHolder's grid of cells x cells quads changed every frame, as a warp bends it: the
// frame's cost, the mesh copied to the GPU once a frame.
void BM_DeformedGridFrame(benchmark::State& state) {
  if (!BenchGlContext()) {
    state.SkipWithError("no display for a GL context (run under xvfb-run)");
    return;
  }
  const int cells = static_cast<int>(state.range(0));
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  platform::Engine engine;
  GameObject& camera = engine.CreateObject("Main Camera");
  camera.AddComponent<platform::Camera>();
  camera.transform().SetPosition({0, 0, -10});
  GameObject& grid = engine.CreateObject("Grid");
  platform::Mesh& mesh = grid.AddComponent<platform::MeshHolder>().mesh();
  mesh = platform::MakeGridMesh(cells, {6, 6});
  grid.AddComponent<platform::MeshRenderer>();
  platform::Renderer& renderer = platform::Renderer::Of(engine);
  platform::gl::Framebuffer target({540, 960});
  target.Bind();
  renderer.RenderFrame(engine, target.size());
  std::vector<glm::vec3> vertices = mesh.vertices();
  float phase = 0;
  for (auto _ : state) {
    phase += 0.1f;
    for (glm::vec3& v : vertices) v.z = 0.2f * std::sin(v.x + phase);
    mesh.SetVertices(vertices);
    renderer.RenderFrame(engine, target.size());
  }
  state.counters["vertices"] = static_cast<double>(vertices.size());
  state.counters["uploads"] = static_cast<double>(renderer.heldMeshUploads());
}
BENCHMARK(BM_DeformedGridFrame)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
