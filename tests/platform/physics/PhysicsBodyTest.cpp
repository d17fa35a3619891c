/*
 * Checks how rigid bodies and colliders answer to forces, drag, teleports, reshaping, sleep,
 * activation, kinematic moves and surface materials, and ends with checks on allocation and
 * repeatability. A test sets up boxes or balls, advances the world a fixed number of steps and
 * compares poses, velocities, ray hits or logged contacts with values worked out by hand. The
 * order of setup and stepping matters: some results are read at once, others only after a step has
 * run. The determinism scene at the end builds its own engine instead of using the fixture's, so
 * that it can run twice from the same start.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <functional>
#include <memory>

#include <LinearMath/btAlignedAllocator.h>
#include "platform/physics/PhysicsFixture.h"

#include "platform/core/Random.h"
#include "platform/physics/BreakablePiece.h"
#include "platform/physics/CapsuleCollider.h"

using namespace platform;
using namespace physicstest;

namespace {

// Seconds in one physics step. It has to equal the engine's fixed step, because the expected
// values turn step counts into time with it: 25 steps are 25 * 0.02 = 0.5 s.
constexpr float kDt = 0.02f;

class PhysicsBodies : public PhysicsTest {
 protected:
  // Without gravity and angular drag, a velocity changes only through what the test itself does,
  // so expected values need no correction for falling or for spin dying away. The reference points
  // into the game object and is good only while that object lives.
  Rigidbody& Floating(const std::string& name, glm::vec3 position) {
    GameObject& go = Box(name, position, {1, 1, 1}, true);
    Rigidbody& rb = *go.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0;
    return rb;
  }
};

// Each force mode changes the velocity as its definition says, for a body of mass 2.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one step, from a push of 10 along x
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsForces : public PhysicsBodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForces, ModesScaleByMassAndStepAsDefined) {
  Rigidbody& rb = Floating("Body", {0, 5, 0});
  rb.mass = 2;
  rb.AddForce({10, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f);
  // The step updates the velocity first and then moves the body with the new value for the whole
  // step. For Force that is 0.1 m/s and 0.1 * 0.02 = 0.002 m.
  EXPECT_NEAR(rb.position().x, GetParam().expectedSpeed * kDt, 1e-4f);
}

// Force and Impulse divide by the mass of 2, the other two ignore it. Force and Acceleration are
// also spread over time, so one step gives only 0.02 of them: 10 / 2 * 0.02 = 0.1 and 10 * 0.02 =
// 0.2, against 5 and 10 for the two that act in full.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsForces,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10 * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, AContinuousForceActsForOneStepOnly) {
  Rigidbody& rb = Floating("Body", {0, 5, 0});
  rb.AddForce({10, 0, 0});
  // Three steps tell a force that is cleared after use from one that stays: it would reach 0.6 m/s
  // if it acted in each of them, not 0.2.
  Steps(3);
  EXPECT_NEAR(rb.velocity().x, 10 * kDt, 1e-4f);
}

TEST_F(PhysicsBodies, RelativeForcesAndTorquesUseTheBodysAxes) {
  Rigidbody& rb = Floating("Body", {0, 5, 0});
  rb.transform().SetEulerAngles({0, 90, 0});  // forward (+z) now points along +x
  rb.AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  // A unit cube of mass 1 has I = 1/6 about every axis.
  rb.AddRelativeTorque({0, 0, 0.1f}, ForceMode::Impulse);
  // No step has run: Impulse and VelocityChange show in the velocities at once. The yaw of 90
  // degrees turns the body's z axis onto world x, so both pushes along local z appear in x, the
  // spin as 0.1 / (1/6) = 0.6 rad/s.
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 0, 1e-4f);
  EXPECT_NEAR(rb.angularVelocity().x, 0.6f, 1e-3f);
  EXPECT_NEAR(rb.angularVelocity().z, 0, 1e-3f);
  // AddTorque takes world axes. The yaw leaves y where it was, so the same impulse gives the same
  // 0.6 rad/s, now about y.
  rb.AddTorque({0, 0.1f, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.angularVelocity().y, 0.6f, 1e-3f);
  // Turning about +y moves forward toward +x, as headings do.
  rb.SetAngularVelocity({0, 1, 0});
  rb.transform().SetEulerAngles({0, 0, 0});
  // Ten steps at 1 rad/s turn the body by 0.2 rad, which puts forward.x near sin(0.2) = 0.199,
  // well above the bound. A turn the other way would make it negative.
  Steps(10);
  EXPECT_GT(rb.transform().forward().x, 0.1f);
}

TEST_F(PhysicsBodies, AngularVelocityIsCappedAtTheBodysMaximum) {
  Rigidbody& rb = Floating("Body", {0, 5, 0});
  rb.SetAngularVelocity({0, 50, 0});
  Steps(1);
  // 7 rad/s is the limit a body has when the test sets none.
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 7.0f, 1e-3f);
}

TEST_F(PhysicsBodies, DragSlowsByOneOverOnePlusDragTimesStep) {
  Rigidbody& rb = Floating("Body", {0, 5, 0});
  rb.drag = 1;
  rb.SetVelocity({10, 0, 0});
  Steps(1);
  // 10 / 1.02 is 9.804, while a plain factor of 1 - drag * step would give 9.8. The tolerance of
  // 0.001 is tight enough to tell the two apart.
  EXPECT_NEAR(rb.velocity().x, 10 / (1 + kDt), 1e-3f);
}

TEST_F(PhysicsBodies, TransformsAndBodiesStayInSyncBothWays) {
  GameObject& go = Box("Body", {0, 5, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *go.GetComponent<Rigidbody>();
  Steps(10);
  const float fallen = go.transform().position().y;
  EXPECT_LT(fallen, 5.0f);  // the body's pose is written back
  const glm::vec3 v = rb.velocity();

  // Setting the transform teleports the body and keeps its velocity.
  go.transform().SetPosition({10, 20, 0});
  go.transform().SetEulerAngles({0, 45, 0});
  Steps(1);
  EXPECT_NEAR(go.transform().position().x, 10, 1e-4f);
  // The teleported body falls on from y = 20 with its old speed plus one step of gravity. After
  // ten steps v.y is about -1.96, so this step runs at about -2.16 m/s and ends near 19.957.
  EXPECT_NEAR(go.transform().position().y, 20 + (v.y - 9.81f * kDt) * kDt, 1e-3f);
  EXPECT_NEAR(go.transform().eulerAngles().y, 45, 1e-2f);
  EXPECT_NEAR(rb.velocity().y, v.y - 9.81f * kDt, 1e-3f);
}

TEST_F(PhysicsBodies, MovingAStaticColliderMovesItsCollision) {
  GameObject& wall = Box("Wall", {0, 0, 0}, {1, 1, 1}, false);
  wall.transform().SetPosition({0, 0, 5});
  // No step lies between the move and this ray, so a moved static has to be visible to queries
  // without one. The cube's half depth of 0.5 puts its front face at 4.5.
  auto hit = world.Raycast({0, 0, -10}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_EQ(hit->collider.get(), wall.GetComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, nullptr);
  // Scale reaches the shape.
  wall.transform().SetLocalScale({1, 1, 3});
  hit = world.Raycast({0, 0, -10}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 13.5f, 1e-3f);  // the front face is now at z = 3.5
}

TEST_F(PhysicsBodies, ChangedColliderFieldsReshapeStaticsAndBodies) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
  GameObject& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
  Steps(20);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  box.GetComponent<BoxCollider>()->size = {1, 2, 1};
  floor.GetComponent<BoxCollider>()->center = {0, -0.5f, 0};  // the top sinks to -0.5
  Steps(40);
  // The box rests at the floor's top plus half its own new height: -0.5 + 1 = 0.5, the height it
  // had before both changes. The ray below, at x = 4 and clear of the box, measures the floor's
  // top on its own.
  EXPECT_NEAR(box.transform().position().y, -0.5f + 1.0f, 0.03f);
  auto hit = world.Raycast({4, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, -0.5f, 1e-3f);
}

// Colliders of the same geometry share one Bullet shape; reshaping one must leave the others
// as they were, and removing the last user must not take the shape from a later one.
TEST_F(PhysicsBodies, IdenticalCollidersReshapeOneAtATime) {
  GameObject& a = Box("A", {0, 0, 0}, {1, 1, 1}, false);
  GameObject& b = Box("B", {5, 0, 0}, {1, 1, 1}, true);
  b.GetComponent<Rigidbody>()->useGravity = false;
  Steps(1);
  a.GetComponent<BoxCollider>()->size = {1, 3, 1};
  Steps(1);
  // Gives the height of the topmost surface at x. A miss becomes -100, far from any height
  // expected here, so it fails the comparison instead of reading an empty hit.
  auto top = [&](float x) {
    auto hit = world.Raycast({x, 10, 0}, {0, -1, 0});
    return hit ? hit->point.y : -100.0f;
  };
  EXPECT_NEAR(top(0), 1.5f, 1e-3f);
  EXPECT_NEAR(top(5), 0.5f, 1e-3f);
  // A has already been reshaped, so B is the last collider with the unit cube's geometry.
  // Destroying it before C is made leaves a moment in which nobody uses that geometry, and C must
  // still get a valid shape.
  engine.DestroyImmediate(b);
  GameObject& c = Box("C", {-5, 0, 0}, {1, 1, 1}, false);
  Steps(1);
  EXPECT_NEAR(top(-5), 0.5f, 1e-3f);
  EXPECT_NEAR(top(0), 1.5f, 1e-3f);
  c.GetComponent<BoxCollider>()->size = {1, 3, 1};  // now the same as A's
  Steps(1);
  EXPECT_NEAR(top(-5), 1.5f, 1e-3f);
}

TEST_F(PhysicsBodies, RaycastsFilterByLayerAndSkipTriggers) {
  Box("Near", {0, 0, 2}, {1, 1, 1}, false, kLayerPickup);
  Box("Far", {0, 0, 6}, {1, 1, 1}, true, kLayerTrack).GetComponent<Rigidbody>()->useGravity = false;
  GameObject& trigger = Box("Trigger", {0, 0, 1}, {1, 1, 0.2f}, false);
  trigger.GetComponent<BoxCollider>()->isTrigger = true;
  // The trigger's face at z = 0.9 comes before Near's at 1.5, so Near is the answer only if
  // triggers are skipped by default. The later call that passes true gets the trigger.
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Near");
  hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << kLayerTrack);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Far");
  EXPECT_NE(hit->rigidbody, nullptr);
  hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Trigger");
  // The ray ends at 1.2, past the trigger but short of Near's face at 1.5. A zero direction, next,
  // gives no hit rather than an error.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 1.2f).has_value());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}).has_value());
}

TEST_F(PhysicsBodies, ASleepingBodyStaysPutUntilHit) {
  GameObject& sleeper = Box("Sleeper", {0, 3, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *sleeper.GetComponent<Rigidbody>();
  rb.Sleep();
  // Half a second of free fall would take the body down by more than a metre, so an unchanged
  // height shows that gravity leaves a sleeper alone.
  Steps(25);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_FLOAT_EQ(sleeper.transform().position().y, 3.0f);

  Box("Hammer", {0, 4.6f, 0}, {1, 1, 1}, true);  // falls onto it
  // The gap between the boxes is 4.1 - 3.5 = 0.6 m, which takes about 0.35 s to fall. The rest of
  // this second lets the woken body drop well below 2.5.
  Steps(50);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(sleeper.transform().position().y, 2.5f);
}

TEST_F(PhysicsBodies, ForcesWakeASleepingBodyButAZeroForceDoesNot) {
  Rigidbody& rb = Floating("Body", {0, 3, 0});
  rb.Sleep();
  rb.AddForce({0, 0, 0});
  Steps(2);
  EXPECT_TRUE(rb.IsSleeping());
  rb.AddForce({0, 0, 100});
  // Checked before any step: the call itself wakes the body, as WakeUp does further down.
  EXPECT_FALSE(rb.IsSleeping());
  Steps(2);
  EXPECT_GT(rb.position().z, 0.0f);
  rb.Sleep();
  rb.WakeUp();
  EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(PhysicsBodies, BreakablePiecesStartAsleepOnEachActivation) {
  auto go = GameObject::CreateDetached("Piece");
  go->transform().SetPosition({0, 3, 0});
  go->AddComponent<BreakablePiece>();  // before the body: it marks the body to start asleep
  go->AddComponent<BoxCollider>();
  go->AddComponent<Rigidbody>();
  // Deactivated before the engine takes it over, so the SetActive(true) below is the piece's first
  // activation.
  go->SetActive(false);
  GameObject& piece = engine.Adopt(std::move(go));
  piece.SetActive(true);
  Steps(10);
  EXPECT_TRUE(piece.GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_FLOAT_EQ(piece.transform().position().y, 3.0f);
  // The piece must be awake and falling before it is switched off and on, or the last check could
  // not tell a new sleep from the old one.
  piece.GetComponent<Rigidbody>()->WakeUp();
  Steps(10);
  EXPECT_LT(piece.transform().position().y, 3.0f);
  piece.SetActive(false);
  piece.SetActive(true);
  EXPECT_TRUE(piece.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(PhysicsBodies, AnInactiveBodyStartsWithWhatWasSetAndRestartsAtRest) {
  auto go = GameObject::CreateDetached("Body");
  go->AddComponent<BoxCollider>();
  auto& rb = go->AddComponent<Rigidbody>();
  rb.useGravity = false;
  go->SetActive(false);
  GameObject& body = engine.Adopt(std::move(go));
  rb.SetVelocity({1, 0, 0});
  EXPECT_EQ(rb.velocity(), glm::vec3(1, 0, 0));
  body.SetActive(true);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
  body.SetActive(false);
  body.SetActive(true);
  // Compared exactly, with no step in between: activating again clears the velocity, whereas the
  // first activation kept the one set while inactive.
  EXPECT_EQ(rb.velocity(), glm::vec3(0));
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransformAndPushOthers) {
  GameObject& pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, true);
  pusher.GetComponent<Rigidbody>()->isKinematic = true;
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
  GameObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
  Steps(5);
  EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);  // no gravity on it
  // Forty moves of 0.1 m carry the pusher from x = -2 to 2. The faces start 1 m apart, so it meets
  // the crate after about ten steps and shoves it for the rest. The single begin checked below
  // means that contact is not reported anew while the push lasts.
  for (int i = 0; i < 40; ++i) {
    pusher.GetComponent<Rigidbody>()->MovePosition(pusher.transform().position() +
                                                   glm::vec3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 0.9f);
  EXPECT_EQ(log.Count("Crate begin Pusher"), 1);
}

// Without a material a surface has friction 0.6 and no bounce; two surfaces average.
struct MaterialCase {
  const char* name;
  std::shared_ptr<PhysicsMaterial> material;  // on both the box and the floor
  float expectedDeceleration;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MaterialCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsMaterials : public PhysicsBodies,
                         public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(PhysicsMaterials, SlidingSlowsByFrictionTimesGravity) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {100, 1, 100}, false);
  GameObject& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
  // Both surfaces get the same material, so their average is that material's own value and the
  // expected friction needs no mixing.
  for (GameObject* go : {&floor, &box})
    if (GetParam().material)
      go->GetComponent<BoxCollider>()->material = Asset<PhysicsMaterial>(GetParam().material, "");
  Steps(5);
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.SetVelocity({8, 0, 0});
  Steps(25);
  // The average over half a second is right only while the box still slides. With the strongest
  // friction here, 0.6 * 9.81 = 5.89, it has slowed from 8 to about 5 m/s, so it has not stopped.
  const float deceleration = (8 - rb.velocity().x) / (25 * kDt);
  EXPECT_NEAR(deceleration, GetParam().expectedDeceleration, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(
    Friction, PhysicsMaterials,
    ::testing::Values(
        MaterialCase{"None", nullptr, 0.6f * 9.81f},
        MaterialCase{"Ice", std::make_shared<PhysicsMaterial>(PhysicsMaterial{0, 0, 0}), 0},
        MaterialCase{"Rubber", std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.3f, 0.3f, 0}),
                     0.3f * 9.81f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, BouncinessIsAveragedAndNoneMeansNoBounce) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
  // Makes a ball whose centre starts at y = 3, with the material left unset when m is null. The
  // engine owns the ball; the returned pointer only refers to it.
  auto makeBall = [&](const std::string& name, float x, std::shared_ptr<PhysicsMaterial> m) {
    auto go = GameObject::CreateDetached(name);
    go->transform().SetPosition({x, 3, 0});
    auto& sphere = go->AddComponent<SphereCollider>();
    if (m) sphere.material = Asset<PhysicsMaterial>(m, "");
    go->AddComponent<Rigidbody>();
    go->AddComponent<physicstest::ContactRecorder>(&log, name);
    return &engine.Adopt(std::move(go));
  };
  GameObject* plain = makeBall("Plain", -3, nullptr);
  GameObject* bouncy =
      makeBall("Bouncy", 3, std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.6f, 0.6f, 1}));
  const PhysicsMaterial& none = plain->GetComponent<SphereCollider>()->effectiveMaterial();
  EXPECT_FLOAT_EQ(none.dynamicFriction, 0.6f);
  EXPECT_FLOAT_EQ(none.bounciness, 0.0f);
  float plainTop = 0, bouncyTop = 0;
  // 90 steps are 1.8 s. The fall of 2.5 m takes about 0.7 s and the half-speed rebound peaks about
  // 0.36 s later, so the loop covers the top of the bounce.
  for (int i = 0; i < 90; ++i) {
    Steps(1);
    // Heights count only after the first touch, or the starting height of 3 would be the maximum.
    if (log.Count("Plain begin Floor"))
      plainTop = std::max(plainTop, plain->transform().position().y);
    if (log.Count("Bouncy begin Floor"))
      bouncyTop = std::max(bouncyTop, bouncy->transform().position().y);
  }
  // A resting ball's centre is at its radius, 0.5, so this leaves less than 0.1 m for any hop.
  EXPECT_LT(plainTop, 0.6f);
  // Bounciness 1 against the floor's 0 gives 0.5: back up to a quarter of the 2.5 fallen.
  EXPECT_NEAR(bouncyTop - 0.5f, 0.25f * 2.5f, 0.15f);
}

// Bullet's own allocations, counted while a test looks.
int g_bulletAllocations = 0;
// This and CountingFree must stay on malloc and free, as Bullet's default functions are: a block
// obtained before the hooks were set may be released through them, and the reverse after they are
// removed.
void* CountingAlloc(size_t size) {
  ++g_bulletAllocations;
  return std::malloc(size);
}
void CountingFree(void* p) {
  std::free(p);
}

TEST_F(PhysicsBodies, ASteadyStepAllocatesNothing) {
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, false);
  std::vector<Rigidbody*> movers;
  for (int i = 0; i < 20; ++i) {
    // Lays the boxes out in five columns and four rows, 2 m apart, using integer division for the
    // row: box 7 stands at x = 0, z = -2. The 1 m gaps keep them off each other, so each box
    // touches just the floor.
    GameObject& go = Box("Box" + std::to_string(i), {(i % 5) * 2.0f - 4, 0.5f, (i / 5) * 2.0f - 4},
                         {1, 1, 1}, true);
    if (i % 2 == 0) movers.push_back(go.GetComponent<Rigidbody>());
  }
  auto drive = [&] {
    for (Rigidbody* rb : movers) {
      rb->AddForce({0, 0, 1});  // a slow crawl, so the broadphase keeps moving them
      rb->AddRelativeTorque({0, 0.001f, 0}, ForceMode::Impulse);
    }
    engine.StepPhysics();
  };
  // Past the 2 s after which the resting half falls asleep: the broadphase moves a sleeping
  // proxy to its static tree once, which allocates.
  for (int i = 0; i < 200; ++i) drive();
  btAlignedAllocSetCustom(&CountingAlloc, &CountingFree);
  g_bulletAllocations = 0;
  for (int i = 0; i < 50; ++i) drive();
  // The hooks are global to the process. Passing null brings Bullet's default functions back, so
  // later tests do not run through the counters.
  btAlignedAllocSetCustom(nullptr, nullptr);
  EXPECT_EQ(g_bulletAllocations, 0);
  // Shows that the zero above was reached with contacts being handled: twenty boxes, each on the
  // floor.
  EXPECT_GE(world.touchingPairCount(), 20u);
}

// A determinism check: same seed, same input, same poses, frame for frame.
uint64_t RunScene() {
  physicstest::EventLog log;
  Engine engine;
  PhysicsWorld::Of(engine);
  // The generator is shared, so each run has to seed it again. Otherwise the second run would go
  // on where the first stopped and build another scene.
  Random::Seed(7);
  auto floor = GameObject::CreateDetached("Floor");
  floor->AddComponent<BoxCollider>().size = {30, 1, 30};
  engine.Adopt(std::move(floor));
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 30; ++i) {
    auto go = GameObject::CreateDetached("Box");
    // The heights rise by 0.6 m per body, from 1 to 18.4, over a 4 m square, so the bodies fall
    // into one pile and collide a lot. That makes the result sensitive to the order in which
    // contacts are solved.
    go->transform().SetPosition({Random::Value() * 4 - 2, 1 + i * 0.6f, Random::Value() * 4 - 2});
    go->transform().SetEulerAngles({Random::Value() * 360, Random::Value() * 360, 0});
    if (i % 3 == 0) {
      go->AddComponent<SphereCollider>().radius = 0.3f;
    } else if (i % 3 == 1) {
      go->AddComponent<CapsuleCollider>().radius = 0.2f;
    } else {
      go->AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    }
    go->AddComponent<Rigidbody>();
    bodies.push_back(&engine.Adopt(std::move(go)));
  }
  for (int step = 0; step < 150; ++step) {
    // One body is pushed per step, in turn: 150 steps over 30 bodies give each of them five
    // pushes, at the same steps in each run.
    bodies[step % bodies.size()]->GetComponent<Rigidbody>()->AddRelativeTorque({0, 0.05f, 0},
                                                                               ForceMode::Impulse);
    engine.StepPhysics();
  }
  // The hash has to be taken here, while the engine that owns the bodies still exists.
  return physicstest::PoseHash(bodies);
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameTransforms) {
  // Two runs in one process are compared with each other and not with a stored hash, so a
  // deliberate change to the simulation needs no new constant here.
  const uint64_t first = RunScene();
  EXPECT_EQ(RunScene(), first);
}

}  // namespace
