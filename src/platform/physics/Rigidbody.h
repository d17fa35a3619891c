#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btRigidBody;

namespace platform {

class PhysicsWorld;
struct SimObject;

enum class ForceMode {
  Force,           // continuous: acts over the coming step, scaled by the body's mass
  Impulse,         // an instant change of momentum
  Acceleration,    // continuous, ignoring the mass
  VelocityChange,  // an instant change of velocity, ignoring the mass
};

// A simulated rigid body on its object. The body is placed at the object's origin, which is
// also its centre of mass; the colliders on the object and below it (down to the next body)
// give its shape and inertia. Setting the object's transform teleports the body; after each
// step the body's pose is written back to the transform.
//
// Public fields may be changed at any time; the world applies them before the next use.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // velocity lost per second, as v / (1 + drag * dt) per step
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;         // moved only by its transform; pushes others, is never pushed
  float maxAngularVelocity = 7.0f;  // radians per second

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& w);

  glm::vec3 position() const;
  glm::quat rotation() const;
  // Teleports body and transform at once, keeping the velocity.
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  // Kinematic bodies move there over the next step (pushing what they meet); dynamic ones
  // teleport.
  void MovePosition(const glm::vec3& p);
  void MoveRotation(const glm::quat& q);

  // World frame. Forces on a sleeping body wake it (a zero force does not).
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Body frame: the vector is given along the body's own axes.
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Asleep, a body does not move until something hits it, a force is added or it is woken.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Where to draw the body, `stepFraction` (Time::fixedStepFraction) of a step after the
  // last physics step: between its poses before and after that step, so that motion stepped
  // at 50 Hz looks smooth on any display rate (drawn up to one step behind). The transform's
  // own pose when the body did not move in the last step or code has moved it since.
  void DrawnPose(float stepFraction, glm::vec3& position, glm::quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 private:
  friend class PhysicsWorld;

  struct Applied {
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    float dt = -1;
    bool useGravity = true;
    bool isKinematic = false;
  };

  // The simulated body, with pending structure and settings applied; null when the
  // component is not simulated (inactive object, disabled, never enabled).
  btRigidBody* Body() const;

  PhysicsWorld* world_ = nullptr;
  SimObject* sim_ = nullptr;
  Applied applied_;
  // Used while not simulated: the state the body starts with when it is.
  glm::vec3 startVelocity_{0};
  glm::vec3 startAngularVelocity_{0};
  bool startAsleep_ = false;
  // The poses around the last step that moved the body, for DrawnPose; valid while the
  // world's step count is `steppedAt_` and the transform's version is `stepVersion_`.
  glm::vec3 stepFromPosition_{0};
  glm::quat stepFromRotation_{1, 0, 0, 0};
  glm::vec3 stepToPosition_{0};
  glm::quat stepToRotation_{1, 0, 0, 0};
  uint64_t steppedAt_ = 0;
  uint64_t stepVersion_ = 0;
  // Kinematic: the step its transform was last set for (the pose it left is stepFrom*).
  uint64_t kinematicMovedFor_ = 0;
};

}  // namespace platform
