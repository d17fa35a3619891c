// Cost of a physics step per car-sized box: raw Bullet, and through the engine's bridge
// (transform sync, write-back and contact tracking included). Also counts what one step
// allocates, on the heap and inside Bullet.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BulletAllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Two benchmarks put the same grid of boxes on a floor, one in a Bullet world built by hand and
// one through the engine, and run 200 untimed steps before timing single ones. Push and
// GridPosition serve both, so layout and force sequence match and the per_box figures can be
// compared. The counting hooks go into Bullet just after the warm-up and come out after the timed
// loop.
constexpr float kDt = 0.02f;
constexpr int kWarmUpSteps = 200;

// Boxes on a grid, 1 x 0.5 x 1.8 like a car, on a wide floor. A push that turns round every
// second keeps them sliding to and fro (moving in the broadphase) without leaving the floor.
constexpr int kTurnSteps = 50;
// Steps 0 to 49 give 20, 50 to 99 give -20, and 100 starts again at 20. The push beats friction,
// at most 0.6 * 2 * 9.81 = 11.8 for a 2 kg box, so the boxes do slide.
float Push(int step) {
  return (step / kTurnSteps) % 2 == 0 ? 20.0f : -20.0f;
}

// Rows of 20 along x, 2 apart, with the rows 3 apart in z: box 21 stands at (-18, 0.3, 3).
// Neighbours start 1 and 1.2 clear of each other, and 0.05 above the floor.
glm::vec3 GridPosition(int i) {
  return {static_cast<float>(i % 20) * 2.0f - 20.0f, 0.3f, static_cast<float>(i / 20) * 3.0f};
}

void BM_RawBulletStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  btDefaultCollisionConstructionInfo info;
  // A full pool makes Bullet fall back on its allocator, which would add to
  // bullet_allocs_per_step.
  info.m_defaultMaxPersistentManifoldPoolSize = 16384;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
  btDefaultCollisionConfiguration config(info);
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  // Half extents: the floor is 200 x 1 x 2000, and its centre at y = -0.5 puts the top at 0.
  btBoxShape floorShape(btVector3(100, 0.5f, 1000));
  btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  // Bullet multiplies the two frictions; this gives the bridge's 0.6 average.
  const float friction = std::sqrt(0.6f);
  floor.setFriction(friction);
  world.addRigidBody(&floor);

  btBoxShape carShape(btVector3(0.5f, 0.25f, 0.9f));
  carShape.setMargin(0.02f);
  btVector3 inertia;
  carShape.calculateLocalInertia(2, inertia);
  std::vector<std::unique_ptr<btRigidBody>> cars;
  for (int i = 0; i < count; ++i) {
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(2, nullptr, &carShape, inertia));
    const glm::vec3 p = GridPosition(i);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    body->setFriction(friction);
    world.addRigidBody(body.get());
    cars.push_back(std::move(body));
  }
  int steps = 0;
  auto step = [&] {
    const float push = Push(steps++);
    for (auto& body : cars) {
      body->activate();
      body->applyCentralForce(btVector3(0, 0, push));
    }
    // With 0 substeps Bullet advances by exactly kDt in one step, without saving up time; it then
    // clears the forces, hence the push on every call.
    world.stepSimulation(kDt, 0, kDt);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  btAlignedAllocSetCustom(&CountingBulletAlloc, &CountingBulletFree);
  g_bulletAllocations = 0;
  for (auto _ : state) step();
  btAlignedAllocSetCustom(nullptr, nullptr);
  state.counters["bullet_allocs_per_step"] = benchmark::Counter(
      static_cast<double>(g_bulletAllocations), benchmark::Counter::kAvgIterations);
  // An inverted rate is the time per box and step, in seconds: 200 boxes at 100 us a step give 0.5
  // us.
  state.counters["per_box"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["touching"] = static_cast<double>(dispatcher.getNumManifolds());
  // The bodies are declared after the world and so die before it; they must leave it first.
  for (auto& body : cars) world.removeRigidBody(body.get());
  world.removeRigidBody(&floor);
}
BENCHMARK(BM_RawBulletStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PhysicsWorldStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::Log::SetConsoleEnabled(false);
  platform::Engine engine;
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  auto floor = platform::GameObject::CreateDetached("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<platform::BoxCollider>().size = {200, 1, 2000};
  engine.Adopt(std::move(floor));
  std::vector<platform::Rigidbody*> cars;
  for (int i = 0; i < count; ++i) {
    auto car = platform::GameObject::CreateDetached("Car");
    car->transform().SetPosition(GridPosition(i));
    car->AddComponent<platform::BoxCollider>().size = {1, 0.5f, 1.8f};
    platform::Rigidbody& rb = car->AddComponent<platform::Rigidbody>();
    rb.mass = 2;
    cars.push_back(&rb);
    engine.Adopt(std::move(car));
  }
  int steps = 0;
  auto step = [&] {
    const float push = Push(steps++);
    for (platform::Rigidbody* rb : cars) rb->AddForce({0, 0, push});
    world.Simulate(kDt);
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  btAlignedAllocSetCustom(&CountingBulletAlloc, &CountingBulletFree);
  g_bulletAllocations = 0;
  // Bullet's hook calls malloc directly, so its blocks do not count here and the two figures do
  // not overlap.
  const long long heapBefore = g_allocations.load();
  for (auto _ : state) step();
  // Read before the counters are filled, as adding them to their map can itself allocate.
  const long long heap = g_allocations.load() - heapBefore;
  btAlignedAllocSetCustom(nullptr, nullptr);
  state.counters["heap_allocs_per_step"] =
      benchmark::Counter(static_cast<double>(heap), benchmark::Counter::kAvgIterations);
  state.counters["bullet_allocs_per_step"] = benchmark::Counter(
      static_cast<double>(g_bulletAllocations), benchmark::Counter::kAvgIterations);
  state.counters["per_box"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["touching"] = static_cast<double>(world.touchingPairCount());
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
