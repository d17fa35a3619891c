// The world's structure in Box2D: bodies, the colliders on them and their fixtures.

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"
#include "platform/physics2d/SimulationMembership2D.h"
#include "platform/physics2d/TransformPlacement2D.h"

namespace platform {

namespace {

// Removes the first match and keeps the order of the rest; a value that is not there is ignored.
template <class T, class P>
void EraseOne(std::vector<T>& v, const P& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// Expects a body without a record. Colliders are claimed last, because attaching one needs the
// finished Box2D body and its record.
void PhysicsWorld2D::Impl::CreateBody(Rigidbody2D& rb) {
  auto sim = std::make_unique<Body2DSim>();
  sim->object = &rb.gameObject();
  sim->rigidbody = &rb;
  sim->layer = sim->object->layer();
  const Transform& t = sim->object->transform();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  def.position = ToB2(glm::vec2(t.position()));
  def.angle = AngleOf(t.rotation());
  // Velocities set while the body was not simulated were stored in these start fields by
  // SetBodyVelocity and SetBodyAngularVelocity.
  def.linearVelocity = ToB2(rb.startVelocity_);
  def.angularVelocity = rb.startAngularVelocity_;
  // The record is allocated on its own, so this address stays valid when `bodies` grows or moves
  // its pointers.
  def.userData.pointer = reinterpret_cast<uintptr_t>(sim.get());
  sim->body = world.CreateBody(&def);
  // Marks the pose just read as synced, so that it does not count as a transform set by code.
  sim->syncedVersion = t.hierarchyVersion();
  rb.sim_ = sim.get();
  Body2DSim& added = *sim;
  bodies.push_back(std::move(sim));
  ApplyBodySettings(added);

  std::vector<Collider2D*> claimed;
  CollectBodyColliders(rb.gameObject(), rb.gameObject(), claimed);
  for (Collider2D* c : claimed) {
    // This may delete a static body's record from `bodies`; `added` still holds, since only the
    // owning pointers shift.
    if (c->sim_) RemoveColliderSim(*c);  // it was static, or moved with a body above
    AttachCollider(*c, added);
  }
}

// An owner that is not simulated yet does not hold the collider back: it gets a static body for
// now, and CreateBody moves it over when it claims its colliders.
void PhysicsWorld2D::Impl::PlaceCollider(Collider2D& c) {
  Rigidbody2D* owner = OwnerBodyOf(c);
  if (owner && owner->sim_) {
    AttachCollider(c, *owner->sim_);
    return;
  }
  // `rigidbody` stays null, which is how the other methods recognise a body that belongs to a
  // single static collider.
  auto sim = std::make_unique<Body2DSim>();
  sim->object = &c.gameObject();
  sim->layer = sim->object->layer();
  const Transform& t = sim->object->transform();
  b2BodyDef def;  // static
  def.position = ToB2(glm::vec2(t.position()));
  def.angle = AngleOf(t.rotation());
  def.userData.pointer = reinterpret_cast<uintptr_t>(sim.get());
  sim->body = world.CreateBody(&def);
  sim->syncedVersion = t.hierarchyVersion();
  Body2DSim& added = *sim;
  bodies.push_back(std::move(sim));
  AttachCollider(c, added);
}

// The links are set before BuildFixtures, which reads the collider and owner from the record.
void PhysicsWorld2D::Impl::AttachCollider(Collider2D& c, Body2DSim& owner) {
  auto sim = std::make_unique<Collider2DSim>();
  sim->collider = &c;
  sim->owner = &owner;
  c.sim_ = sim.get();
  owner.colliders.push_back(&c);
  BuildFixtures(*sim, c.Describe(), PlacementOf(c, owner));
  colliders.push_back(std::move(sim));
}

// Walks up from the collider, putting each parent's placement outside what is gathered so far. The
// body's own position and rotation are left out because the Box2D body carries them. With a body
// scale of 2, a child at local x = 3 lies at x = 6. A collider on the body's own object gets the
// scale alone.
Placement2D PhysicsWorld2D::Impl::PlacementOf(const Collider2D& c, const Body2DSim& owner) {
  const Transform& bodyTransform = owner.object->transform();
  Placement2D inner;
  for (const Transform* t = &c.transform(); t && t != &bodyTransform; t = t->parent())
    inner = LocalPlacement(*t).Then(inner);
  return ScaleOnly(bodyTransform.lossyScale()).Then(inner);
}

const PhysicsMaterial2D& PhysicsWorld2D::Impl::EffectiveMaterial(const Collider2D& c,
                                                                 const Body2DSim& owner) {
  // Static, because the caller receives a reference.
  static const PhysicsMaterial2D fallback;
  if (c.material) return *c.material;
  if (owner.rigidbody && owner.rigidbody->material) return *owner.rigidbody->material;
  return fallback;
}

// Makes one fixture per convex piece and appends it, so old fixtures must be destroyed first when
// a shape is rebuilt.
void PhysicsWorld2D::Impl::BuildFixtures(Collider2DSim& sim, Shape2D shape,
                                         const Placement2D& placement) {
  const PhysicsMaterial2D& material = EffectiveMaterial(*sim.collider, *sim.owner);
  for (const ConvexPiece2D& piece : BuildConvexPieces(shape, placement)) {
    // Both shapes are declared outside the branches because `def.shape` points at one of them
    // until CreateFixture has cloned it.
    b2CircleShape circle;
    b2PolygonShape triangle;
    b2FixtureDef def;
    if (piece.circle) {
      circle.m_p = ToB2(piece.center);
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else {
      const b2Vec2 corners[3] = {ToB2(piece.corners[0]), ToB2(piece.corners[1]),
                                 ToB2(piece.corners[2])};
      triangle.Set(corners, 3);
      def.shape = &triangle;
    }
    def.density = 1;  // the body's mass is spread by area, then scaled to `mass`
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&sim);
    sim.fixtures.push_back(sim.owner->body->CreateFixture(&def));
  }
  // Moved only after the pieces are built from it. The record keeps what the fixtures were made
  // with.
  sim.shape = std::move(shape);
  sim.placement = placement;
  sim.friction = material.friction;
  sim.bounciness = material.bounciness;
  // Creating a fixture with density makes Box2D recompute the body's mass, which overwrites the
  // component's own value.
  sim.owner->massDirty = true;
}

void PhysicsWorld2D::Impl::DestroyFixtures(Collider2DSim& sim) {
  for (b2Fixture* f : sim.fixtures) sim.owner->body->DestroyFixture(f);
  sim.fixtures.clear();
  sim.owner->massDirty = true;
}

// Frees `sim`, so the reference is dead afterwards. Fixtures and the owner's collider list are
// left to the caller.
void PhysicsWorld2D::Impl::DeleteColliderSim(Collider2DSim& sim) {
  sim.collider->sim_ = nullptr;
  colliders.erase(std::find_if(colliders.begin(), colliders.end(),
                               [&](const auto& p) { return p.get() == &sim; }));
}

void PhysicsWorld2D::Impl::RemoveColliderSim(Collider2D& c) {
  Collider2DSim& sim = *c.sim_;
  Body2DSim& owner = *sim.owner;
  EraseOne(owner.colliders, &c);
  // A static body holds just this collider, so its fixtures go with the body and need no separate
  // removal.
  if (!owner.rigidbody) {
    DeleteColliderSim(sim);
    DeleteBodySim(owner);
    return;
  }
  DestroyFixtures(sim);
  DeleteColliderSim(sim);
}

void PhysicsWorld2D::Impl::DeleteBodySim(Body2DSim& sim) {
  // Box2D would destroy the joints with the body; they are taken out first, so that no
  // joint record is left pointing at a freed joint.
  for (b2JointEdge* e = sim.body->GetJointList(); e;) {
    // Read first, because the edge is part of the joint that DestroyJoint frees. The component is
    // likewise fetched before its record goes.
    b2JointEdge* next = e->next;
    auto* jsim = reinterpret_cast<Joint2DSim*>(e->joint->GetUserData().pointer);
    SpringJoint2D& j = *jsim->joint;
    DestroyJoint(*jsim);
    // A joint that is still enabled goes back to waiting and can be made again once both ends are
    // simulated.
    if (WantsSimulation(j)) waitingJoints.emplace_back(j);
    e = next;
  }
  world.DestroyBody(sim.body);
  if (sim.rigidbody) sim.rigidbody->sim_ = nullptr;
  bodies.erase(
      std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &sim; }));
}

void PhysicsWorld2D::Impl::RemoveBody(Rigidbody2D& rb) {
  Body2DSim& sim = *rb.sim_;
  // The colliders that stay (only the body went) become static or join a body above.
  const std::vector<Collider2D*> leaving = sim.colliders;
  for (Collider2D* c : leaving) {
    // Only the pointers are dropped here; DeleteBodySim below destroys the body together with its
    // fixtures.
    c->sim_->fixtures.clear();  // destroyed with the body
    DeleteColliderSim(*c->sim_);
    if (WantsSimulation(*c)) pendingColliders.emplace_back(*c);
  }
  sim.colliders.clear();
  DeleteBodySim(sim);
}

// Flags the contacts and lets the broad phase look for pairs again; Box2D applies the result in
// its next step.
void PhysicsWorld2D::Impl::Refilter(Body2DSim& sim) {
  for (Collider2D* c : sim.colliders)
    for (b2Fixture* f : c->sim_->fixtures) f->Refilter();
}

}  // namespace platform
