/*
 * Drives 2D bodies and colliders through the engine's physics step and checks what comes back from
 * transforms, velocities, overlap queries and the counts of simulated bodies and fixtures. A
 * typical test builds a small scene with Ball or Floor, sets fields, calls Steps and compares
 * against figures worked out from kDt and kG, so a different step length or gravity shifts many
 * expectations together. Where a check follows a change with no step between them, that is
 * deliberate: it fixes what takes effect at once and what waits for the next step or the end of
 * the frame. The last test builds its own engines because it compares two complete runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/physics2d/Physics2DFixture.h"

using namespace platform;
using namespace physics2dtest;

namespace {

// Seconds per step that the expected values assume: 50 steps make one second.
constexpr float kDt = 0.02f;
// Signed acceleration along y, so falling speeds come out negative and -kG points up.
constexpr float kG = -9.81f;

// Turns the local x axis into world space and measures its direction, in radians from -pi to pi.
// Turns beyond half a circle wrap round, so compare only angles inside that range.
float AngleAboutZ(const Transform& t) {
  const glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

Asset<PhysicsMaterial2D> Material(float friction, float bounciness) {
  PhysicsMaterial2D m;
  m.friction = friction;
  m.bounciness = bounciness;
  return Asset<PhysicsMaterial2D>(std::make_shared<const PhysicsMaterial2D>(m), "");
}

// How each body type moves over one second from the same start: Box2D integrates the
// velocity first, then the position (after n steps y = g dt^2 n (n + 1) / 2).
struct MotionCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  RigidbodyType2D type;
  float gravityScale;
  glm::vec2 startVelocity;
  // Offset from the start at {0, 10}, not a world position; the test adds the 10 back to y.
  glm::vec2 expectedPosition;
  glm::vec2 expectedVelocity;
};

// googletest finds this through the type's namespace and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const MotionCase& c, std::ostream* os) {
  *os << c.name;
}

class Physics2DMotion : public Physics2DTest, public ::testing::WithParamInterface<MotionCase> {};

}  // namespace

TEST_P(Physics2DMotion, OneSecondFromRest) {
  const MotionCase& c = GetParam();
  Rigidbody2D& rb = *Ball("Ball", {0, 10});
  rb.bodyType = c.type;
  rb.gravityScale = c.gravityScale;
  rb.SetVelocity(c.startVelocity);
  // For gravity scale 1 the speed after 50 steps is -9.81 and the offset is -9.81 * 0.0004 * 1275
  // = -5.003. The continuous formula g t^2 / 2 would give -4.905, far outside the 1e-3 tolerance,
  // so the order of integration matters here.
  Steps(50);
  EXPECT_NEAR(rb.transform().position().x, c.expectedPosition.x, 1e-3f);
  EXPECT_NEAR(rb.transform().position().y, 10 + c.expectedPosition.y, 1e-3f);
  EXPECT_NEAR(rb.velocity().x, c.expectedVelocity.x, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, c.expectedVelocity.y, 1e-4f);
}

// The factor 1275 is 50 * 51 / 2, the step sum for n = 50; change it together with the step count
// in the test. The static case is given a velocity on purpose and must report zero afterwards.
INSTANTIATE_TEST_SUITE_P(
    Types, Physics2DMotion,
    ::testing::Values(
        MotionCase{
            "DynamicFalls", RigidbodyType2D::Dynamic, 1, {0, 0}, {0, kG* kDt* kDt * 1275}, {0, kG}},
        MotionCase{"GravityScaleTwoFallsTwiceAsFast",
                   RigidbodyType2D::Dynamic,
                   2,
                   {0, 0},
                   {0, 2 * kG* kDt* kDt * 1275},
                   {0, 2 * kG}},
        MotionCase{"GravityScaleZeroDrifts", RigidbodyType2D::Dynamic, 0, {1, 0}, {1, 0}, {1, 0}},
        MotionCase{"NegativeGravityScaleRises",
                   RigidbodyType2D::Dynamic,
                   -1,
                   {0, 0},
                   {0, -kG* kDt* kDt * 1275},
                   {0, -kG}},
        MotionCase{
            "KinematicKeepsItsVelocity", RigidbodyType2D::Kinematic, 1, {2, 1}, {2, 1}, {2, 1}},
        MotionCase{"StaticNeverMoves", RigidbodyType2D::Static, 1, {2, 1}, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TheStepWritesPositionAndRotationBackToTheTransform) {
  Rigidbody2D& rb = *Ball("Spinner", {1, 2});
  rb.gravityScale = 0;
  // Drag would eat into the spin, and the turn after 50 steps would fall short of the exact
  // quarter expected below.
  rb.angularDrag = 0;
  rb.transform().SetLocalPosition({1, 2, 7});  // z is the object's own: physics keeps it
  rb.SetVelocity({1, 0});
  rb.SetAngularVelocity(glm::half_pi<float>());  // a quarter turn a second
  Steps(50);
  EXPECT_NEAR(rb.transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(rb.transform().position().y, 2, 1e-4f);
  EXPECT_FLOAT_EQ(rb.transform().position().z, 7);
  EXPECT_NEAR(AngleAboutZ(rb.transform()), glm::half_pi<float>(), 1e-4f);
}

TEST_F(Physics2DTest, FreezeRotationKeepsTheTransformsRotation) {
  Rigidbody2D& rb = *Ball("Frozen", {0, 0});
  rb.gravityScale = 0;
  rb.freezeRotation = true;
  rb.transform().SetEulerAngles({0, 0, 30});
  // Lets the simulation take up the 30 degrees first, so the impulse then acts on a body already
  // turned.
  Steps(1);
  rb.AddTorque(5, ForceMode2D::Impulse);
  Steps(20);
  EXPECT_FLOAT_EQ(rb.angularVelocity(), 0);
  EXPECT_NEAR(AngleAboutZ(rb.transform()), glm::radians(30.0f), 1e-5f);
}

TEST_F(Physics2DTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody2D& rb = *Ball("Ball", {0, 10});
  Steps(10);
  const glm::vec2 before = rb.velocity();
  // Makes sure there is a real velocity to keep: ten steps give about -1.96. With a body still at
  // rest the checks below could not tell a kept velocity from a reset one.
  ASSERT_LT(before.y, -1);
  rb.transform().SetPosition({5, 20, 0});
  Steps(1);
  EXPECT_NEAR(rb.transform().position().x, 5, 1e-4f);
  // The step after the teleport still applies gravity before moving: -1.962 becomes -2.158, and
  // the ball ends 0.043 below 20.
  EXPECT_NEAR(rb.transform().position().y, 20 + (before.y + kG * kDt) * kDt, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, before.y + kG * kDt, 1e-4f);
}

TEST_F(Physics2DTest, MovingAParentTeleportsTheBodiesBelowIt) {
  auto parent = GameObject::CreateDetached("Parent");
  GameObject& p = Adopt(std::move(parent));
  auto child = GameObject::CreateDetached("Child");
  child->AddComponent<CircleCollider2D>();
  Rigidbody2D& rb = child->AddComponent<Rigidbody2D>();
  rb.gravityScale = 0;
  Adopt(std::move(child), &p.transform());
  // Puts the child's body into the simulation at the origin, so moving the parent has to shift an
  // existing body rather than just choose where a new one starts.
  Steps(1);
  p.transform().SetPosition({3, 4, 0});
  Steps(1);
  EXPECT_NEAR(rb.transform().position().x, 3, 1e-5f);
  EXPECT_NEAR(rb.transform().position().y, 4, 1e-5f);
  // The child has no offset of its own, so it lands exactly on the parent. The query shows that
  // the collider moved too, not just the transform.
  EXPECT_EQ(world.OverlapPointAll({3, 4}).size(), 1u);
}

TEST_F(Physics2DTest, ImpulsesAndForcesDivideByTheMass) {
  Rigidbody2D& heavy = *Ball("Heavy", {0, 0});
  Rigidbody2D& light = *Ball("Light", {5, 0});
  for (Rigidbody2D* rb : {&heavy, &light}) rb->gravityScale = 0;
  heavy.mass = 4;
  // Impulses change the velocity at once, so it is read without a step: 8 / 4 = 2 for the heavy
  // ball, 8 / 1 = 8 for the light one with its default mass.
  heavy.AddForce({8, 0}, ForceMode2D::Impulse);
  light.AddForce({8, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(heavy.velocity().x, 2, 1e-5f);
  EXPECT_NEAR(light.velocity().x, 8, 1e-5f);

  // A force acts over the coming step only.
  heavy.SetVelocity({0, 0});
  heavy.AddForce({0, 40});
  Steps(3);
  // One step of force gives 40 / 4 * 0.02 = 0.2; a force that stayed on for all three steps would
  // give 0.6.
  EXPECT_NEAR(heavy.velocity().y, 40.0f / 4 * kDt, 1e-5f);
}

TEST_F(Physics2DTest, DragSlowsByOnePlusDragTimesTheStep) {
  Rigidbody2D& rb = *Ball("Ball", {0, 0});
  rb.gravityScale = 0;
  rb.drag = 5;
  rb.SetVelocity({10, 0});
  Steps(1);
  // 10 / 1.1 = 9.091. The tolerance is tight enough to tell this from 10 * (1 - 0.1) = 9 and from
  // exponential decay, 9.048.
  EXPECT_NEAR(rb.velocity().x, 10 / (1 + 5 * kDt), 1e-4f);
}

TEST_F(Physics2DTest, ABallComesToRestOnAStaticFloor) {
  Floor(0);
  Rigidbody2D& rb = *Ball("Ball", {0, 3});
  // Three seconds, while the fall of 2.5 down to the floor takes about 0.7, which leaves plenty of
  // time to settle.
  Steps(150);
  // Box2D keeps polygons a skin (0.01) apart from what touches them.
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
}

// Bounciness and friction come from the collider's own material, else its body's.
TEST_F(Physics2DTest, MaterialsDecideBounceAndSliding) {
  Floor(0);
  Rigidbody2D& bouncy = *Ball("Bouncy", {-10, 2});
  // Set on the body; the collider has no material of its own, so this is the one that counts.
  bouncy.material = Material(0.4f, 1);
  Rigidbody2D& dull = *Ball("Dull", {-5, 2});
  Rigidbody2D& slippery = *Ball("Slippery", {5, 0.5f});
  slippery.freezeRotation = true;  // slides instead of rolling
  slippery.gameObject().GetComponent<CircleCollider2D>()->material = Material(0, 0);
  slippery.material = Material(1, 0);  // the collider's own wins
  // The balls share one floor but never meet: even without friction this one would only get from
  // -20 to -14 in the two seconds, short of the bouncy ball at -10.
  Rigidbody2D& grippy = *Ball("Grippy", {-20, 0.5f});
  grippy.freezeRotation = true;
  grippy.material = Material(1, 0);
  slippery.SetVelocity({3, 0});
  grippy.SetVelocity({3, 0});

  float bouncyPeak = 0;
  float dullPeak = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // The drop of 1.5 takes about 0.55 s, or 28 steps, and a full rebound peaks near step 55.
    // Starting after 40 leaves out the initial height, which would otherwise pass for a bounce.
    if (i > 40) {  // after the first landing
      bouncyPeak = std::max(bouncyPeak, bouncy.transform().position().y);
      dullPeak = std::max(dullPeak, dull.transform().position().y);
    }
  }
  EXPECT_GT(bouncyPeak, 1.8f);
  EXPECT_LT(dullPeak, 0.55f);
  // Had the body's friction of 1 won over the collider's 0, this ball would have stopped like the
  // grippy one.
  EXPECT_NEAR(slippery.velocity().x, 3, 0.05f);
  EXPECT_NEAR(grippy.velocity().x, 0, 1e-3f);
}

TEST_F(Physics2DTest, LayersThatDoNotCollidePassThroughEachOther) {
  constexpr int kBlob = 8;
  constexpr int kGround = 12;
  Floor(0, kGround);
  Rigidbody2D& stays = *Ball("Stays", {-2, 1}, 0.5f, true, kBlob);
  Rigidbody2D& falls = *Ball("Falls", {2, 1}, 0.5f, true, 3);
  world.SetLayerCollision(3, kGround, false);
  // Asked with the layers swapped: the setting holds for the pair, whichever comes first.
  EXPECT_FALSE(world.GetLayerCollision(kGround, 3));
  EXPECT_TRUE(world.GetLayerCollision(kBlob, kGround));
  Steps(60);
  EXPECT_NEAR(stays.transform().position().y, 0.5f, 0.02f);
  // In 60 steps of free fall the ball drops about 7.2, from 1 to about -6.2.
  EXPECT_LT(falls.transform().position().y, -2);

  // Moving the resting ball to a layer that does not meet the floor drops it at once.
  stays.gameObject().SetLayer(3);
  // The ball already touches the floor, so the layer change must undo an existing contact and not
  // just filter new ones. Thirty free steps then take it from 0.5 to about -1.3.
  Steps(30);
  EXPECT_LT(stays.transform().position().y, 0);
  EXPECT_THROW(world.SetLayerCollision(32, 0, false), std::out_of_range);
}

TEST_F(Physics2DTest, CollidersBelowABodyMoveWithItAndTakeTheScaleOnTheWay) {
  auto body = GameObject::CreateDetached("Body");
  body->transform().SetPosition({0, 10, 0});
  Rigidbody2D& rb = body->AddComponent<Rigidbody2D>();
  rb.gravityScale = 0;
  GameObject& b = Adopt(std::move(body));
  auto arm = GameObject::CreateDetached("Arm");
  arm->transform().SetLocalPosition({2, 0, 0});
  arm->transform().SetLocalScale({2, 2, 1});
  // Centred 2 to the side of the body, the scaled circle spans x from 1 to 3. The points 2.9 and
  // 3.1 below bracket that edge; without the scale it would end at 2.5 and the first query would
  // miss.
  CircleCollider2D& circle = arm->AddComponent<CircleCollider2D>();  // radius 0.5, scaled: 1
  Adopt(std::move(arm), &b.transform());
  rb.SetVelocity({0, -1});
  Steps(50);
  EXPECT_EQ(circle.attachedRigidbody(), &rb);
  EXPECT_NEAR(b.transform().position().y, 9, 1e-4f);
  const auto hits = world.OverlapPointAll({2.9f, 9});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], &circle);
  EXPECT_TRUE(world.OverlapPointAll({3.1f, 9}).empty());
}

TEST_F(Physics2DTest, AColliderWithoutABodyIsStaticAndFollowsItsTransform) {
  Ball("Post", {0, 0}, 0.5f, false);
  Steps(1);
  // at() throws if nothing is found, so a missing collider fails the test instead of reading past
  // the end.
  Collider2D* post = world.OverlapPointAll({0, 0}).at(0);
  EXPECT_EQ(post->attachedRigidbody(), nullptr);
  EXPECT_TRUE(post->isSimulated());
  Steps(50);
  EXPECT_EQ(post->transform().position(), glm::vec3(0));

  post->transform().SetPosition({4, 0, 0});
  // No step since the move: the queries already have to see the collider at its new place.
  EXPECT_TRUE(world.OverlapPointAll({0, 0}).empty());
  EXPECT_EQ(world.OverlapPointAll({4, 0.5f}).size(), 1u);  // on the edge counts
}

TEST_F(Physics2DTest, AddingABodyAboveAStaticColliderTakesItAlong) {
  auto go = GameObject::CreateDetached("Later");
  go->transform().SetPosition({0, 5, 0});
  CircleCollider2D& circle = go->AddComponent<CircleCollider2D>();
  GameObject& obj = Adopt(std::move(go));
  // Gives the collider a static body of its own first, the one that the added Rigidbody2D must
  // replace.
  Steps(1);
  ASSERT_EQ(circle.attachedRigidbody(), nullptr);
  Rigidbody2D& rb = obj.AddComponent<Rigidbody2D>();
  Steps(10);
  EXPECT_EQ(circle.attachedRigidbody(), &rb);
  EXPECT_LT(obj.transform().position().y, 5);
  EXPECT_EQ(world.simulatedCounts().bodies, 1u);  // the static body it had is gone

  // Without its body the collider is static again, where the body left it.
  const float y = obj.transform().position().y;
  // Disabling the body detaches the collider at once. The exact comparison of y after ten more
  // steps shows that nothing pulls it down any longer.
  rb.SetEnabled(false);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_FLOAT_EQ(obj.transform().position().y, y);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
  EXPECT_TRUE(circle.isSimulated());
}

// A polygon is cut into the triangles of its ear clipping; slivers too thin to simulate are
// left out, and a new outline is rebuilt at the next step.
TEST_F(Physics2DTest, PolygonsBecomeTrianglesWithoutTheDegenerateOnes) {
  auto go = GameObject::CreateDetached("Shape");
  PolygonCollider2D& polygon = go->AddComponent<PolygonCollider2D>();
  Adopt(std::move(go));
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().fixtures, 2u);  // the default unit square

  // Ear clipping turns n corners into n - 2 triangles: 2 for the square, 4 for this L of six
  // corners.
  polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_EQ(world.simulatedCounts().fixtures, 2u);  // not before the next step
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().fixtures, 4u);
  EXPECT_EQ(world.OverlapPointAll({1.5f, 1.5f}).size(), 0u);  // the L's missing corner
  EXPECT_EQ(world.OverlapPointAll({0.5f, 1.5f}).size(), 1u);

  // A spike thinner than the solver's slop is cut off as its own ear and left out.
  polygon.SetPoints({{0, 0}, {1, 0}, {1, 1}, {0.5001f, 1}, {0.50005f, 5}, {0.5f, 1}, {0, 1}});
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().fixtures, 3u);
  EXPECT_TRUE(world.OverlapPointAll({0.50005f, 3}).empty());
  EXPECT_EQ(world.OverlapPointAll({0.5f, 0.5f}).size(), 1u);

  // Two points enclose no area, so no fixture remains, yet the collider still counts as simulated.
  polygon.SetPoints({{0, 0}, {1, 1}});
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().fixtures, 0u);
  EXPECT_TRUE(polygon.isSimulated());
}

TEST_F(Physics2DTest, QueriesFilterByLayerAndListInCreationOrder) {
  Ball("A", {0, 0}, 1, false, 0);
  // Created between two colliders of layer 0 and placed furthest right, so a list grouped by layer
  // (A, C, B) or sorted by x (C, A, B) would fail the order check.
  Ball("B", {0.5f, 0}, 1, false, 5);
  Ball("C", {-0.5f, 0}, 1, false, 0);
  const auto all = world.OverlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->gameObject().name(), "A");
  EXPECT_EQ(all[1]->gameObject().name(), "B");
  EXPECT_EQ(all[2]->gameObject().name(), "C");
  // The mask has one bit per layer; 1u << 5 lets through layer 5 alone.
  const auto layer5 = world.OverlapPointAll({0, 0}, 1u << 5);
  ASSERT_EQ(layer5.size(), 1u);
  EXPECT_EQ(layer5[0]->gameObject().name(), "B");
}

// What leaves the simulation leaves Box2D at once; what comes back starts at rest.
TEST_F(Physics2DTest, DeactivatingAndDestroyingTakeBodiesOutAtOnce) {
  Rigidbody2D& a = *Ball("A", {0, 10});
  Rigidbody2D& b = *Ball("B", {5, 10});
  Ball("Post", {-5, 0}, 0.5f, false);
  Steps(10);
  // Two balls and the static body that the post gets for its collider.
  EXPECT_EQ(world.simulatedCounts().bodies, 3u);

  a.gameObject().SetActive(false);
  EXPECT_EQ(world.simulatedCounts().bodies, 2u);
  EXPECT_EQ(world.simulatedCounts().fixtures, 2u);
  EXPECT_FALSE(a.isSimulated());
  a.gameObject().SetActive(true);
  Steps(1);
  // Ten steps had brought the ball to about -1.96. One step after its return it moves at only
  // -0.196, so the old velocity was dropped.
  EXPECT_NEAR(a.velocity().y, kG * kDt, 1e-5f);  // fell from rest again

  engine.Destroy(b.gameObject());
  EXPECT_EQ(world.simulatedCounts().bodies, 3u);  // deferred to the end of the frame
  engine.RunFrames(1);
  EXPECT_EQ(world.simulatedCounts().bodies, 2u);

  // Destroys just the collider component, not its object; the static body goes with it, which
  // leaves ball A alone.
  engine.DestroyImmediate(*world.OverlapPointAll({-5, 0}).at(0));
  EXPECT_EQ(world.simulatedCounts().bodies, 1u);
  EXPECT_EQ(world.simulatedCounts().fixtures, 1u);
}

// The same scene stepped twice from scratch gives the same bits.
TEST(Physics2DDeterminism, TheSameInputsGiveTheSameResults) {
  // Each run owns its engine, so no contacts, caches or creation order carry over from the first
  // to the second.
  auto run = [] {
    Engine engine;
    PhysicsWorld2D::Of(engine);
    auto floor = GameObject::CreateDetached("Floor");
    // The top rises to a ridge at (1, 0.5), so balls landing on either side meet a slope instead
    // of a level surface.
    floor->AddComponent<PolygonCollider2D>().SetPoints(
        {{-5, -1}, {5, -1}, {5, 0}, {1, 0.5f}, {-5, 0}});
    engine.Adopt(std::move(floor));
    // The engine owns these bodies and they die with it when the lambda returns; only the copied
    // floats leave it.
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 20; ++i) {
      auto ball = GameObject::CreateDetached("Ball");
      // Spreads the balls from (-3, 2) to (2.89, 15.3) with radii from 0.2 to 0.39, so they land
      // one after another and at different places.
      ball->transform().SetPosition({-3 + 0.31f * i, 2 + 0.7f * i, 0});
      ball->AddComponent<CircleCollider2D>().radius = 0.2f + 0.01f * i;
      bodies.push_back(&ball->AddComponent<Rigidbody2D>());
      engine.Adopt(std::move(ball));
    }
    for (int i = 0; i < 200; ++i) engine.StepPhysics();
    std::vector<float> poses;
    for (Rigidbody2D* rb : bodies) {
      poses.push_back(rb->transform().position().x);
      poses.push_back(rb->transform().position().y);
      poses.push_back(AngleAboutZ(rb->transform()));
    }
    return poses;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  // Compares exactly, without a tolerance: a difference in the last digit of one coordinate or
  // angle fails the test.
  EXPECT_EQ(first, second);
}
