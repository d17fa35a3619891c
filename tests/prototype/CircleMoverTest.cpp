#include "prototype/CircleMover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"

using namespace platform;

// It circles the spot it started at, in its parent's space: from `phase`, `speed` degrees a
// second, counter-clockwise.
TEST(CircleMoverTest, CirclesItsStartingSpotFromItsPhase) {
  Engine engine;  // 60 frames a second
  GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  auto go = GameObject::CreateDetached("Point");
  go->transform().SetLocalPosition({1, 2, 3});
  CircleMover& mover = go->AddComponent<CircleMover>();
  mover.radius = 2;
  mover.speed = 90;
  mover.phase = 90;
  engine.Adopt(std::move(go), &parent.transform());

  engine.StepPhysics();  // the start-up places it at its phase
  const Transform& t = mover.transform();
  EXPECT_NEAR(t.localPosition().x, 1, 1e-5f);
  EXPECT_NEAR(t.localPosition().y, 4, 1e-5f);
  EXPECT_FLOAT_EQ(t.localPosition().z, 3);

  engine.RunFrames(60);  // a quarter turn on: from the top to the left
  EXPECT_NEAR(t.localPosition().x, -1, 1e-3f);
  EXPECT_NEAR(t.localPosition().y, 2, 1e-3f);
  EXPECT_NEAR(t.position().x, 9, 1e-3f);
  engine.RunFrames(180);  // the rest of the loop
  EXPECT_NEAR(t.localPosition().x, 1, 1e-3f);
  EXPECT_NEAR(t.localPosition().y, 4, 1e-3f);
}
