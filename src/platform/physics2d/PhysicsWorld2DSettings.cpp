// Applying the fields code changed between steps: body settings, shapes and materials.

#include <algorithm>
#include <utility>

#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"

namespace platform {

namespace {

// Floor for the mass given to Box2D, so a `mass` of zero or below still makes a dynamic body that
// can be moved.
constexpr float kMinMass = 1e-6f;

}  // namespace

void PhysicsWorld2D::Impl::ApplyBodySettings(Body2DSim& sim) {
  Rigidbody2D& rb = *sim.rigidbody;
  Body2DSim::Applied& a = sim.applied;
  b2Body& body = *sim.body;
  // Box2D's own type is compared too, so a body that drifted from the field is corrected even when
  // the recorded value matches.
  if (rb.bodyType != a.type || body.GetType() != ToB2(rb.bodyType)) {
    body.SetType(ToB2(rb.bodyType));
    a.type = rb.bodyType;
    // Box2D recomputes mass from the fixtures inside SetType and SetFixedRotation, which discards
    // the mass set here, so both mark it dirty.
    sim.massDirty = true;
  }
  if (rb.gravityScale != a.gravityScale) body.SetGravityScale(a.gravityScale = rb.gravityScale);
  // The raw field is recorded and only the value passed on is clamped: a drag of -1 acts as 0 and
  // isn't applied again on each call.
  if (rb.drag != a.drag) body.SetLinearDamping(std::max(0.0f, a.drag = rb.drag));
  if (rb.angularDrag != a.angularDrag)
    body.SetAngularDamping(std::max(0.0f, a.angularDrag = rb.angularDrag));
  if (rb.freezeRotation != body.IsFixedRotation()) {
    body.SetFixedRotation(rb.freezeRotation);
    sim.massDirty = true;
  }
  if (rb.mass != a.mass) {
    a.mass = rb.mass;
    sim.massDirty = true;
  }
  ApplyMassIfDirty(sim);
}

// Lets Box2D work out mass, centre and inertia from the fixtures, then rescales them to the wanted
// mass. With fixtures weighing 4 and an inertia of 2, a `mass` of 1 gives an inertia of 0.5.
void PhysicsWorld2D::Impl::ApplyMassIfDirty(Body2DSim& sim) {
  if (!sim.massDirty) return;
  sim.massDirty = false;
  b2Body& body = *sim.body;
  body.ResetMassData();
  if (!sim.rigidbody || body.GetType() != b2_dynamicBody) return;
  b2MassData data;
  body.GetMassData(&data);
  const float mass = std::max(kMinMass, sim.rigidbody->mass);
  if (data.mass > 0) {
    data.I *= mass / data.mass;  // about the body's origin, so it scales like the mass
  } else {
    // Without fixture mass there is nothing to scale: the body moves as a point at its origin, and
    // zero inertia keeps torque from turning it.
    data.center = b2Vec2(0, 0);
    data.I = 0;
  }
  data.mass = mass;
  body.SetMassData(&data);
}

void PhysicsWorld2D::Impl::ApplyColliderChanges(Collider2DSim& sim) {
  Shape2D shape = sim.collider->Describe();
  const Placement2D placement = PlacementOf(*sim.collider, *sim.owner);
  // The comparison is exact, so any change of outline, offset or scale rebuilds the fixtures, and
  // that ends the call.
  if (!(shape == sim.shape) || !(placement == sim.placement)) {
    DestroyFixtures(sim);
    BuildFixtures(sim, std::move(shape), placement);
    return;
  }
  const PhysicsMaterial2D& material = EffectiveMaterial(*sim.collider, *sim.owner);
  if (material.friction != sim.friction || material.bounciness != sim.bounciness) {
    for (b2Fixture* f : sim.fixtures) {
      f->SetFriction(material.friction);
      f->SetRestitution(material.bounciness);
    }
    // Touching pairs mixed the old values when they met.
    for (b2ContactEdge* e = sim.owner->body->GetContactList(); e; e = e->next) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
    sim.friction = material.friction;
    sim.bounciness = material.bounciness;
  }
}

}  // namespace platform
