/*
 * Gives game code its handle on a Bullet body that PhysicsWorld creates and owns. Velocity, force
 * and sleep calls go through Body(), which first lets the world apply pending changes, and fall
 * back to the start values or do nothing while there is no body. Pose calls touch only the
 * transform, which the world keeps in step with the body. OnEnable has to run first, as it finds
 * the world that the other calls rely on.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SimObject.h"

namespace platform {

// Called for every use of the body (a car's step makes three): the world's pending structure
// and this body's settings are looked at, and the world is asked to apply them only when
// one of them changed.
btRigidBody* Rigidbody::Body() const {
  if (!world_) return nullptr;
  const Applied& a = applied_;
  // Exact float comparison is enough, since it only asks whether a field was changed since it was
  // applied. The step length counts as a setting too, so a new dt also leads to Prepare.
  const bool settled = sim_ && !world_->pending_ && mass == a.mass && drag == a.drag &&
                       angularDrag == a.angularDrag && useGravity == a.useGravity &&
                       isKinematic == a.isKinematic && a.dt == world_->lastDt_;
  // Prepare may set sim_, so the return below has to read it again.
  if (!settled) world_->Prepare(const_cast<Rigidbody&>(*this));
  return sim_ ? sim_->body.get() : nullptr;
}

void Rigidbody::OnEnable() {
  world_ = &PhysicsWorld::Of(*gameObject().engine());
  world_->BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->BodyDisabled(*this);
}

void Rigidbody::OnLayerChanged() {
  if (world_) world_->BodyLayerChanged(*this);
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* b = Body();
  return b ? ToGlm(b->getLinearVelocity()) : startVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  btRigidBody* b = Body();
  if (!b) {
    // Kept for when the body is simulated; until then velocity() returns it.
    startVelocity_ = v;
    return;
  }
  if (sim_->kinematic) return;
  b->setLinearVelocity(ToBt(v));
  // Setting zero must not wake a sleeping body, so code may clear the velocity each step without
  // keeping it awake.
  if (v != glm::vec3(0)) b->activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = Body();
  return b ? ToGlm(b->getAngularVelocity()) : startAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  btRigidBody* b = Body();
  if (!b) {
    startAngularVelocity_ = w;
    return;
  }
  if (sim_->kinematic) return;
  b->setAngularVelocity(ToBt(w));
  if (w != glm::vec3(0)) b->activate();
}

// The transform is written back after every step and a set transform teleports the body at
// the next one, so the transform is always the body's pose as the game sees it.
glm::vec3 Rigidbody::position() const {
  return transform().position();
}
glm::quat Rigidbody::rotation() const {
  return transform().rotation();
}

void Rigidbody::DrawnPose(float stepFraction, glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = transform();
  // Both tests are needed: the step count drops poses left from an earlier step, and the version
  // drops them once code has moved the object or a parent, so a teleport shows at once instead of
  // being blended away.
  const bool interpolating =
      world_ && steppedAt_ == world_->stepCount() && t.hierarchyVersion() == stepVersion_;
  if (!interpolating) {
    position = t.position();
    rotation = t.rotation();
    return;
  }
  const float f = glm::clamp(stepFraction, 0.0f, 1.0f);
  // From x = 2 to x = 4 with f = 0.25 this draws x = 2.5.
  position = glm::mix(stepFromPosition_, stepToPosition_, f);
  rotation = glm::slerp(stepFromRotation_, stepToRotation_, f);
}
void Rigidbody::SetPosition(const glm::vec3& p) {
  transform().SetPosition(p);
}
void Rigidbody::SetRotation(const glm::quat& q) {
  transform().SetRotation(q);
}
void Rigidbody::MovePosition(const glm::vec3& p) {
  transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const glm::quat& q) {
  transform().SetRotation(q);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* b = Body();
  if (!b || sim_->kinematic || force == glm::vec3(0)) return;
  // Bullet integrates nothing for a sleeping body, forces included.
  b->activate();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies a force by the inverse mass, so dividing by it first cancels the mass:
      // with mass 2 (inverse 0.5), an acceleration of 3 becomes a force of 6, which Bullet turns
      // back into 3.
      b->applyCentralForce(f / b->getInvMass());  // dynamic, so the inverse mass is above 0
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + f);
      break;
  }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
  // The rotation turns the body's own axes into world axes, as AddForce expects.
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* b = Body();
  if (!b || sim_->kinematic || torque == glm::vec3(0)) return;
  b->activate();
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Summed in the record instead of passed to applyTorque, which would scale it by the inverse
      // inertia. Several calls before a step add up, and Sleep drops the sum.
      sim_->pendingAngularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t);
      break;
  }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::Sleep() {
  btRigidBody* b = Body();
  if (!b) {
    startAsleep_ = true;
    return;
  }
  if (sim_->kinematic) return;
  // Motion and gathered forces are cleared before the state changes, so that nothing left over
  // moves the body when it wakes.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  sim_->pendingAngularAcceleration = glm::vec3(0);
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // Cleared before Body(), which may have the world set the body up from the start values.
  startAsleep_ = false;
  // The true forces activation; without it Bullet ignores the call for a kinematic body.
  if (btRigidBody* b = Body()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Body();
  return b ? b->getActivationState() == ISLAND_SLEEPING : startAsleep_;
}

}  // namespace platform
