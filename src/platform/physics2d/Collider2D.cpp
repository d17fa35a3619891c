#include "platform/physics2d/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace platform {
namespace {

// Process-wide, so the relative order of any two colliders is their order of construction.
uint64_t g_nextCollider2DSequence = 1;

}  // namespace

Collider2D::Collider2D() : sequence_(g_nextCollider2DSequence++) {}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return world_ ? world_->AttachedBodyOf(*this) : nullptr;
}

void Collider2D::OnEnable() {
  world_ = &PhysicsWorld2D::Of(*gameObject().engine());
  world_->ColliderEnabled(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->ColliderDisabled(*this);
}

void Collider2D::OnLayerChanged() {
  if (world_) world_->ColliderLayerChanged(*this);
}

}  // namespace platform
