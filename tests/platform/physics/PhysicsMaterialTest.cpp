// How surfaces mix: each object carries its collider's friction and Bullet averages two of
// them; a compound whose parts differ is mixed point by point; a material changed while
// sliding takes effect at the next step; and another Bullet world in the process keeps
// Bullet's own rule.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsFixture.h"

using namespace platform;
using namespace physicstest;

namespace {

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

Asset<PhysicsMaterial> Surface(float friction) {
  return Asset<PhysicsMaterial>(
      std::make_shared<PhysicsMaterial>(PhysicsMaterial{friction, friction, 0}), "");
}

class PhysicsMaterials : public PhysicsTest {
 protected:
  // Slides `body` along x at 6 m/s for `steps` steps and gives its mean deceleration.
  float Deceleration(Rigidbody& body, int steps = 20) {
    body.SetVelocity({6, 0, 0});
    const float before = body.velocity().x;
    Steps(steps);
    return (before - body.velocity().x) / (static_cast<float>(steps) * kDt);
  }

  // A body of two 1 x 0.5 x 1 boxes, one behind the other along x, with their own
  // materials, resting on the floor.
  Rigidbody& TwoPartSled(Asset<PhysicsMaterial> rear, Asset<PhysicsMaterial> front) {
    auto root = GameObject::CreateDetached("Sled");
    root->transform().SetPosition({0, 0.25f, 0});
    Rigidbody& rb = root->AddComponent<Rigidbody>();
    rb.angularDrag = 0;
    for (float x : {-0.6f, 0.6f}) {
      auto part = GameObject::CreateDetached(x < 0 ? "Rear" : "Front");
      part->transform().SetLocalPosition({x, 0, 0});
      auto& box = part->AddComponent<BoxCollider>();
      box.size = {1, 0.5f, 1};
      box.material = x < 0 ? rear : front;
      part.release()->transform().SetParent(&root->transform(), false);
    }
    engine.Adopt(std::move(root));
    Steps(10);
    return rb;
  }

  void IceFloor() {
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {200, 1, 20}, false);
    floor.GetComponent<BoxCollider>()->material = Surface(0);
  }
};

// On ice (0) each part slides by half its own friction, carrying its share of the weight
// (which braking and pitch move between the parts): one material for the whole sled would
// give 0 or 0.3 g, the parts' own give something in between.
struct SledCase {
  const char* name;
  float rear, front;
  float low, high;  // the deceleration's bounds, in g
};

void PrintTo(const SledCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsSleds : public PhysicsMaterials, public ::testing::WithParamInterface<SledCase> {};

TEST_P(PhysicsSleds, EachPartOfACompoundSlidesOnItsOwnMaterial) {
  const SledCase& c = GetParam();
  IceFloor();
  Rigidbody& sled = TwoPartSled(Surface(c.rear), Surface(c.front));
  const float decel = Deceleration(sled) / kG;
  EXPECT_GE(decel, c.low);
  EXPECT_LE(decel, c.high);
}

INSTANTIATE_TEST_SUITE_P(Parts, PhysicsSleds,
                         ::testing::Values(SledCase{"BothIce", 0, 0, -0.01f, 0.01f},
                                           SledCase{"BothRubber", 0.6f, 0.6f, 0.28f, 0.32f},
                                           SledCase{"IceBehindRubber", 0, 0.6f, 0.04f, 0.26f},
                                           SledCase{"RubberBehindIce", 0.6f, 0, 0.04f, 0.26f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A material set while the body slides (a wrecked car loses its tyres' grip) takes effect
// at the next step, for a single box and for one part of a compound.
TEST_F(PhysicsMaterials, AMaterialChangedWhileSlidingTakesEffectAtTheNextStep) {
  IceFloor();
  GameObject& box = Box("Box", {0, 0.5f, 4}, {1, 1, 1}, true);
  box.GetComponent<BoxCollider>()->material = Surface(0);
  Rigidbody& sled = TwoPartSled(Surface(0), Surface(0));
  Steps(10);
  Rigidbody& single = *box.GetComponent<Rigidbody>();
  EXPECT_NEAR(Deceleration(single, 5), 0, 0.01f);
  box.GetComponent<BoxCollider>()->material = {};  // the default, 0.6: 0.3 on ice
  EXPECT_NEAR(Deceleration(single) / kG, 0.3f, 0.02f);

  EXPECT_NEAR(Deceleration(sled, 5), 0, 0.01f);
  sled.gameObject().transform().Find("Front")->gameObject().GetComponent<BoxCollider>()->material =
      Surface(0.6f);
  const float decel = Deceleration(sled) / kG;
  EXPECT_GT(decel, 0.04f);
  EXPECT_LT(decel, 0.26f);
}

// The mixing rule is the engine's, not the process's: a plain Bullet world next to it (a
// benchmark's reference) still multiplies its frictions.
TEST_F(PhysicsMaterials, APlainBulletWorldBesideItKeepsBulletsProductRule) {
  Box("Floor", {0, -0.5f, 0}, {200, 1, 20}, false);
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld bare(&dispatcher, &broadphase, &solver, &config);
  bare.setGravity({0, -kG, 0});
  btBoxShape floorShape({100, 0.5f, 10});
  btRigidBody floor(0, nullptr, &floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
  floor.setFriction(0.5f);
  bare.addRigidBody(&floor);
  btBoxShape boxShape({0.5f, 0.5f, 0.5f});
  btVector3 inertia;
  boxShape.calculateLocalInertia(1, inertia);
  btRigidBody box(1, nullptr, &boxShape, inertia);
  box.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}));
  box.setFriction(0.8f);
  box.setActivationState(DISABLE_DEACTIVATION);
  bare.addRigidBody(&box);
  for (int i = 0; i < 10; ++i) bare.stepSimulation(kDt, 0, kDt);
  box.setLinearVelocity({6, 0, 0});
  for (int i = 0; i < 20; ++i) {
    bare.stepSimulation(kDt, 0, kDt);
    Steps(1);  // the engine's world steps in between
  }
  const float decel = (6 - box.getLinearVelocity().x()) / (20 * kDt) / kG;
  EXPECT_NEAR(decel, 0.5f * 0.8f, 0.03f);  // the average would be 0.65
  bare.removeRigidBody(&box);
  bare.removeRigidBody(&floor);
}

}  // namespace
