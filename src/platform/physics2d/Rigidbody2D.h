#pragma once

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/physics2d/PhysicsMaterial2D.h"

namespace platform {

class PhysicsWorld2D;
struct Body2DSim;

enum class RigidbodyType2D {
  Dynamic,    // moved by forces, gravity, contacts and joints
  Kinematic,  // moved only by its velocity and its transform; pushes dynamic bodies
  Static,     // never moves unless its transform is set
};

enum class ForceMode2D {
  Force,    // acts over the coming step, scaled by the mass
  Impulse,  // an instant change of momentum
};

// A simulated 2D body in the xy plane on its object. Its pose is the object's world
// position (x, y) and its rotation about z; the colliders on the object and below it (down
// to the next body) give its shape. The centre of mass is the centroid of the shapes, and
// `mass` is spread over them by area. After each step the pose is written back to the
// transform; setting the transform by code teleports the body, keeping its velocity.
//
// Public fields may be changed at any time; the world applies them before the next step.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1.0f;
  float gravityScale = 1.0f;
  float drag = 0.0f;  // velocity lost per second, as v / (1 + drag * dt) per step
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  // Given to the colliders that have none of their own; none: the engine default.
  Asset<PhysicsMaterial2D> material;

  // Units per second; radians per second, counter-clockwise seen from the 2D camera.
  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float w);

  // World frame, through the centre of mass. A non-zero force wakes a sleeping body.
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  void WakeUp();
  // Whether the body is in the simulation now.
  bool isSimulated() const { return sim_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 private:
  friend class PhysicsWorld2D;

  PhysicsWorld2D* world_ = nullptr;
  Body2DSim* sim_ = nullptr;  // set by the world while simulated
  // Used while not simulated: the velocities the body starts with when it is.
  glm::vec2 startVelocity_{0};
  float startAngularVelocity_ = 0;
};

}  // namespace platform
