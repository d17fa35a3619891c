#include "race/Level.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "helpers/SceneObjectPool.h"
#include "platform/render/RenderRegistration.h"
#include "presentation/EasyEffects.h"
#include "presentation/EffectTemplates.h"
#include "presentation/EffectsRegistration.h"
#include "presentation/GameEffectsController.h"
#include "support/RaceFixture.h"

using racetest::RaceFixture;

namespace {

// A level asks the scene, while it is placed, for the cars and effects its race will need.
class LevelPools : public RaceFixture {
 protected:
  // Both registrations come before the component is added. The two effects defined here are the
  // ones whose pools the first test counts.
  Tolvane::EasyEffects& GameEffects() {
    platform::RegisterRenderComponents();
    RegisterEffectComponents();
    auto& effects = engine.CreateObject("GameEasyEffects").AddComponent<Tolvane::EasyEffects>();
    effects.definitions = {effectstest::Definition("sparks-1", effectstest::OneShot("sparks-1")),
                           effectstest::Definition("spawn-1", effectstest::OneShot("spawn-1"))};
    return effects;
  }
  Level& PlaceLevel(int carsPerPool, int copiesPerEffect) {
    platform::GameObject& go = engine.CreateObject("Level");
    // The object stays inactive while the component gets its counts, so the level first becomes
    // active with both values set.
    go.SetActive(false);
    Level& level = go.AddComponent<Level>();
    level.carsPerPool = carsPerPool;
    level.copiesPerEffect = copiesPerEffect;
    go.SetActive(true);
    return level;
  }
};

TEST_F(LevelPools, APlacedLevelFillsEveryCarPool) {
  SceneObjectPool& pool = CarPool();
  pool.preallocate = 2;
  Steps(1);  // the scene's own start-ups: the pools' preallocation
  ASSERT_EQ(pool.instances.size(), 2u);

  PlaceLevel(5, 3);
  Steps(1);
  EXPECT_EQ(pool.instances.size(), 5u);
  for (auto& held : pool.instances) {
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->activeSelf());
    EXPECT_NE(held->GetComponent<Car>(), nullptr);
  }
}

// The effects, a layer above the race, read what the placed level asks of them when they
// start, as in the game, where the level is placed first.
TEST_F(LevelPools, TheEffectsHoldTheCopiesThePlacedLevelAsksFor) {
  CarPool();
  PlaceLevel(0, 3);
  Tolvane::EasyEffects& effects = GameEffects();
  engine.CreateObject("GameEffectsController").AddComponent<GameEffectsController>();
  Steps(1);
  EXPECT_EQ(effects.pools.at("sparks-1").Count(), 3u);
  EXPECT_EQ(effects.pools.at("spawn-1").Count(), 3u);
}

TEST_F(LevelPools, ALevelThatAsksForNothingLeavesThePoolsAlone) {
  SceneObjectPool& pool = CarPool();
  pool.preallocate = 1;
  Steps(1);
  PlaceLevel(0, 0);
  Steps(1);
  EXPECT_EQ(pool.instances.size(), 1u);
}

// The race sandbox's scene plays no effects: a level asking for them there is not a fault.
TEST_F(LevelPools, EffectsAreFilledOnlyWhereTheScenePlaysThem) {
  CarPool();
  Steps(1);
  // There is a car pool but no effects object here, so the 3 copies asked for have nowhere to go.
  Level& level = PlaceLevel(2, 3);
  EXPECT_NO_THROW(level.OnStart());
}

TEST_F(LevelPools, AskingForCarsWithoutPoolsNamesTheMissingObject) {
  // Placed with zero counts and not stepped. The count is raised afterwards and OnStart called by
  // hand, so the exception arrives inside this try block.
  Level& level = PlaceLevel(0, 0);
  level.carsPerPool = 4;
  try {
    level.OnStart();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "missing scene object \"Cars\"");
  }
}

}  // namespace
