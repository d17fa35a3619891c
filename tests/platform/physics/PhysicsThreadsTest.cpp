#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;
using physicstest::ContactRecorder;
using physicstest::EventLog;

struct PileRun {
  std::vector<uint64_t> stepHashes;  // every body's pose after each step
  std::vector<std::string> contacts;
  size_t peakTouching = 0;
};

// Boxes dropped in a tight pile onto a floor and pushed sideways: hundreds of touching pairs
// in one island, begins and ends every step, one box tearing through the pile.
PileRun RunPile(int threads) {
  EventLog log;
  Engine engine;
  PhysicsSettings settings;
  settings.threads = threads;
  engine.AddOwnedPhysicsStepper(std::make_unique<PhysicsWorld>(engine, settings));
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  auto floor = GameObject::CreateDetached("Floor");
  floor->AddComponent<BoxCollider>().size = {40, 1, 40};
  engine.Adopt(std::move(floor));
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 360; ++i) {
    auto go = GameObject::CreateDetached("Box" + std::to_string(i));
    const int x = i % 12, z = (i / 12) % 10, y = i / 120;
    go->transform().SetPosition({x * 0.52f - 3, 1.0f + y * 0.55f, z * 0.52f - 2.6f});
    go->transform().SetEulerAngles({0, i * 7.0f, 0});
    go->AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    go->AddComponent<Rigidbody>();
    if (i % 9 == 0) go->AddComponent<ContactRecorder>(&log, go->name());
    bodies.push_back(&engine.Adopt(std::move(go)));
  }
  PileRun run;
  for (int step = 0; step < 120; ++step) {
    if (step == 40)
      bodies[5]->GetComponent<Rigidbody>()->AddForce({60, 0, 40}, ForceMode::VelocityChange);
    engine.StepPhysics();
    const uint64_t hash = physicstest::PoseHash(bodies);
    run.stepHashes.push_back(hash);
    run.peakTouching = std::max(run.peakTouching, world.touchingPairCount());
  }
  run.contacts = log.lines;
  return run;
}

// Bullet's multithreaded world gives the same race whatever its number of threads.
TEST(PhysicsThreads, AnyNumberOfThreadsGivesTheSameStepsAndContacts) {
#if !PELOTON_BULLET_MT
  GTEST_SKIP() << "a build against Bullet with its task scheduler (PELOTON_BULLET_MT) only";
#endif
  const PileRun one = RunPile(1);
  // Enough manifolds for the batched solver, contacts that begin and end.
  ASSERT_GT(one.peakTouching, 500u);
  ASSERT_GT(one.contacts.size(), 100u);
  for (int threads : {2, 4, 1, 4}) {
    const PileRun other = RunPile(threads);
    EXPECT_EQ(other.stepHashes, one.stepHashes) << threads << " threads";
    EXPECT_EQ(other.contacts, one.contacts) << threads << " threads";
  }
}

}  // namespace
