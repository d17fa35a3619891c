/*
 * Connects a collider to its engine's PhysicsWorld. OnEnable finds and stores the world; the
 * disable and layer hooks report to that stored world and do nothing before the first enable.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SimObject.h"

namespace platform {
namespace {

// Process-wide, so the relative order of any two colliders is their order of construction.
uint64_t g_nextColliderSequence = 1;

const PhysicsMaterial& DefaultMaterial() {
  // Static, so the reference effectiveMaterial returns stays valid after the call.
  static const PhysicsMaterial material;
  return material;
}

}  // namespace

Collider::Collider() : sequence_(g_nextColliderSequence++) {}

Rigidbody* Collider::attachedRigidbody() const {
  if (!sim_ || sim_->kind == SimKind::Static) return nullptr;
  return sim_->rigidbody.get();
}

const PhysicsMaterial& Collider::effectiveMaterial() const {
  // Chosen on each call, so assigning or clearing material shows up in MaterialChanged.
  return material ? *material : DefaultMaterial();
}

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Of(*gameObject().engine());
  world_->ColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (world_) world_->ColliderDisabled(*this);
}

void Collider::OnLayerChanged() {
  if (world_) world_->ColliderLayerChanged(*this);
}

}  // namespace platform
