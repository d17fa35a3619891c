// The world's set-up and its world-wide settings. The Box2D work lives in the
// PhysicsWorld2D*.cpp files beside this one (see PhysicsWorld2DImpl.h).

#include "platform/physics2d/PhysicsWorld2D.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/Physics2DPressLayer.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"

namespace platform {

// Every layer starts out colliding with every other. Box2D keeps only a pointer to the filter, so
// the filter is a member that lives beside the world.
PhysicsWorld2D::Impl::Impl() : world(b2Vec2(0, -9.81f)), filter(layerMasks) {
  layerMasks.fill(kAllLayers);
  world.SetContactFilter(&filter);
  b2BodyDef def;  // static, at the origin
  // Has no Body2DSim and is not in `bodies`, so loops over the records pass it by.
  ground = world.CreateBody(&def);
}

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
  if (auto* world = engine.FindPhysicsStepper<PhysicsWorld2D>()) return *world;
  auto& world = static_cast<PhysicsWorld2D&>(
      engine.AddOwnedPhysicsStepper(std::make_unique<PhysicsWorld2D>(engine)));
  // Reached only when the world is new. The world is already registered here, so a lookup made
  // during this call finds it.
  Physics2DPressLayer::Of(engine);
  return world;
}

PhysicsWorld2D::PhysicsWorld2D(Engine&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Normally empty by now (the scenes go first); components left over forget this world.
  for (auto& b : impl_->bodies)
    if (b->rigidbody) {
      // The record is freed with `impl_`, and a later call through `world_` would reach a
      // destroyed world, so both pointers go.
      b->rigidbody->sim_ = nullptr;
      b->rigidbody->world_ = nullptr;
    }
  for (auto& c : impl_->colliders) {
    c->collider->sim_ = nullptr;
    c->collider->world_ = nullptr;
  }
  for (auto& j : impl_->joints) {
    j->joint->sim_ = nullptr;
    j->joint->world_ = nullptr;
  }
  // Queued components may have no record yet, so the loops above can miss them. Empty refs are
  // skipped.
  for (const Ref<Rigidbody2D>& rb : impl_->pendingBodies)
    if (rb) rb->world_ = nullptr;
  for (const Ref<Collider2D>& c : impl_->pendingColliders)
    if (c) c->world_ = nullptr;
  for (const Ref<SpringJoint2D>& j : impl_->waitingJoints)
    if (j) j->world_ = nullptr;
}

glm::vec2 PhysicsWorld2D::gravity() const {
  return ToGlm(impl_->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(glm::vec2 g) {
  impl_->world.SetGravity(ToB2(g));
  // Box2D lets sleeping bodies sleep on when gravity changes, so a resting body would ignore the
  // new value. Static and kinematic bodies do not react to gravity.
  for (auto& b : impl_->bodies)
    if (b->body->GetType() == b2_dynamicBody) b->body->SetAwake(true);
}

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
  // Checked before the shifts below, which are undefined for a negative count or one of 32 and up.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer index out of range");
  auto& masks = impl_->layerMasks;
  const uint32_t bitA = 1u << a;
  const uint32_t bitB = 1u << b;
  // Both rows change, which keeps the matrix symmetric: switching off 3 and 5 clears bit 5 in
  // masks[3] and bit 3 in masks[5].
  if (collide) {
    masks[a] |= bitB;
    masks[b] |= bitA;
  } else {
    masks[a] &= ~bitB;
    masks[b] &= ~bitA;
  }
  // Existing contacts keep their earlier filter result until they are flagged for another look.
  for (auto& body : impl_->bodies)
    if (body->layer == a || body->layer == b) impl_->Refilter(*body);
}

bool PhysicsWorld2D::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer index out of range");
  return LayersCollide(impl_->layerMasks, a, b);
}

uint64_t PhysicsWorld2D::stepCount() const {
  return impl_->stepCount;
}

}  // namespace platform
