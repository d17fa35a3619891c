#include "platform/physics2d/SpringJoint2D.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace platform {

float SpringJoint2D::currentDistance() const {
  return world_ ? world_->JointCurrentDistance(*this) : 0.0f;
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  wantsConnectedBody_ = body != nullptr;
}

void SpringJoint2D::OnEnable() {
  // Content and copies set the body directly, before the joint is first enabled.
  if (connectedBody_) wantsConnectedBody_ = true;
  reportedUnmakeable_ = false;
  world_ = &PhysicsWorld2D::Of(*gameObject().engine());
  world_->JointEnabled(*this);
}

void SpringJoint2D::OnDisable() {
  if (world_) world_->JointDisabled(*this);
}

}  // namespace platform
