#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/PhysicsStepper.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

class Collider2D;
class Engine;
class SpringJoint2D;

// The engine's 2D physics: one Box2D world in the xy plane, gravity (0, -9.81), stepped
// once per engine physics step (8 velocity and 3 position iterations), beside the 3D
// world. A step:
//   1. makes what was enabled since the last one (bodies, then colliders, then joints);
//   2. teleports the bodies whose transforms code has set;
//   3. applies changed fields: body settings, shapes, materials, joint distances and
//      springs (a new anchor or connected body remakes the joint);
//   4. runs one Box2D step;
//   5. writes the poses of the awake bodies back to their transforms.
// A body, collider or joint leaving the simulation (disabled, deactivated, destroyed) is
// taken out of Box2D at once; a body takes its joints with it. Everything happens in
// creation order, so the same inputs give the same results.
class PhysicsWorld2D : public PhysicsStepper {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // The engine's 2D world, created on first use and owned by the engine; also adds the
  // press layer that hands pointer presses to 2D colliders.
  static PhysicsWorld2D& Of(Engine& engine);

  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  void Simulate(float dt) override;

  glm::vec2 gravity() const;
  void SetGravity(glm::vec2 g);

  // Whether objects on layers a and b collide (the engine's layer numbers); every pair does
  // unless told otherwise. Takes effect at the next step, also for touching pairs.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // The colliders whose shapes hold `point`, on the layers of `layerMask` (bit n = layer n),
  // in creation order. A point on an edge counts.
  std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask = kAllLayers);

  // What Box2D holds now (the world's own anchor for world-point joints aside).
  struct Counts {
    size_t bodies = 0;
    size_t fixtures = 0;
    size_t joints = 0;
  };
  Counts simulatedCounts() const;
  uint64_t stepCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class SpringJoint2D;
  struct Impl;

  // --- called by the components ---
  void ColliderEnabled(Collider2D& c);
  void ColliderDisabled(Collider2D& c);
  void ColliderLayerChanged(Collider2D& c);
  Rigidbody2D* AttachedBodyOf(const Collider2D& c) const;
  void BodyEnabled(Rigidbody2D& rb);
  void BodyDisabled(Rigidbody2D& rb);
  void BodyLayerChanged(Rigidbody2D& rb);
  glm::vec2 BodyVelocity(const Rigidbody2D& rb);
  void SetBodyVelocity(Rigidbody2D& rb, glm::vec2 v);
  float BodyAngularVelocity(const Rigidbody2D& rb);
  void SetBodyAngularVelocity(Rigidbody2D& rb, float w);
  void AddBodyForce(Rigidbody2D& rb, glm::vec2 force, ForceMode2D mode);
  void AddBodyTorque(Rigidbody2D& rb, float torque, ForceMode2D mode);
  bool BodyAwake(const Rigidbody2D& rb);
  void WakeBody(Rigidbody2D& rb);
  void JointEnabled(SpringJoint2D& j);
  void JointDisabled(SpringJoint2D& j);
  float JointCurrentDistance(const SpringJoint2D& j);

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
