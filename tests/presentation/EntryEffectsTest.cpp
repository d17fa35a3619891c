// The effects as the entry scene sets them up, in a real level.
#include <gtest/gtest.h>

#include <string>

#include "flow/EntryFixture.h"
#include "presentation/EasyEffects.h"
#include "presentation/GameEffectsController.h"

using Tolvane::EasyEffects;

namespace {

class EntryEffects : public flowtest::EntryTest {
 protected:
  // The result is dereferenced unchecked, so a test must load the scene before calling this.
  EasyEffects& Effects() const {
    return *SceneTools::FindWithComponent<EasyEffects>("GameEasyEffects");
  }
  GameEffectsController& Controller() const {
    return *SceneTools::FindWithComponent<GameEffectsController>("GameEffectsController");
  }
  // Copies of `name` made so far: held in its pool or playing.
  size_t Copies(const std::string& name) const {
    // Finished copies return to the pool, so adding both places still counts an effect that has
    // already ended. A name without a pool makes at() throw.
    size_t n = Effects().pools.at(name).Count();
    for (const auto& r : Effects().runningInstances) n += *r.name == name;
    return n;
  }
};

}  // namespace

TEST_F(EntryEffects, TheEightEffectsAndTheStreaksAreReady) {
  Load();
  Frames(1);
  EXPECT_EQ(Effects().pools.size(), 8u);
  for (const char* name : {"spawn-1", "spawn-2", "explosion-1", "explosion-2", "dust-1", "sparks-1",
                           "gate-flash", "money-1"})
    EXPECT_EQ(Effects().pools.count(name), 1u) << name;
  EXPECT_EQ(Controller().ee.get(), &Effects());
  ASSERT_TRUE(Controller().speedParticles);
  EXPECT_TRUE(Controller().speedParticles->isPlaying());
  EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
  EXPECT_TRUE(log.Lines(platform::LogLevel::Warning).empty());
}

// A race plays effects where cars appear.
TEST_F(EntryEffects, ARacePlaysEffectsAndTakesThemBack) {
  Load();
  Frames(1);
  size_t spawned = 0;
  // Subscribing before the tap catches cars from the very start of the race. The handler writes to
  // a local by reference, so it must not be called after this test body ends.
  Bus().Subscribe<GameMessages::CarsSpawned>(
      {this, [&spawned](const GameMessages::CarsSpawned& m) { spawned += m.cars.size(); }});
  Tap();
  Seconds(8);
  // Without a spawned car, the copy counts below would say nothing about the race, so the test
  // stops here.
  ASSERT_GT(spawned, 0u) << "no gate was passed";
  EXPECT_GE(Copies("spawn-1"), 1u);
  EXPECT_GE(Copies("spawn-2"), 1u);
  EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}
