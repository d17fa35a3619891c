// What the components call: enable and disable hooks, layer changes, and the body and
// joint state they read and set. Reads and writes flush first, so a component enabled this
// frame answers from Box2D at once.

#include "platform/core/GameObject.h"
#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"

namespace platform {

// Only queued: the flush makes bodies before colliders, so a body enabled later in the same frame
// can still be the owner.
void PhysicsWorld2D::ColliderEnabled(Collider2D& c) {
  impl_->pendingColliders.emplace_back(c);
}

void PhysicsWorld2D::ColliderDisabled(Collider2D& c) {
  if (c.sim_) impl_->RemoveColliderSim(c);
}

void PhysicsWorld2D::ColliderLayerChanged(Collider2D& c) {
  // Part of a body: filtered by the body's object.
  if (!c.sim_ || c.sim_->owner->rigidbody) return;
  c.sim_->owner->layer = c.gameObject().layer();
  impl_->Refilter(*c.sim_->owner);
}

// Null for a static collider and also for one that is not in Box2D yet.
Rigidbody2D* PhysicsWorld2D::AttachedBodyOf(const Collider2D& c) const {
  return c.sim_ ? c.sim_->owner->rigidbody : nullptr;
}

void PhysicsWorld2D::BodyEnabled(Rigidbody2D& rb) {
  impl_->pendingBodies.emplace_back(rb);
}

// CreateBody reads these start values when the body is enabled again. A velocity set after the
// disabling is stored in them and kept.
void PhysicsWorld2D::BodyDisabled(Rigidbody2D& rb) {
  // Back in the simulation, a body starts at rest.
  rb.startVelocity_ = glm::vec2(0);
  rb.startAngularVelocity_ = 0;
  if (rb.sim_) impl_->RemoveBody(rb);
}

void PhysicsWorld2D::BodyLayerChanged(Rigidbody2D& rb) {
  if (!rb.sim_) return;
  rb.sim_->layer = rb.gameObject().layer();
  impl_->Refilter(*rb.sim_);
}

// The flush comes before the look at `sim_`, since it may be what creates the record.
glm::vec2 PhysicsWorld2D::BodyVelocity(const Rigidbody2D& rb) {
  impl_->Flush();
  return rb.sim_ ? ToGlm(rb.sim_->body->GetLinearVelocity()) : rb.startVelocity_;
}

void PhysicsWorld2D::SetBodyVelocity(Rigidbody2D& rb, glm::vec2 v) {
  impl_->Flush();
  if (rb.sim_) {
    rb.sim_->body->SetLinearVelocity(ToB2(v));
  } else {
    // Kept until CreateBody hands it to the new Box2D body.
    rb.startVelocity_ = v;
  }
}

float PhysicsWorld2D::BodyAngularVelocity(const Rigidbody2D& rb) {
  impl_->Flush();
  return rb.sim_ ? rb.sim_->body->GetAngularVelocity() : rb.startAngularVelocity_;
}

void PhysicsWorld2D::SetBodyAngularVelocity(Rigidbody2D& rb, float w) {
  impl_->Flush();
  if (rb.sim_) {
    rb.sim_->body->SetAngularVelocity(w);
  } else {
    rb.startAngularVelocity_ = w;
  }
}

void PhysicsWorld2D::AddBodyForce(Rigidbody2D& rb, glm::vec2 force, ForceMode2D mode) {
  impl_->Flush();
  // Unlike a velocity, a force on a body that is not simulated is dropped, not stored.
  if (!rb.sim_) return;
  // A zero force must not wake a sleeping body, so calling this each frame with zero lets it rest.
  const bool wake = force != glm::vec2(0);
  // An impulse changes the velocity at once: (4, 0) on a mass of 2 adds 2 to x. A force is
  // gathered and acts over the next step's duration.
  if (mode == ForceMode2D::Impulse) {
    rb.sim_->body->ApplyLinearImpulseToCenter(ToB2(force), wake);
  } else {
    rb.sim_->body->ApplyForceToCenter(ToB2(force), wake);
  }
}

void PhysicsWorld2D::AddBodyTorque(Rigidbody2D& rb, float torque, ForceMode2D mode) {
  impl_->Flush();
  if (!rb.sim_) return;
  // As with forces, zero torque leaves a sleeping body asleep.
  const bool wake = torque != 0;
  if (mode == ForceMode2D::Impulse) {
    rb.sim_->body->ApplyAngularImpulse(torque, wake);
  } else {
    rb.sim_->body->ApplyTorque(torque, wake);
  }
}

// False as well for a body that is not simulated.
bool PhysicsWorld2D::BodyAwake(const Rigidbody2D& rb) {
  impl_->Flush();
  return rb.sim_ && rb.sim_->body->IsAwake();
}

void PhysicsWorld2D::WakeBody(Rigidbody2D& rb) {
  impl_->Flush();
  if (rb.sim_) rb.sim_->body->SetAwake(true);
}

// Waits in its own list because the other end may be enabled later, even several steps on.
void PhysicsWorld2D::JointEnabled(SpringJoint2D& j) {
  impl_->waitingJoints.emplace_back(j);
}

// DestroyJoint also clears `sim_`; a joint still waiting has no record to remove.
void PhysicsWorld2D::JointDisabled(SpringJoint2D& j) {
  if (j.sim_) impl_->DestroyJoint(*j.sim_);
}

// Measured between the two anchors as the bodies stand now, not the rest length. Zero can also
// mean that the joint has not been made.
float PhysicsWorld2D::JointCurrentDistance(const SpringJoint2D& j) {
  impl_->Flush();
  return j.sim_ ? j.sim_->b2joint->GetCurrentLength() : 0.0f;
}

}  // namespace platform
