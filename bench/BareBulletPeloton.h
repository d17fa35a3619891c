#pragma once

// The floor the game's physics step is measured against: the peloton of the straight race
// rig (StraightRace.h) in plain Bullet, with its own code and no game objects. It has the
// same boxes, masses, damping, materials, forces and torques on the same road, and the game
// world's broadphase and solver settings, so that the game's step divided by this one's is
// what the game adds.

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CrowdRig.h"
#include "StraightRace.h"
#include "platform/physics/PhysicsWorld.h"

namespace benchrig {

constexpr float kReferenceDt = 0.02f;  // the engine's fixed step

// Where car i of the grid starts, in Bullet's vector.
inline btVector3 BtGridPosition(int i) {
  const glm::vec3 at = GridPosition(i);
  return {at.x, at.y, at.z};
}

// Bullet's hooks (material mixing, manifold starts and ends) are the process's, and the
// game's world sets its own: while it lives, the reference steps with Bullet's defaults, as
// a program of its own would, and pays nothing for the game's.
class BulletDefaults {
 public:
  BulletDefaults()
      : added_(gContactAddedCallback),
        started_(gContactStartedCallback),
        ended_(gContactEndedCallback),
        friction_(gCalculateCombinedFrictionCallback),
        restitution_(gCalculateCombinedRestitutionCallback) {
    gContactAddedCallback = nullptr;
    gContactStartedCallback = nullptr;
    gContactEndedCallback = nullptr;
    gCalculateCombinedFrictionCallback = &btManifoldResult::calculateCombinedFriction;
    gCalculateCombinedRestitutionCallback = &btManifoldResult::calculateCombinedRestitution;
  }
  ~BulletDefaults() {
    gContactAddedCallback = added_;
    gContactStartedCallback = started_;
    gContactEndedCallback = ended_;
    gCalculateCombinedFrictionCallback = friction_;
    gCalculateCombinedRestitutionCallback = restitution_;
  }
  BulletDefaults(const BulletDefaults&) = delete;
  BulletDefaults& operator=(const BulletDefaults&) = delete;

 private:
  ContactAddedCallback added_;
  ContactStartedCallback started_;
  ContactEndedCallback ended_;
  CalculateCombinedCallback friction_;
  CalculateCombinedCallback restitution_;
};

// A controller of the car's form: a proportional-derivative term on an error.
struct Pd {
  float p, d;
  float lastError = 0;
  float Update(float error, float dt) {
    const float derivative = (error - lastError) / dt;
    lastError = error;
    return p * error + d * derivative;
  }
};

// The peloton in plain Bullet: a 1 x 0.5 x 1.8 box of 1 kg per car, angular drag 2, the
// car and road materials, a speed controller pushing along the car's nose, an anti-slip
// force and a yaw torque impulse holding the road's heading. No game objects, no contact
// tracking, no material callback.
class BareBulletPeloton {
 public:
  // The straight road alone, or the crowd rig's narrowing and wrecks (CrowdRig.h).
  enum Layout { kStraight, kCrowd };

  // `world` is the game world's settings, which the reference takes over.
  explicit BareBulletPeloton(int carCount, const platform::PhysicsSettings& world = {},
                             Layout layout = kStraight) {
    // The game world's construction: pool sizes, dbvt broadphase with the world's
    // prediction, sequential impulse solver with its default settings, no forced bound
    // updates of static objects.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = world.manifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = world.collisionAlgorithmPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->setVelocityPrediction(world.broadphasePrediction);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity({0, -9.81f, 0});
    world_->setForceUpdateAllAabbs(false);

    // The game averages the two materials (car 0.4, road 0.6); Bullet multiplies the two
    // frictions. These give the same car-road (0.5) and car-car (0.4) friction.
    const float carFriction = std::sqrt(0.4f);
    const float roadFriction = 0.5f / carFriction;

    roadShape_ = std::make_unique<btBoxShape>(btVector3(2500, 0.25f, 15));
    road_ = std::make_unique<btRigidBody>(0.0f, nullptr, roadShape_.get());
    road_->setWorldTransform(btTransform(btQuaternion::getIdentity(), {1500, -0.25f, 0}));
    road_->setFriction(roadFriction);
    road_->setRestitution(0);
    world_->addRigidBody(road_.get());
    // Walls and wrecks have the game's default material (0.6), as the road has: the same
    // friction here gives car-wall and car-wreck 0.5, wreck-road and wreck-wreck 0.62.
    if (layout == kCrowd)
      for (const WallSpec& spec : NarrowingWalls()) {
        walls_.push_back(
            {std::make_unique<btBoxShape>(btVector3(spec.size.x, spec.size.y, spec.size.z) * 0.5f),
             nullptr});
        Wall& wall = walls_.back();
        wall.body = std::make_unique<btRigidBody>(0.0f, nullptr, wall.shape.get());
        wall.body->setWorldTransform(
            btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(spec.yawDegrees)),
                        {spec.center.x, spec.center.y, spec.center.z}));
        wall.body->setFriction(roadFriction);
        wall.body->setRestitution(0);
        world_->addRigidBody(wall.body.get());
      }

    carShape_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.25f, 0.9f));
    btVector3 inertia;
    carShape_->calculateLocalInertia(1.0f, inertia);
    // Drag as v / (1 + drag * dt) per step, as the game's bodies have it.
    const float angularDamping = 1.0f - std::pow(1.0f + 2.0f * kReferenceDt, -1.0f / kReferenceDt);
    const btQuaternion facingX(btVector3(0, 1, 0), SIMD_HALF_PI);
    cars_.reserve(static_cast<size_t>(carCount));
    for (int i = 0; i < carCount; ++i) {
      btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, carShape_.get(), inertia);
      ci.m_startWorldTransform = btTransform(facingX, BtGridPosition(i));
      const bool wreck = layout == kCrowd && IsWreck(i);
      ci.m_friction = wreck ? roadFriction : carFriction;
      ci.m_restitution = 0;
      ci.m_angularDamping = angularDamping;
      ci.m_linearSleepingThreshold = world.sleepLinearThreshold;
      ci.m_angularSleepingThreshold = world.sleepAngularThreshold;
      cars_.push_back({std::make_unique<btRigidBody>(ci), wreck});
      world_->addRigidBody(cars_.back().body.get());
    }
  }

  ~BareBulletPeloton() {
    for (auto& car : cars_) world_->removeRigidBody(car.body.get());
    for (auto& wall : walls_) world_->removeRigidBody(wall.body.get());
    world_->removeRigidBody(road_.get());
  }

  // The mean speed and the number of touching pairs, to see that both pelotons race alike.
  double MeanSpeed() const {
    double sum = 0;
    for (const Car& car : cars_) sum += car.body->getLinearVelocity().length();
    return sum / static_cast<double>(cars_.size());
  }
  int TouchingPairs() const {
    int touching = 0;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
      if (dispatcher_->getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
    return touching;
  }

  void Step() {
    const BulletDefaults bare;
    for (Car& car : cars_)
      if (!car.wreck) AddForces(car);
    world_->stepSimulation(kReferenceDt, 0, kReferenceDt);
  }

 private:
  struct Car {
    std::unique_ptr<btRigidBody> body;
    bool wreck = false;  // no forces: it lies where it is pushed
    Pd speed{5.3f, 0.01f};
    Pd heading{4.3f, 0.6f};
  };

  static void AddForces(Car& car) {
    btRigidBody& b = *car.body;
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    const btVector3 nose = basis.getColumn(2);
    const btVector3 right = basis.getColumn(0);
    const btVector3 v = b.getLinearVelocity();
    const btVector3 slip = right * v.dot(right);
    const float u = car.speed.Update(10.0f - v.length(), kReferenceDt);
    b.activate();
    b.applyCentralForce(nose * u - slip * 0.5f);
    // The road's heading is +x; the error is the nose's yaw away from it.
    const float err = std::atan2(-nose.z(), nose.x());
    const float torque = car.heading.Update(-err, kReferenceDt);
    b.applyTorqueImpulse(basis.getColumn(1) * torque);
  }

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btBoxShape> roadShape_;
  std::unique_ptr<btRigidBody> road_;
  std::unique_ptr<btBoxShape> carShape_;
  std::vector<Car> cars_;
  struct Wall {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
  };
  std::vector<Wall> walls_;
};

}  // namespace benchrig
