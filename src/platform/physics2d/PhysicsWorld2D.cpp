#include "platform/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/LayerContactFilter.h"
#include "platform/physics2d/Physics2DPressLayer.h"
#include "platform/physics2d/Physics2DSimRecords.h"
#include "platform/physics2d/Shape2D.h"
#include "platform/physics2d/SimulationMembership2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/physics2d/TransformPlacement2D.h"

namespace platform {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinMass = 1e-6f;
// A spring may stretch this far before its hard limit holds (finite, so that the solver's
// limit terms stay finite too).
constexpr float kMaxSpringLength = 1e5f;
// Half the side of the box a point query looks in; the shapes' own tests decide.
constexpr float kQueryHalfSize = 1e-4f;

const PhysicsMaterial2D& EffectiveMaterial(const Collider2D& c, const Body2DSim& owner) {
  static const PhysicsMaterial2D fallback;
  if (c.material) return *c.material;
  if (owner.rigidbody && owner.rigidbody->material) return *owner.rigidbody->material;
  return fallback;
}

template <class T, class P>
void EraseOne(std::vector<T>& v, const P& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

std::string ObjectName(const Component& c) {
  return "\"" + c.gameObject().name() + "\"";
}

}  // namespace

struct PhysicsWorld2D::Impl {
  Impl() : world(b2Vec2(0, -9.81f)), filter(layerMasks) {
    layerMasks.fill(kAllLayers);
    world.SetContactFilter(&filter);
    b2BodyDef def;  // static, at the origin
    ground = world.CreateBody(&def);
  }

  LayerMasks layerMasks{};
  b2World world;
  LayerContactFilter filter;
  b2Body* ground = nullptr;  // the other end of joints anchored to a world point
  uint64_t stepCount = 0;

  std::vector<std::unique_ptr<Body2DSim>> bodies;  // in creation order
  std::vector<std::unique_ptr<Collider2DSim>> colliders;
  std::vector<std::unique_ptr<Joint2DSim>> joints;
  std::vector<Ref<Rigidbody2D>> pendingBodies;
  std::vector<Ref<Collider2D>> pendingColliders;
  // Enabled joints not yet made: made at a flush once both ends are simulated.
  std::vector<Ref<SpringJoint2D>> waitingJoints;

  // ---------------------------------------------------------------- structure

  void Flush() {
    if (pendingBodies.empty() && pendingColliders.empty() && waitingJoints.empty()) return;
    std::vector<Ref<Rigidbody2D>> newBodies;
    newBodies.swap(pendingBodies);
    for (const Ref<Rigidbody2D>& ref : newBodies)
      if (Rigidbody2D* rb = ref.get(); rb && !rb->sim_ && WantsSimulation(*rb)) CreateBody(*rb);
    std::vector<Ref<Collider2D>> newColliders;
    newColliders.swap(pendingColliders);
    for (const Ref<Collider2D>& ref : newColliders)
      if (Collider2D* c = ref.get(); c && !c->sim_ && WantsSimulation(*c)) PlaceCollider(*c);
    for (auto& b : bodies) ApplyMassIfDirty(*b);
    std::vector<Ref<SpringJoint2D>> waiting;
    waiting.swap(waitingJoints);
    for (const Ref<SpringJoint2D>& ref : waiting) {
      SpringJoint2D* j = ref.get();
      if (!j || j->sim_ || !WantsSimulation(*j)) continue;
      if (!TryMakeJoint(*j) && !j->reportedUnmakeable_) waitingJoints.emplace_back(*j);
    }
  }

  void CreateBody(Rigidbody2D& rb) {
    auto sim = std::make_unique<Body2DSim>();
    sim->object = &rb.gameObject();
    sim->rigidbody = &rb;
    sim->layer = sim->object->layer();
    const Transform& t = sim->object->transform();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(glm::vec2(t.position()));
    def.angle = AngleOf(t.rotation());
    def.linearVelocity = ToB2(rb.startVelocity_);
    def.angularVelocity = rb.startAngularVelocity_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(sim.get());
    sim->body = world.CreateBody(&def);
    sim->syncedVersion = t.hierarchyVersion();
    rb.sim_ = sim.get();
    Body2DSim& added = *sim;
    bodies.push_back(std::move(sim));
    ApplyBodySettings(added);

    std::vector<Collider2D*> claimed;
    CollectBodyColliders(rb.gameObject(), rb.gameObject(), claimed);
    for (Collider2D* c : claimed) {
      if (c->sim_) RemoveColliderSim(*c);  // it was static, or moved with a body above
      AttachCollider(*c, added);
    }
  }

  void PlaceCollider(Collider2D& c) {
    Rigidbody2D* owner = OwnerBodyOf(c);
    if (owner && owner->sim_) {
      AttachCollider(c, *owner->sim_);
      return;
    }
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

  void AttachCollider(Collider2D& c, Body2DSim& owner) {
    auto sim = std::make_unique<Collider2DSim>();
    sim->collider = &c;
    sim->owner = &owner;
    c.sim_ = sim.get();
    owner.colliders.push_back(&c);
    BuildFixtures(*sim, c.Describe(), PlacementOf(c, owner));
    colliders.push_back(std::move(sim));
  }

  // Where the collider's own space lies in its body's: the scale of the body's object and
  // the local placements of the objects below it, down to the collider's. Built from local
  // values only, so a body moving does not change it.
  static Placement2D PlacementOf(const Collider2D& c, const Body2DSim& owner) {
    const Transform& bodyTransform = owner.object->transform();
    Placement2D inner;
    for (const Transform* t = &c.transform(); t && t != &bodyTransform; t = t->parent())
      inner = LocalPlacement(*t).Then(inner);
    return ScaleOnly(bodyTransform.lossyScale()).Then(inner);
  }

  void BuildFixtures(Collider2DSim& sim, Shape2D shape, const Placement2D& placement) {
    const PhysicsMaterial2D& material = EffectiveMaterial(*sim.collider, *sim.owner);
    for (const ConvexPiece2D& piece : BuildConvexPieces(shape, placement)) {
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
    sim.shape = std::move(shape);
    sim.placement = placement;
    sim.friction = material.friction;
    sim.bounciness = material.bounciness;
    sim.owner->massDirty = true;
  }

  void DestroyFixtures(Collider2DSim& sim) {
    for (b2Fixture* f : sim.fixtures) sim.owner->body->DestroyFixture(f);
    sim.fixtures.clear();
    sim.owner->massDirty = true;
  }

  void DeleteColliderSim(Collider2DSim& sim) {
    sim.collider->sim_ = nullptr;
    colliders.erase(std::find_if(colliders.begin(), colliders.end(),
                                 [&](const auto& p) { return p.get() == &sim; }));
  }

  // Takes the collider out of Box2D; a static collider's own body goes with it.
  void RemoveColliderSim(Collider2D& c) {
    Collider2DSim& sim = *c.sim_;
    Body2DSim& owner = *sim.owner;
    EraseOne(owner.colliders, &c);
    if (!owner.rigidbody) {
      DeleteColliderSim(sim);
      DeleteBodySim(owner);
      return;
    }
    DestroyFixtures(sim);
    DeleteColliderSim(sim);
  }

  void DeleteBodySim(Body2DSim& sim) {
    // Box2D would destroy the joints with the body; they are taken out first, so that no
    // joint record is left pointing at a freed joint.
    for (b2JointEdge* e = sim.body->GetJointList(); e;) {
      b2JointEdge* next = e->next;
      auto* jsim = reinterpret_cast<Joint2DSim*>(e->joint->GetUserData().pointer);
      SpringJoint2D& j = *jsim->joint;
      DestroyJoint(*jsim);
      if (WantsSimulation(j)) waitingJoints.emplace_back(j);
      e = next;
    }
    world.DestroyBody(sim.body);
    if (sim.rigidbody) sim.rigidbody->sim_ = nullptr;
    bodies.erase(
        std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &sim; }));
  }

  void RemoveBody(Rigidbody2D& rb) {
    Body2DSim& sim = *rb.sim_;
    // The colliders that stay (only the body went) become static or join a body above.
    const std::vector<Collider2D*> leaving = sim.colliders;
    for (Collider2D* c : leaving) {
      c->sim_->fixtures.clear();  // destroyed with the body
      DeleteColliderSim(*c->sim_);
      if (WantsSimulation(*c)) pendingColliders.emplace_back(*c);
    }
    sim.colliders.clear();
    DeleteBodySim(sim);
  }

  // ---------------------------------------------------------------- settings

  void ApplyBodySettings(Body2DSim& sim) {
    Rigidbody2D& rb = *sim.rigidbody;
    Body2DSim::Applied& a = sim.applied;
    b2Body& body = *sim.body;
    if (rb.bodyType != a.type || body.GetType() != ToB2(rb.bodyType)) {
      body.SetType(ToB2(rb.bodyType));
      a.type = rb.bodyType;
      sim.massDirty = true;
    }
    if (rb.gravityScale != a.gravityScale) body.SetGravityScale(a.gravityScale = rb.gravityScale);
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

  // Box2D resets the mass from the fixtures' density whenever they or the body type
  // change; the body's own `mass` is put back here, its inertia scaled with it.
  void ApplyMassIfDirty(Body2DSim& sim) {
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
      data.center = b2Vec2(0, 0);
      data.I = 0;
    }
    data.mass = mass;
    body.SetMassData(&data);
  }

  void ApplyColliderChanges(Collider2DSim& sim) {
    Shape2D shape = sim.collider->Describe();
    const Placement2D placement = PlacementOf(*sim.collider, *sim.owner);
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

  // Everything that changed since the last step, ready for a step or a query.
  void Prepare() {
    Flush();
    SyncFromTransforms();
    ApplyChanges();
  }

  void ApplyChanges() {
    for (auto& b : bodies)
      if (b->rigidbody) ApplyBodySettings(*b);
    for (auto& c : colliders) ApplyColliderChanges(*c);
    for (auto& b : bodies) ApplyMassIfDirty(*b);
    // By index: a remade joint is appended and a stale one dropped.
    std::vector<SpringJoint2D*> live;
    for (auto& j : joints) live.push_back(j->joint);
    for (SpringJoint2D* j : live)
      if (j->sim_) UpdateJoint(*j);
  }

  // ---------------------------------------------------------------- joints

  // Makes the joint when both ends are simulated. False while it has to wait (or cannot be
  // made at all, which is reported once).
  bool TryMakeJoint(SpringJoint2D& j) {
    auto fail = [&j](const std::string& why) {
      Log::Error("SpringJoint2D on " + ObjectName(j) + " " + why);
      j.reportedUnmakeable_ = true;
      return false;
    };
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    if (!own) return fail("needs a Rigidbody2D on its object");
    if (!own->sim_) return false;
    Rigidbody2D* connected = j.connectedBody();
    if (connected == own) return fail("is connected to its own body");
    if (connected && !connected->sim_) return false;
    // The body it was given is gone: the joint went with it, and stays out.
    if (!connected && j.wantsConnectedBody_) return false;

    auto sim = std::make_unique<Joint2DSim>();
    sim->joint = &j;
    sim->bodyA = own;
    sim->bodyB = connected;
    sim->localAnchorA = j.anchor * glm::vec2(own->transform().lossyScale());
    sim->localAnchorB = connected
                            ? j.connectedAnchor * glm::vec2(connected->transform().lossyScale())
                            : j.connectedAnchor;
    b2Body* bodyA = own->sim_->body;
    b2Body* bodyB = connected ? connected->sim_->body : ground;
    if (j.autoConfigureDistance && !j.distanceConfigured_) {
      const b2Vec2 a = bodyA->GetWorldPoint(ToB2(sim->localAnchorA));
      const b2Vec2 b = bodyB->GetWorldPoint(ToB2(sim->localAnchorB));
      j.distance = (a - b).Length();
      j.distanceConfigured_ = true;
    }

    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(sim->localAnchorA);
    def.localAnchorB = ToB2(sim->localAnchorB);
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(sim.get());
    SpringSettings(j, bodyA, bodyB, *sim);
    def.length = sim->length;
    def.minLength = sim->rigid ? sim->length : 0.0f;
    def.maxLength = sim->rigid ? sim->length : kMaxSpringLength;
    def.stiffness = sim->stiffness;
    def.damping = sim->damping;
    sim->b2joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
    j.sim_ = sim.get();
    joints.push_back(std::move(sim));
    return true;
  }

  // The rest length and the spring's stiffness and damping the joint's fields ask for now.
  static void SpringSettings(const SpringJoint2D& j, const b2Body* a, const b2Body* b,
                             Joint2DSim& out) {
    out.length =
        std::clamp(std::isfinite(j.distance) ? j.distance : 0.0f, b2_linearSlop, kMaxSpringLength);
    out.rigid = !(j.frequency > 0);
    if (out.rigid) {
      out.stiffness = 0;
      out.damping = 0;
    } else {
      b2LinearStiffness(out.stiffness, out.damping, j.frequency, std::max(0.0f, j.dampingRatio), a,
                        b);
    }
  }

  void DestroyJoint(Joint2DSim& sim) {
    world.DestroyJoint(sim.b2joint);
    sim.joint->sim_ = nullptr;
    joints.erase(
        std::find_if(joints.begin(), joints.end(), [&](const auto& p) { return p.get() == &sim; }));
  }

  void UpdateJoint(SpringJoint2D& j) {
    Joint2DSim& sim = *j.sim_;
    Rigidbody2D* connected = j.connectedBody();
    const glm::vec2 anchorA = j.anchor * glm::vec2(sim.bodyA->transform().lossyScale());
    const glm::vec2 anchorB =
        connected ? j.connectedAnchor * glm::vec2(connected->transform().lossyScale())
                  : j.connectedAnchor;
    // Box2D's distance joint cannot move its anchors: a new end remakes it.
    if (connected != sim.bodyB || anchorA != sim.localAnchorA || anchorB != sim.localAnchorB) {
      DestroyJoint(sim);
      if (!TryMakeJoint(j) && !j.reportedUnmakeable_) waitingJoints.emplace_back(j);
      return;
    }
    b2DistanceJoint& joint = *sim.b2joint;
    Joint2DSim wanted;
    SpringSettings(j, joint.GetBodyA(), joint.GetBodyB(), wanted);
    bool changed = false;
    if (wanted.length != sim.length || wanted.rigid != sim.rigid) {
      // Limits first, widest first, so no setter clamps against a stale one.
      joint.SetMaxLength(kMaxSpringLength);
      joint.SetMinLength(0);
      joint.SetLength(wanted.length);
      if (wanted.rigid) {
        joint.SetMaxLength(wanted.length);
        joint.SetMinLength(wanted.length);
      }
      sim.length = wanted.length;
      sim.rigid = wanted.rigid;
      changed = true;
    }
    if (wanted.stiffness != sim.stiffness || wanted.damping != sim.damping) {
      joint.SetStiffness(sim.stiffness = wanted.stiffness);
      joint.SetDamping(sim.damping = wanted.damping);
      changed = true;
    }
    if (changed) {
      joint.GetBodyA()->SetAwake(true);
      joint.GetBodyB()->SetAwake(true);
    }
  }

  // ---------------------------------------------------------------- per step

  void SyncFromTransforms() {
    for (auto& b : bodies) {
      const Transform& t = b->object->transform();
      const uint64_t version = t.hierarchyVersion();
      if (version == b->syncedVersion) continue;
      b->syncedVersion = version;
      b->body->SetTransform(ToB2(glm::vec2(t.position())), AngleOf(t.rotation()));
      if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
    }
  }

  void WriteBack() {
    for (auto& b : bodies) {
      if (!b->rigidbody || b->body->GetType() == b2_staticBody || !b->body->IsAwake()) continue;
      Transform& t = b->object->transform();
      const glm::vec2 p = ToGlm(b->body->GetPosition());
      const float angle = b->body->GetAngle();
      const glm::quat current = t.rotation();
      // A rotation about z alone is set as it is; a tilted object keeps its tilt.
      const glm::quat turned =
          IsAboutZ(current)
              ? glm::angleAxis(angle, glm::vec3(0, 0, 1))
              : glm::angleAxis(angle - AngleOf(current), glm::vec3(0, 0, 1)) * current;
      t.SetPositionAndRotation(glm::vec3(p, t.position().z), turned);
      b->syncedVersion = t.hierarchyVersion();
    }
  }

  void Refilter(Body2DSim& sim) {
    for (Collider2D* c : sim.colliders)
      for (b2Fixture* f : c->sim_->fixtures) f->Refilter();
  }
};

// ---------------------------------------------------------------- set-up

PhysicsWorld2D& PhysicsWorld2D::Of(Engine& engine) {
  if (auto* world = engine.FindPhysicsStepper<PhysicsWorld2D>()) return *world;
  auto& world = static_cast<PhysicsWorld2D&>(
      engine.AddOwnedPhysicsStepper(std::make_unique<PhysicsWorld2D>(engine)));
  Physics2DPressLayer::Of(engine);
  return world;
}

PhysicsWorld2D::PhysicsWorld2D(Engine&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Normally empty by now (the scenes go first); components left over forget this world.
  for (auto& b : impl_->bodies)
    if (b->rigidbody) {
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
  for (const Ref<Rigidbody2D>& rb : impl_->pendingBodies)
    if (rb) rb->world_ = nullptr;
  for (const Ref<Collider2D>& c : impl_->pendingColliders)
    if (c) c->world_ = nullptr;
  for (const Ref<SpringJoint2D>& j : impl_->waitingJoints)
    if (j) j->world_ = nullptr;
}

void PhysicsWorld2D::Simulate(float dt) {
  if (!(dt > 0)) return;
  Impl& w = *impl_;
  w.Prepare();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.WriteBack();
  ++w.stepCount;
}

glm::vec2 PhysicsWorld2D::gravity() const {
  return ToGlm(impl_->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(glm::vec2 g) {
  impl_->world.SetGravity(ToB2(g));
  for (auto& b : impl_->bodies)
    if (b->body->GetType() == b2_dynamicBody) b->body->SetAwake(true);
}

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer index out of range");
  auto& masks = impl_->layerMasks;
  const uint32_t bitA = 1u << a;
  const uint32_t bitB = 1u << b;
  if (collide) {
    masks[a] |= bitB;
    masks[b] |= bitA;
  } else {
    masks[a] &= ~bitB;
    masks[b] &= ~bitA;
  }
  for (auto& body : impl_->bodies)
    if (body->layer == a || body->layer == b) impl_->Refilter(*body);
}

bool PhysicsWorld2D::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer index out of range");
  return LayersCollide(impl_->layerMasks, a, b);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(glm::vec2 point, uint32_t layerMask) {
  impl_->Prepare();

  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask = 0;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      const auto* sim = reinterpret_cast<const Collider2DSim*>(f->GetUserData().pointer);
      if (sim && ((mask >> sim->owner->layer) & 1u) && f->TestPoint(point) &&
          std::find(found.begin(), found.end(), sim->collider) == found.end())
        found.push_back(sim->collider);
      return true;
    }
  } query;
  query.point = ToB2(point);
  query.mask = layerMask;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - kQueryHalfSize, point.y - kQueryHalfSize);
  box.upperBound = b2Vec2(point.x + kQueryHalfSize, point.y + kQueryHalfSize);
  impl_->world.QueryAABB(&query, box);
  std::sort(query.found.begin(), query.found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->sequence() < b->sequence(); });
  return query.found;
}

PhysicsWorld2D::Counts PhysicsWorld2D::simulatedCounts() const {
  Counts counts;
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
    if (b == impl_->ground) continue;
    ++counts.bodies;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++counts.fixtures;
  }
  counts.joints = static_cast<size_t>(impl_->world.GetJointCount());
  return counts;
}

uint64_t PhysicsWorld2D::stepCount() const {
  return impl_->stepCount;
}

// ---------------------------------------------------------------- component notifications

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

Rigidbody2D* PhysicsWorld2D::AttachedBodyOf(const Collider2D& c) const {
  return c.sim_ ? c.sim_->owner->rigidbody : nullptr;
}

void PhysicsWorld2D::BodyEnabled(Rigidbody2D& rb) {
  impl_->pendingBodies.emplace_back(rb);
}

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

glm::vec2 PhysicsWorld2D::BodyVelocity(const Rigidbody2D& rb) {
  impl_->Flush();
  return rb.sim_ ? ToGlm(rb.sim_->body->GetLinearVelocity()) : rb.startVelocity_;
}

void PhysicsWorld2D::SetBodyVelocity(Rigidbody2D& rb, glm::vec2 v) {
  impl_->Flush();
  if (rb.sim_) {
    rb.sim_->body->SetLinearVelocity(ToB2(v));
  } else {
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
  if (!rb.sim_) return;
  const bool wake = force != glm::vec2(0);
  if (mode == ForceMode2D::Impulse) {
    rb.sim_->body->ApplyLinearImpulseToCenter(ToB2(force), wake);
  } else {
    rb.sim_->body->ApplyForceToCenter(ToB2(force), wake);
  }
}

void PhysicsWorld2D::AddBodyTorque(Rigidbody2D& rb, float torque, ForceMode2D mode) {
  impl_->Flush();
  if (!rb.sim_) return;
  const bool wake = torque != 0;
  if (mode == ForceMode2D::Impulse) {
    rb.sim_->body->ApplyAngularImpulse(torque, wake);
  } else {
    rb.sim_->body->ApplyTorque(torque, wake);
  }
}

bool PhysicsWorld2D::BodyAwake(const Rigidbody2D& rb) {
  impl_->Flush();
  return rb.sim_ && rb.sim_->body->IsAwake();
}

void PhysicsWorld2D::WakeBody(Rigidbody2D& rb) {
  impl_->Flush();
  if (rb.sim_) rb.sim_->body->SetAwake(true);
}

void PhysicsWorld2D::JointEnabled(SpringJoint2D& j) {
  impl_->waitingJoints.emplace_back(j);
}

void PhysicsWorld2D::JointDisabled(SpringJoint2D& j) {
  if (j.sim_) impl_->DestroyJoint(*j.sim_);
}

float PhysicsWorld2D::JointCurrentDistance(const SpringJoint2D& j) {
  impl_->Flush();
  return j.sim_ ? j.sim_->b2joint->GetCurrentLength() : 0.0f;
}

}  // namespace platform
