#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics2d/Physics2DFixture.h"

using namespace platform;
using namespace physics2dtest;

namespace {

class Physics2DJoints : public Physics2DTest {
 protected:
  Physics2DJoints() { world.SetGravity({0, 0}); }

  // A spring on `from` toward `to` (toward a world point when `to` is null).
  SpringJoint2D& Spring(Rigidbody2D& from, Rigidbody2D* to, float frequency = 2,
                        float dampingRatio = 1) {
    SpringJoint2D& j = from.gameObject().AddComponent<SpringJoint2D>();
    j.SetConnectedBody(to);
    j.frequency = frequency;
    j.dampingRatio = dampingRatio;
    return j;
  }

  static float Gap(const Rigidbody2D& a, const Rigidbody2D& b) {
    return glm::distance(glm::vec2(a.transform().position()), glm::vec2(b.transform().position()));
  }
};

}  // namespace

TEST_F(Physics2DJoints, ANewJointRestsAtTheDistanceItWasMadeAt) {
  Rigidbody2D& a = *Ball("A", {0, 0});
  Rigidbody2D& b = *Ball("B", {3, 4});
  SpringJoint2D& j = Spring(a, &b);
  EXPECT_FALSE(j.isSimulated());  // made at the next step
  Steps(1);
  EXPECT_TRUE(j.isSimulated());
  EXPECT_FLOAT_EQ(j.distance, 5);
  EXPECT_NEAR(j.currentDistance(), 5, 1e-5f);

  // The rest distance is configured once: remaking the joint keeps a changed distance.
  j.distance = 2;
  j.SetEnabled(false);
  j.SetEnabled(true);
  Steps(1);
  EXPECT_FLOAT_EQ(j.distance, 2);
}

TEST_F(Physics2DJoints, WithoutAutoConfigurationTheGivenDistanceHolds) {
  Rigidbody2D& a = *Ball("A", {0, 0});
  Rigidbody2D& b = *Ball("B", {3, 0});
  SpringJoint2D& j = Spring(a, &b);
  j.autoConfigureDistance = false;
  j.distance = 1;
  Steps(250);
  EXPECT_FLOAT_EQ(j.distance, 1);
  EXPECT_NEAR(Gap(a, b), 1, 1e-3f);
}

// A tween drives the distance while the joint runs: the bodies follow it.
TEST_F(Physics2DJoints, TheDistanceCanChangeWhileTheJointRuns) {
  Rigidbody2D& a = *Ball("A", {0, 0});
  a.bodyType = RigidbodyType2D::Static;
  Rigidbody2D& b = *Ball("B", {2, 0});
  SpringJoint2D& j = Spring(b, &a, 4, 1);
  Steps(1);
  ASSERT_FLOAT_EQ(j.distance, 2);
  for (int i = 1; i <= 50; ++i) {
    j.distance = 2 - i / 50.0f * 1.5f;
    Steps(1);
  }
  Steps(150);
  EXPECT_NEAR(b.transform().position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(j.currentDistance(), 0.5f, 1e-3f);
}

// The spring's softness: an undamped spring overshoots and swings back; a frequency of 0
// makes a rigid rod that holds its length through a swing under gravity.
TEST_F(Physics2DJoints, FrequencyZeroIsARigidRod) {
  world.SetGravity({0, -9.81f});
  Rigidbody2D& pivot = *Ball("Pivot", {0, 0}, 0.1f);
  pivot.bodyType = RigidbodyType2D::Static;
  Rigidbody2D& bob = *Ball("Bob", {2, 0}, 0.1f);
  SpringJoint2D& rod = Spring(bob, &pivot, 0, 0);
  float longest = 0;
  float shortest = 10;
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    longest = std::max(longest, Gap(bob, pivot));
    shortest = std::min(shortest, Gap(bob, pivot));
    lowest = std::min(lowest, bob.transform().position().y);
  }
  EXPECT_FLOAT_EQ(rod.distance, 2);
  EXPECT_LT(longest - 2, 0.01f);
  EXPECT_LT(2 - shortest, 0.01f);
  EXPECT_LT(lowest, -1.98f);  // it swung through the bottom

  // Switched to a soft spring while it runs, it stretches under the load.
  rod.frequency = 1;
  rod.dampingRatio = 0.5f;
  Steps(200);
  EXPECT_GT(Gap(bob, pivot), 2.05f);
}

TEST_F(Physics2DJoints, WithoutAConnectedBodyTheConnectedAnchorIsAWorldPoint) {
  Rigidbody2D& b = *Ball("B", {0, 0});
  SpringJoint2D& j = Spring(b, nullptr, 3, 1);
  j.autoConfigureDistance = false;
  j.distance = 0;
  j.connectedAnchor = {3, 4};
  Steps(150);
  EXPECT_NEAR(b.transform().position().x, 3, 0.01f);
  EXPECT_NEAR(b.transform().position().y, 4, 0.01f);

  // Moving the anchor remakes the joint there; one joint all along.
  j.connectedAnchor = {-2, 1};
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().joints, 1u);
  Steps(150);
  EXPECT_NEAR(b.transform().position().x, -2, 0.01f);
  EXPECT_NEAR(b.transform().position().y, 1, 0.01f);
}

TEST_F(Physics2DJoints, AnchorsAreInTheirObjectsOwnSpace) {
  Rigidbody2D& a = *Ball("A", {0, 0});
  a.bodyType = RigidbodyType2D::Static;
  a.transform().SetEulerAngles({0, 0, 90});  // its own x axis points up
  Rigidbody2D& b = *Ball("B", {0, 0});
  SpringJoint2D& j = Spring(b, &a, 3, 1);
  j.autoConfigureDistance = false;
  j.distance = 0;
  j.connectedAnchor = {2, 0};
  j.anchor = {1, 0};
  b.freezeRotation = true;
  Steps(200);
  // B's anchor (one right of B) meets A's (two up from A).
  EXPECT_NEAR(b.transform().position().x, -1, 0.01f);
  EXPECT_NEAR(b.transform().position().y, 2, 0.01f);
}

TEST_F(Physics2DJoints, DisablingRemovesTheJointAtOnceAndEnablingMakesItAgain) {
  Rigidbody2D& a = *Ball("A", {0, 0});
  Rigidbody2D& b = *Ball("B", {2, 0});
  SpringJoint2D& j = Spring(a, &b);
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().joints, 1u);
  j.SetEnabled(false);
  EXPECT_EQ(world.simulatedCounts().joints, 0u);
  EXPECT_FALSE(j.isSimulated());
  EXPECT_FLOAT_EQ(j.currentDistance(), 0);
  j.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().joints, 1u);

  // A body that leaves takes the joint along; it comes back with the body.
  b.gameObject().SetActive(false);
  EXPECT_EQ(world.simulatedCounts().joints, 0u);
  Steps(3);
  EXPECT_FALSE(j.isSimulated());
  b.gameObject().SetActive(true);
  Steps(1);
  EXPECT_TRUE(j.isSimulated());
}

// Box2D destroys a body's joints with it; the bridge takes them out first, so nothing is
// freed twice (the sanitizer run proves it) and the joint component stays, unsimulated.
struct DestroyCase {
  const char* name;
  const char* destroyed;  // "A" (the joint's own body), "B" (the connected one), "Joint"
  bool wholeObject;
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
  *os << c.name;
}

class Physics2DJointDestroy : public Physics2DJoints,
                              public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(Physics2DJointDestroy, TakesTheJointOutAtOnceAndForGood) {
  const DestroyCase& c = GetParam();
  Rigidbody2D& a = *Ball("A", {0, 0});
  Rigidbody2D& b = *Ball("B", {2, 0});
  Ref<SpringJoint2D> joint = &Spring(a, &b);
  Ref<SpringJoint2D> other = &Spring(b, &a);
  Steps(1);
  ASSERT_EQ(world.simulatedCounts().joints, 2u);

  const std::string what = c.destroyed;
  if (what == "Joint") {
    engine.DestroyImmediate(*joint);
  } else {
    Rigidbody2D& body = what == "A" ? a : b;
    if (c.wholeObject) {
      engine.DestroyImmediate(body.gameObject());
    } else {
      engine.DestroyImmediate(body);
    }
  }
  const size_t left = what == "Joint" ? 1u : 0u;
  EXPECT_EQ(world.simulatedCounts().joints, left);
  Steps(20);
  EXPECT_EQ(world.simulatedCounts().joints, left);
  if (SpringJoint2D* j = joint.get()) {
    EXPECT_FALSE(j->isSimulated());
  }
  if (SpringJoint2D* j = other.get(); j && what != "Joint") {
    EXPECT_FALSE(j->isSimulated());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Physics2DJointDestroy,
                         ::testing::Values(DestroyCase{"OwnBodyObject", "A", true},
                                           DestroyCase{"OwnBodyComponent", "A", false},
                                           DestroyCase{"ConnectedBodyObject", "B", true},
                                           DestroyCase{"ConnectedBodyComponent", "B", false},
                                           DestroyCase{"JointComponent", "Joint", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DJoints, AJointThatCannotBeMadeSaysWhyOnce) {
  LogCapture log;
  auto go = GameObject::CreateDetached("Loose");
  go->AddComponent<SpringJoint2D>();
  GameObject& loose = Adopt(std::move(go));
  Rigidbody2D& self = *Ball("Self", {0, 0});
  SpringJoint2D& selfJoint = Spring(self, &self);
  Steps(5);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "SpringJoint2D on \"Loose\" needs a Rigidbody2D on its object"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "SpringJoint2D on \"Self\" is connected to its own body"));
  EXPECT_EQ(world.simulatedCounts().joints, 0u);

  // Given what it lacked and enabled again, it is made.
  loose.AddComponent<Rigidbody2D>();
  Rigidbody2D& other = *Ball("Other", {1, 0});
  selfJoint.SetConnectedBody(&other);
  selfJoint.SetEnabled(false);
  selfJoint.SetEnabled(true);
  loose.GetComponent<SpringJoint2D>()->SetEnabled(false);
  loose.GetComponent<SpringJoint2D>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(world.simulatedCounts().joints, 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// A joint given a body never falls back to a world point, even when the body is destroyed
// before the joint was first made; given no body (or none again), it holds to the world.
TEST_F(Physics2DJoints, AJointWhoseBodyIsGoneBeforeItIsMadeStaysOut) {
  Rigidbody2D& a = *Ball("A", {0, 0});
  Rigidbody2D& b = *Ball("B", {2, 0});
  SpringJoint2D& j = Spring(a, &b);
  engine.DestroyImmediate(b.gameObject());
  Steps(5);
  EXPECT_FALSE(j.isSimulated());
  EXPECT_EQ(j.connectedBody(), nullptr);

  j.SetConnectedBody(nullptr);
  Steps(1);
  EXPECT_TRUE(j.isSimulated());
  EXPECT_EQ(world.simulatedCounts().joints, 1u);
}
