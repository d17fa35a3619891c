#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// The engine of these tests is headless, where a world keeps no drawn poses unless asked.
class DrawnPoseTest : public PhysicsTest {
 protected:
  DrawnPoseTest() { world.KeepDrawnPoses(true); }
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

glm::vec3 DrawnAt(const platform::Rigidbody& body, float fraction) {
  glm::vec3 p;
  glm::quat q;
  body.DrawnPose(fraction, p, q);
  return p;
}

TEST_F(DrawnPoseTest, RunsFromThePoseBeforeTheLastStepToThePoseAfterIt) {
  auto& body = *Box("falling", {0, 10, 0}, {1, 1, 1}, true).GetComponent<platform::Rigidbody>();
  body.SetVelocity({3, 0, 0});
  Steps(3);
  const glm::vec3 before = body.position();
  Steps(1);
  const glm::vec3 after = body.position();
  ASSERT_GT(after.x, before.x);
  ExpectNear(DrawnAt(body, 0), before);
  ExpectNear(DrawnAt(body, 1), after);
  ExpectNear(DrawnAt(body, 0.5f), (before + after) * 0.5f);
  ExpectNear(DrawnAt(body, 7), after);  // clamped: never drawn ahead of the simulation
  ASSERT_EQ(world.movedBodies().size(), 1u);
  EXPECT_EQ(world.movedBodies()[0].get(), &body);
}

TEST_F(DrawnPoseTest, ATeleportOrAStepThatDidNotMoveTheBodyShowsTheTransform) {
  auto& body = *Box("moved", {0, 10, 0}, {1, 1, 1}, true).GetComponent<platform::Rigidbody>();
  Steps(2);
  body.transform().SetPosition({50, 0, 0});  // code moves it after the step
  ExpectNear(DrawnAt(body, 0.3f), {50, 0, 0});

  auto& resting = *Box("resting", {10, 10, 0}, {1, 1, 1}, true).GetComponent<platform::Rigidbody>();
  Steps(1);
  resting.Sleep();
  const glm::vec3 still = resting.position();
  Steps(1);
  ExpectNear(DrawnAt(resting, 0.3f), still);
}

// A kinematic body that code moves before each step is drawn between the pose it left and
// the one it was given, like a simulated one; one left alone is drawn where it stands.
TEST_F(DrawnPoseTest, AKinematicBodyMovedForAStepIsDrawnAlongThatMove) {
  auto& mover = *Box("mover", {0, 1, 0}, {1, 1, 1}, true).GetComponent<platform::Rigidbody>();
  mover.isKinematic = true;
  auto& still = *Box("still", {5, 1, 0}, {1, 1, 1}, true).GetComponent<platform::Rigidbody>();
  still.isKinematic = true;
  Steps(2);
  mover.MovePosition({1, 1, 0});
  mover.MovePosition({2, 1, 0});  // the last target counts; it still leaves from x = 0
  Steps(1);
  ExpectNear(DrawnAt(mover, 0), {0, 1, 0});
  ExpectNear(DrawnAt(mover, 0.5f), {1, 1, 0});
  ExpectNear(DrawnAt(mover, 1), {2, 1, 0});
  ASSERT_EQ(world.movedBodies().size(), 1u);
  EXPECT_EQ(world.movedBodies()[0].get(), &mover);
  ExpectNear(DrawnAt(still, 0.5f), {5, 1, 0});

  mover.MovePosition({3, 1, 0});
  Steps(1);
  ExpectNear(DrawnAt(mover, 0.5f), {2.5f, 1, 0});
  Steps(1);  // not moved for this step: drawn where it stands
  ExpectNear(DrawnAt(mover, 0.5f), {3, 1, 0});
  EXPECT_TRUE(world.movedBodies().empty());
}

// Nothing draws in a headless run: the bodies are drawn where their transforms are, and
// the steps keep no poses for it.
TEST(HeadlessDrawnPoseTest, AHeadlessWorldKeepsNoPosesUnlessAsked) {
  {
    platform::Engine engine;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
    EXPECT_FALSE(world.keepsDrawnPoses());
    auto go = platform::GameObject::CreateDetached("falling");
    go->AddComponent<platform::BoxCollider>();
    auto& body = go->AddComponent<platform::Rigidbody>();
    engine.Adopt(std::move(go));
    body.SetVelocity({3, 0, 0});
    for (int i = 0; i < 4; ++i) engine.StepPhysics();
    EXPECT_TRUE(world.movedBodies().empty());
    ExpectNear(DrawnAt(body, 0.5f), body.position());
    world.KeepDrawnPoses(true);
    const glm::vec3 before = body.position();
    engine.StepPhysics();
    ASSERT_EQ(world.movedBodies().size(), 1u);
    ExpectNear(DrawnAt(body, 0), before);
  }
  platform::EngineOptions drawn;
  drawn.headless = false;
  platform::Engine windowed(drawn);
  EXPECT_TRUE(platform::PhysicsWorld::Of(windowed).keepsDrawnPoses());
}

TEST(FixedStepFractionTest, TellsHowFarTheClockIsIntoTheNextStep) {
  platform::Engine engine;  // headless: 1/60 s frames, 0.02 s steps
  engine.RunFrame();        // 0.0167 s: no step yet
  EXPECT_NEAR(engine.time().fixedStepFraction, (1.0f / 60) / 0.02f, 1e-3f);
  engine.RunFrame();  // 0.0333 s: one step, 0.0133 s into the next
  EXPECT_NEAR(engine.time().fixedStepFraction, (2.0f / 60 - 0.02f) / 0.02f, 1e-3f);
}

}  // namespace
}  // namespace physicstest
