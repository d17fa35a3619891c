#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/math/MathUtil.h"

using namespace platform;

namespace {

constexpr int kFramesPerSecond = 60;  // the headless engine's default frame time is 1/60 s

// A system that does nothing on its own until a test turns something on: no rate, particles
// that stand still at the origin and outlive the test.
ParticleSystem& AddSystem(Engine& engine, const std::string& name, Transform* parent = nullptr,
                          const std::function<void(ParticleSystem&)>& configure = {}) {
  auto go = GameObject::CreateDetached(name);
  ParticleSystem& ps = go->AddComponent<ParticleSystem>();
  ps.emission.rateOverTime = 0;
  ps.startLifetime = 100;
  ps.startSpeed = 0;
  ps.shape.radius = 0;
  if (configure) configure(ps);
  engine.Adopt(std::move(go), parent);
  return ps;
}

void NoPlayOnAwake(ParticleSystem& ps) {
  ps.playOnAwake = false;
}

}  // namespace

// The engines here are headless, where particles move only when a test asks.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() { ParticleSystem::SetMotionWhenHeadless(true); }
  ~ParticleSystemTest() override { ParticleSystem::SetMotionWhenHeadless(false); }
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsRatePerSecondOfScaledTime) {
  struct Case {
    float rate, seconds, timeScale;
    size_t expected;
  };
  for (const Case c :
       {Case{10, 1, 1, 10}, Case{25, 2, 1, 50}, Case{7.5f, 2, 1, 15}, Case{10, 2, 0.5f, 10}}) {
    Engine engine;
    engine.SetTimeScale(c.timeScale);
    ParticleSystem& ps = AddSystem(engine, "Rate");
    ps.emission.rateOverTime = c.rate;
    engine.RunFrames(static_cast<uint64_t>(c.seconds * kFramesPerSecond));
    EXPECT_EQ(ps.particleCount(), c.expected) << "rate " << c.rate << " over " << c.seconds << " s";
  }
}

TEST_F(ParticleSystemTest, RateOverDistanceEmitsPerUnitTravelledAlongThePath) {
  for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    Engine engine;
    ParticleSystem& ps = AddSystem(engine, "Trail");
    ps.simulationSpace = space;
    ps.emission.rateOverDistance = 2;
    engine.RunFrames(30);  // standing still emits nothing
    EXPECT_EQ(ps.particleCount(), 0u);
    for (int i = 1; i <= 50; ++i) {  // 5 units along x, in steps of 0.1
      ps.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
      engine.RunFrame();
    }
    EXPECT_EQ(ps.particleCount(), 10u);
    if (space == ParticleSpace::World) {
      // Spread along the way, not all at the current position.
      float minX = 1e9f, maxX = -1e9f;
      for (const Particle& p : ps.particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
      }
      EXPECT_LT(minX, 1.0f);
      EXPECT_GT(maxX, 4.0f);
    }
  }
}

TEST_F(ParticleSystemTest, EmissionOffStopsNewParticlesWhileTheOldOnesLiveOut) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Dust");
  ps.emission.rateOverTime = 10;
  ps.startLifetime = 1;
  engine.RunFrames(30);
  ASSERT_EQ(ps.particleCount(), 5u);

  // Born every sixth frame from frame 6 on, each living 60 frames.
  ps.emission.enabled = false;
  engine.RunFrames(30);
  EXPECT_EQ(ps.particleCount(), 5u);  // none added, none old enough to die
  engine.RunFrames(15);
  EXPECT_EQ(ps.particleCount(), 3u);  // the ones born at frames 6 and 12 are gone
  engine.RunFrames(25);
  EXPECT_EQ(ps.particleCount(), 0u);
  // Still playing: switching emission back on resumes at once.
  EXPECT_TRUE(ps.isEmitting());
  ps.emission.enabled = true;
  engine.RunFrames(30);
  EXPECT_EQ(ps.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, OneShotEndsAfterItsLastParticleWhileLoopingGoesOn) {
  Engine engine;
  auto configure = [](bool loop) {
    return [loop](ParticleSystem& ps) {
      ps.looping = loop;
      ps.duration = 1;
      ps.emission.rateOverTime = 10;
      ps.startLifetime = 0.5f;
    };
  };
  ParticleSystem& once = AddSystem(engine, "Once", nullptr, configure(false));
  ParticleSystem& loop = AddSystem(engine, "Loop", nullptr, configure(true));

  engine.RunFrames(54);  // 0.9 s
  EXPECT_TRUE(once.isEmitting());
  engine.RunFrames(12);  // 1.1 s: the cycle is over, its last particles still fly
  EXPECT_FALSE(once.isEmitting());
  EXPECT_TRUE(once.isPlaying());
  EXPECT_TRUE(once.IsAlive());
  EXPECT_GT(once.particleCount(), 0u);
  engine.RunFrames(30);  // 1.6 s: the last one, born before 1 s, lived 0.5 s
  EXPECT_FALSE(once.IsAlive());
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.particleCount(), 0u);

  engine.RunFrames(120);
  EXPECT_TRUE(loop.isEmitting());
  EXPECT_TRUE(loop.IsAlive());
  EXPECT_EQ(loop.particleCount(), 5u);  // 10 per second living 0.5 s
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
  Engine engine;
  auto bursts = [](bool loop) {
    return [loop](ParticleSystem& ps) {
      ps.looping = loop;
      ps.duration = 1;
      ps.emission.bursts = {{0, 5}, {0.5f, 3}};
    };
  };
  ParticleSystem& once = AddSystem(engine, "Once", nullptr, bursts(false));
  ParticleSystem& loop = AddSystem(engine, "Loop", nullptr, bursts(true));

  engine.RunFrame();
  EXPECT_EQ(once.particleCount(), 5u);
  engine.RunFrames(27);  // 0.47 s
  EXPECT_EQ(once.particleCount(), 5u);
  engine.RunFrames(5);  // 0.55 s
  EXPECT_EQ(once.particleCount(), 8u);
  engine.RunFrames(102);  // 2.25 s: a one-shot system bursts once
  EXPECT_EQ(once.particleCount(), 8u);
  // Looping: bursts at 0 in cycles 0, 1, 2 and at 0.5 in cycles 0, 1.
  EXPECT_EQ(loop.particleCount(), 3u * 5u + 2u * 3u);

  // Emission off silences bursts too.
  loop.emission.enabled = false;
  engine.RunFrames(60);
  EXPECT_EQ(loop.particleCount(), 21u);
}

TEST_F(ParticleSystemTest, PlayStopClearAndAliveReachTheActiveChildren) {
  Engine engine;
  ParticleSystem& root = AddSystem(engine, "Root", nullptr, NoPlayOnAwake);
  ParticleSystem& child = AddSystem(engine, "Child", &root.transform(), NoPlayOnAwake);
  ParticleSystem& grandchild = AddSystem(engine, "Grandchild", &child.transform(), NoPlayOnAwake);
  ParticleSystem& hidden = AddSystem(engine, "Hidden", &root.transform(), NoPlayOnAwake);
  hidden.gameObject().SetActive(false);
  for (ParticleSystem* ps : {&root, &child, &grandchild, &hidden}) ps->emission.rateOverTime = 60;

  engine.RunFrames(5);
  EXPECT_FALSE(root.IsAlive());
  EXPECT_EQ(root.particleCount(), 0u);

  root.Play(false);
  EXPECT_TRUE(root.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  root.Stop(false, true);

  root.Play();
  EXPECT_TRUE(root.isPlaying());
  EXPECT_TRUE(child.isPlaying());
  EXPECT_TRUE(grandchild.isPlaying());
  EXPECT_FALSE(hidden.isPlaying());
  engine.RunFrames(10);
  EXPECT_EQ(grandchild.particleCount(), 10u);
  EXPECT_EQ(hidden.particleCount(), 0u);

  // Clear empties every system but they keep emitting.
  root.Clear();
  EXPECT_EQ(root.particleCount() + child.particleCount() + grandchild.particleCount(), 0u);
  EXPECT_TRUE(grandchild.isEmitting());
  engine.RunFrames(10);

  // Stop ends emission; the particles live on, and so does the system.
  root.Stop();
  engine.RunFrames(10);
  for (ParticleSystem* ps : {&root, &child, &grandchild}) {
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10u);
  }
  // Alive counts the children only when asked to.
  root.Clear(false);
  child.Clear(false);
  EXPECT_FALSE(root.IsAlive(false));
  EXPECT_FALSE(child.IsAlive(false));
  EXPECT_TRUE(root.IsAlive());

  root.Stop(true, true);
  EXPECT_FALSE(root.IsAlive());
  EXPECT_FALSE(grandchild.isPlaying());
  EXPECT_EQ(grandchild.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Ps");
  ps.emission.rateOverTime = 60;
  ps.startSpeed = 1;
  engine.RunFrames(10);
  ps.Pause();
  const Particle first = ps.particles()[0];
  engine.RunFrames(30);
  EXPECT_TRUE(ps.isPaused());
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  EXPECT_EQ(ps.particleCount(), 10u);
  EXPECT_EQ(ps.particles()[0].age, first.age);
  ps.Play();
  engine.RunFrames(10);
  EXPECT_EQ(ps.particleCount(), 20u);
  EXPECT_GT(ps.particles()[0].age, first.age);
}

TEST_F(ParticleSystemTest, EmitWorksWithoutPlayingAndTheParticlesLiveTheirLifetime) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Ps", nullptr, NoPlayOnAwake);
  ps.startLifetime = 0.5f;
  ps.Emit(7);
  EXPECT_EQ(ps.particleCount(), 7u);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  engine.RunFrames(29);
  EXPECT_EQ(ps.particleCount(), 7u);
  engine.RunFrames(2);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysOnAwake) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Ps");
  ps.emission.rateOverTime = 60;
  engine.RunFrames(10);
  ps.gameObject().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.IsAlive());
  ps.transform().SetPosition({100, 0, 0});  // moved while in a pool: no trail for the jump
  ps.emission.rateOverDistance = 10;
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isEmitting());
  engine.RunFrames(10);
  EXPECT_EQ(ps.particleCount(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesMoveByTheirVelocityGravityAndVelocityOverLifetime) {
  struct Case {
    ParticleSpace simulation;
    ParticleSpace extraSpace;
    glm::vec3 extra;
    float gravity;
    glm::vec3 expectedWorldMove;  // over one second, the system facing world +x
  };
  const Case cases[] = {
      {ParticleSpace::World, ParticleSpace::World, {1, 0, 0}, 0, {1, 0, 0}},
      // Local values take the system's scale (2) with its rotation.
      {ParticleSpace::World, ParticleSpace::Local, {0, 0, 2}, 0, {4, 0, 0}},
      {ParticleSpace::Local, ParticleSpace::World, {0, 0, 3}, 0, {0, 0, 3}},
      {ParticleSpace::Local, ParticleSpace::Local, {0, 0, 1}, 0, {2, 0, 0}},
      // Falling from rest by g t^2 / 2 (stepwise: a little more over 60 steps).
      {ParticleSpace::World, ParticleSpace::World, {0, 0, 0}, 1, {0, -9.81f * 61 / 120, 0}},
      {ParticleSpace::Local, ParticleSpace::World, {0, 0, 0}, 2, {0, -9.81f * 61 / 60, 0}},
  };
  for (const Case& c : cases) {
    Engine engine;
    ParticleSystem& ps = AddSystem(engine, "Ps", nullptr, NoPlayOnAwake);
    ps.transform().SetPosition({5, 1, 0});
    ps.transform().SetEulerAngles({0, 90, 0});
    ps.transform().SetLocalScale({2, 2, 2});
    ps.simulationSpace = c.simulation;
    ps.velocityOverLifetime.velocity = c.extra;
    ps.velocityOverLifetime.space = c.extraSpace;
    ps.gravityModifier = c.gravity;
    ps.Emit(1);
    const glm::vec3 start = ps.WorldPosition(ps.particles()[0]);
    EXPECT_NEAR(glm::distance(start, glm::vec3(5, 1, 0)), 0, 1e-5f);
    engine.RunFrames(kFramesPerSecond);
    const glm::vec3 moved = ps.WorldPosition(ps.particles()[0]) - start;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(moved[i], c.expectedWorldMove[i], 1e-3f) << "axis " << i;
  }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheSystemAndWorldOnesStayBehind) {
  Engine engine;
  ParticleSystem& local = AddSystem(engine, "Local", nullptr, NoPlayOnAwake);
  ParticleSystem& world = AddSystem(engine, "World", nullptr, NoPlayOnAwake);
  world.simulationSpace = ParticleSpace::World;
  local.Emit(1);
  world.Emit(1);
  local.transform().SetPosition({3, 0, 0});
  world.transform().SetPosition({3, 0, 0});
  engine.RunFrame();
  EXPECT_FLOAT_EQ(local.WorldPosition(local.particles()[0]).x, 3);
  EXPECT_FLOAT_EQ(world.WorldPosition(world.particles()[0]).x, 0);
}

TEST_F(ParticleSystemTest, ShapeKeepsDirectionsInTheConeAndStartsWithinTheRadius) {
  for (float angle : {0.0f, 15.0f, 90.0f, 180.0f}) {
    Engine engine;
    ParticleSystem& ps = AddSystem(engine, "Ps", nullptr, NoPlayOnAwake);
    ps.shape.angle = angle;
    ps.shape.radius = 2;
    ps.startSpeed = 3;
    ps.Emit(500);
    float widest = 0, farthest = 0;
    for (const Particle& p : ps.particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
      const float cosToAxis =
          std::clamp(glm::dot(glm::normalize(p.velocity), kWorldForward), -1.0f, 1.0f);
      widest = std::max(widest, glm::degrees(std::acos(cosToAxis)));
      farthest = std::max(farthest, glm::length(p.position));
      // Each particle starts on its own line of flight.
      EXPECT_LT(glm::length(glm::cross(p.position, p.velocity)), 1e-3f);
    }
    EXPECT_LE(widest, angle + 0.01f);
    // The cone is filled, not just its axis.
    if (angle > 0) {
      EXPECT_GT(widest, angle * 0.8f);
    }
    EXPECT_LE(farthest, 2.0f);
    EXPECT_GT(farthest, 1.9f);
  }
}

TEST_F(ParticleSystemTest, SizeOverLifetimeScalesTheStartSize) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Ps", nullptr, NoPlayOnAwake);
  ps.startSize = 4;
  ps.startLifetime = 1;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.size = Curve::Linear(0, 1, 1, 0);
  ps.Emit(1);
  EXPECT_FLOAT_EQ(ps.particles()[0].size, 4);
  engine.RunFrames(30);
  EXPECT_NEAR(ps.particles()[0].size, 2, 1e-4f);
}

TEST_F(ParticleSystemTest, StaysWithinMaxParticlesWithoutGrowingItsArray) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Ps");
  ps.emission.rateOverTime = 6000;
  ps.startLifetime = 0.1f;
  ps.maxParticles = 50;
  engine.RunFrame();
  const Particle* storage = ps.particles().data();
  for (int i = 0; i < 120; ++i) {
    engine.RunFrame();
    ASSERT_LE(ps.particleCount(), 50u);
  }
  EXPECT_EQ(ps.particleCount(), 50u);
  EXPECT_EQ(ps.particles().data(), storage);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    Engine engine(EngineOptions{.seed = seed});
    ParticleSystem& ps = AddSystem(engine, "Ps");
    ps.emission.rateOverTime = 30;
    ps.startSpeed = 2;
    ps.shape = {40, 1};
    ps.gravityModifier = 0.3f;
    engine.RunFrames(90);
    std::vector<glm::vec3> positions;
    for (const Particle& p : ps.particles()) positions.push_back(p.position);
    return positions;
  };
  const auto a = run(7);
  ASSERT_EQ(a.size(), 45u);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
}

// A system with nothing alive and nothing to emit keeps only its clock: it does not follow
// its transform meanwhile, so when it emits again it counts distance from where it is then.
TEST_F(ParticleSystemTest, AnIdleTrailCountsDistanceFromWhereItStartsEmittingAgain) {
  Engine engine;
  ParticleSystem& ps = AddSystem(engine, "Trail");
  ps.emission.rateOverDistance = 10;
  ps.emission.enabled = false;
  for (int i = 1; i <= 10; ++i) {  // travels 5 units while off
    ps.transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
    engine.RunFrame();
  }
  ps.emission.enabled = true;
  ps.transform().SetPosition({6, 0, 0});
  engine.RunFrame();  // the frame it switches on starts the count here
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.transform().SetPosition({7, 0, 0});
  engine.RunFrame();
  EXPECT_EQ(ps.particleCount(), 10u);
}

// Nothing draws in a headless engine: its systems keep their clocks and their particles'
// counts and ages, so playback and IsAlive (which effects wait for) go as when drawn, but
// the particles neither move nor take random directions.
TEST(HeadlessParticleSystemTest, KeepsCountsAndAgesButMovesNothingAndDrawsNoRandomNumbers) {
  ASSERT_FALSE(ParticleSystem::motionWhenHeadless());
  float nextRandom = 0;
  {
    Engine engine(EngineOptions{.seed = 3});
    engine.RunFrames(90);
    nextRandom = Random::Value();
  }
  Engine engine(EngineOptions{.seed = 3});
  auto oneShot = [](ParticleSystem& ps) {
    ps.looping = false;
    ps.duration = 1;
    ps.emission.rateOverTime = 10;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 4;
    ps.gravityModifier = 1;
    ps.shape = {40, 1};
  };
  ParticleSystem& once = AddSystem(engine, "Once", nullptr, oneShot);
  ParticleSystem& trail = AddSystem(engine, "Trail");
  trail.emission.rateOverDistance = 2;
  engine.RunFrames(30);  // 0.5 s
  EXPECT_EQ(once.particleCount(), 5u);
  for (const Particle& p : once.particles()) EXPECT_EQ(p.position, glm::vec3(0));
  engine.RunFrames(36);  // 1.1 s: the cycle is over, its last particles still live
  EXPECT_FALSE(once.isEmitting());
  EXPECT_TRUE(once.IsAlive());
  engine.RunFrames(24);  // 1.5 s: the last one, born before 1 s, lived 0.5 s
  EXPECT_FALSE(once.IsAlive());
  EXPECT_EQ(Random::Value(), nextRandom);  // nobody drew a direction

  for (int i = 1; i <= 50; ++i) {  // a trail still counts the distance it travels
    trail.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    engine.RunFrame();
  }
  EXPECT_EQ(trail.particleCount(), 10u);
}
