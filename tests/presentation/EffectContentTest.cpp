#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "platform/content/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/EasyEffects.h"
#include "presentation/EffectTemplates.h"

using platform::GameObject;
using platform::ParticleSystem;

namespace {

size_t LiveParticles(GameObject& root) {
  size_t n = 0;
  for (ParticleSystem* ps : root.GetComponentsInChildren<ParticleSystem>())
    n += ps->particleCount();
  return n;
}

// The game's effect prefabs played through a player that holds all seven, as in the game.
class EffectPrefabs : public ::testing::TestWithParam<std::string> {
 protected:
  EffectPrefabs() {
    RegisterGameComponents();
    ee = &engine.CreateObject("GameEasyEffects").AddComponent<Tolvane::EasyEffects>();
    for (const char* name :
         {"spawn-1", "spawn-2", "explosion-1", "explosion-2", "dust-1", "sparks-1", "money-1"}) {
      ee->definitions.push_back(effectstest::Definition(
          name, platform::ObjectTemplate(
                    platform::LoadAsset<GameObject>(std::string("effects/") + name + ".json"))));
    }
    engine.RunFrames(1);
  }

  platform::LogCapture log;
  platform::Engine engine;
  Tolvane::EasyEffects* ee = nullptr;
};

}  // namespace

// Each is a short one-shot burst: it shows particles at once, and its copy is back in the
// pool within a second, ready for the next use.
TEST_P(EffectPrefabs, BurstsBrieflyAndComesBack) {
  EXPECT_TRUE(log.Lines(platform::LogLevel::Warning).empty());
  EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
  GameObject& copy = ee->Spawn(GetParam(), {0, 1, 0}).gameObject();
  engine.RunFrame();
  EXPECT_GT(LiveParticles(copy), 0u);
  for (const ParticleSystem* ps : copy.GetComponentsInChildren<ParticleSystem>())
    for (const platform::Particle& p : ps->particles()) {
      EXPECT_GT(p.color.a, 0.3f);
      EXPECT_GT(p.size, 0.0f);
    }
  int frames = 0;
  while (!ee->runningInstances.empty() && frames < 120) {
    engine.RunFrame();
    ++frames;
  }
  EXPECT_LT(frames, 60) << "still running after a second";
  EXPECT_EQ(ee->pools.at(GetParam()).Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Game, EffectPrefabs,
                         ::testing::Values("spawn-1", "spawn-2", "explosion-1", "explosion-2",
                                           "dust-1", "sparks-1", "money-1"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// The streaks loop and wait, silent, until the controller finds the camera fast enough; they
// move in the world, so they run past a moving camera.
TEST(SpeedStreakPrefab, LoopsSilentlyInWorldSpace) {
  platform::Engine engine;
  RegisterGameComponents();
  auto prefab = platform::LoadAsset<GameObject>("effects/speed-streaks.json");
  const ParticleSystem* ps = prefab->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->looping);
  EXPECT_TRUE(ps->playOnAwake);
  EXPECT_FALSE(ps->emission.enabled);
  EXPECT_GT(ps->emission.rateOverTime, 0);
  EXPECT_EQ(ps->simulationSpace, platform::ParticleSpace::World);
  EXPECT_EQ(ps->velocityOverLifetime.space, platform::ParticleSpace::World);
}
