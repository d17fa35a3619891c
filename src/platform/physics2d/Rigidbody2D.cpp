/*
 * Passes velocity, force and wake calls on to the physics world, which OnEnable looks up. Until
 * the first enable there is no world: velocities are kept in the start fields, forces and torques
 * are dropped, and the body reports itself as not awake.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace platform {

glm::vec2 Rigidbody2D::velocity() const {
  return world_ ? world_->BodyVelocity(*this) : startVelocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
  if (world_) {
    world_->SetBodyVelocity(*this, v);
  } else {
    startVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  return world_ ? world_->BodyAngularVelocity(*this) : startAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
  if (world_) {
    world_->SetBodyAngularVelocity(*this, w);
  } else {
    startAngularVelocity_ = w;
  }
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (world_) world_->AddBodyForce(*this, force, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (world_) world_->AddBodyTorque(*this, torque, mode);
}

bool Rigidbody2D::IsAwake() const {
  return world_ && world_->BodyAwake(*this);
}

void Rigidbody2D::WakeUp() {
  if (world_) world_->WakeBody(*this);
}

void Rigidbody2D::OnEnable() {
  // Set before BodyEnabled, so the body already answers through the world during that call.
  world_ = &PhysicsWorld2D::Of(*gameObject().engine());
  world_->BodyEnabled(*this);
}

// `world_` is kept, so later calls still go to the world while disabled.
void Rigidbody2D::OnDisable() {
  if (world_) world_->BodyDisabled(*this);
}

void Rigidbody2D::OnLayerChanged() {
  if (world_) world_->BodyLayerChanged(*this);
}

}  // namespace platform
