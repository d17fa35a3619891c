#include "platform/physics/PhysicsWorld.h"

#include <chrono>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/BlockAllocator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchLists.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/SimObject.h"
#include "platform/physics/ThreadedDispatcher.h"
#include "platform/physics/ThreadedWorld.h"

namespace platform {
namespace {

constexpr float kMinMass = 1e-6f;
constexpr float kFarRay = 1e6f;

// In the simulation from its enable hook to its disable hook. The object test matters while
// a deactivation runs the disable hooks one component after another.
bool Wanted(const Component& c) {
  return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy() &&
         !c.gameObject().destroying();
}

// The collider's description; false (and the error logged) when its fields are invalid.
bool Describe(const Collider& c, ShapeDesc& out) {
  try {
    out = c.Describe();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (collider of \"" + c.gameObject().name() + "\")");
    return false;
  }
}

Rigidbody* WantedBodyOn(const GameObject& go) {
  for (const auto& comp : go.components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
      if (Wanted(*rb)) return rb;
  return nullptr;
}

// The body a collider moves with: the nearest simulated Rigidbody on its object or above.
Rigidbody* OwnerBodyOf(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = WantedBodyOn(t->gameObject())) return rb;
  return nullptr;
}

// The solid colliders of a body in hierarchy order, stopping at objects with a body of
// their own.
void CollectBodyColliders(GameObject& go, const GameObject& bodyObject,
                          std::vector<Collider*>& out) {
  if (&go != &bodyObject && WantedBodyOn(go)) return;
  for (const auto& comp : go.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()))
      if (Wanted(*c) && !c->isTrigger) out.push_back(c);
  for (Transform* child : go.transform().children())
    if (child->gameObject().activeSelf())
      CollectBodyColliders(child->gameObject(), bodyObject, out);
}

SimObject* SimOf(const btCollisionObject* o) {
  return o ? static_cast<SimObject*>(o->getUserPointer()) : nullptr;
}

// A proxy's filter group: its layer, what kind of object it is, and a short mark of the body
// it belongs to (none for a static collider). Its filter mask is its layer's row of the
// layer matrix. The broadphase filter reads nothing else.
constexpr uint32_t kFilterLayerBits = 31u;
constexpr uint32_t kFilterTrigger = 1u << 5;
constexpr uint32_t kFilterStatic = 1u << 6;
constexpr uint32_t kFilterDynamic = 1u << 7;
constexpr int kFilterOwnerShift = 8;
constexpr uint64_t kFilterOwnerMask = (1u << (32 - kFilterOwnerShift)) - 1;

// Marks the collision objects of a PhysicsWorld. Bullet's manifold and material hooks are
// the process's, and other Bullet worlds (a benchmark's reference) must pass untouched.
constexpr int kSimObjectTag = 0x5e1f0b7;

const SimObject* OurSim(const btCollisionObject* o) {
  return o->getUserIndex() == kSimObjectTag ? SimOf(o) : nullptr;
}

void OnManifoldStarted(btPersistentManifold* const& m) {
  const SimObject* s0 = OurSim(m->getBody0());
  const SimObject* s1 = OurSim(m->getBody1());
  if (s0 && s1 && s0->tracker) s0->tracker->ManifoldStarted(*m, *s0, *s1);
}

void OnManifoldEnded(btPersistentManifold* const& m) {
  const SimObject* s0 = OurSim(m->getBody0());
  if (s0 && s0->tracker) s0->tracker->ManifoldEnded(*m);
}

const PhysicsMaterial& MaterialAt(const btCollisionObject* o, int childIndex) {
  static const PhysicsMaterial fallback;
  const SimObject* s = SimOf(o);
  const Collider* c = s ? s->ColliderAt(childIndex) : nullptr;
  return c ? c->effectiveMaterial() : fallback;
}

// Two surfaces combine by the average of their materials. Bullet asks for every contact
// point it adds or refreshes; each object carries its collider's friction and bounciness,
// so the answer reads two numbers. Objects of other worlds keep Bullet's product.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->getUserIndex() != kSimObjectTag || b->getUserIndex() != kSimObjectTag)
    return btManifoldResult::calculateCombinedFriction(a, b);
  return 0.5f * (a->getFriction() + b->getFriction());
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  if (a->getUserIndex() != kSimObjectTag || b->getUserIndex() != kSimObjectTag)
    return btManifoldResult::calculateCombinedRestitution(a, b);
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

// A compound whose parts differ in material cannot carry one friction: Bullet calls this for
// each of its points (and only for objects flagged so), and the point's child indices pick
// the parts. The indices refer to the manifold's bodies, which the two wrappers are, in
// that order.
bool CombinePartMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                          const btCollisionObjectWrapper* w1, int, int) {
  const PhysicsMaterial& m0 = MaterialAt(w0->getCollisionObject(), cp.m_index0);
  const PhysicsMaterial& m1 = MaterialAt(w1->getCollisionObject(), cp.m_index1);
  cp.m_combinedFriction = 0.5f * (m0.dynamicFriction + m1.dynamicFriction);
  cp.m_combinedRestitution = 0.5f * (m0.bounciness + m1.bounciness);
  return true;
}

// The hooks stay set while any world lives.
int g_liveWorlds = 0;

// Drag as v / (1 + drag * dt) per step, in Bullet's form v * (1 - damping)^dt.
float DampingFor(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

glm::mat3 Diagonal(const btVector3& v) {
  glm::mat3 m(0);
  m[0][0] = v.x();
  m[1][1] = v.y();
  m[2][2] = v.z();
  return m;
}

bool IsIdentity(const glm::vec3& p, const glm::quat& q) {
  return glm::dot(p, p) < 1e-12f && std::abs(q.w) > 1.0f - 1e-6f;
}

btTransform PoseOf(const GameObject& go) {
  return ToBt(go.transform().position(), go.transform().rotation());
}

// Whether the parents place the object as if it had none (the pools that hold the cars sit
// at the origin): its world pose is then its local one, set without inverting a matrix.
bool UnderIdentity(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (p->localPosition() != glm::vec3(0) || p->localRotation() != glm::quat(1, 0, 0, 0) ||
        p->localScale() != glm::vec3(1))
      return false;
  return true;
}

}  // namespace

namespace {

// One collider's child shape in a body's compound, placed in the body's frame.
struct BodyPart {
  Collider* collider;
  BuiltShape built;
  glm::vec3 pos;
  glm::quat rot;
};

}  // namespace

// The flush's working lists, kept from one flush to the next so that bodies and colliders
// coming and going (a crowd's churn) allocate nothing; one per nesting level.
struct PhysicsWorld::FlushScratch {
  ScratchLists<Ref<Rigidbody>> bodies;
  ScratchLists<Ref<Collider>> colliders;
  ScratchLists<Collider*> members;
  ScratchLists<BodyPart> parts;
};

// Decides which pairs of collision objects Bullet looks at: the layer matrix, plus the
// rules of who meets whom (something must move; a trigger needs a body on one side).
//
// Bullet asks for every candidate pair the broadphase finds, again and again for pairs that
// stay close: the answer comes from the two proxies' own filter words (see FilterGroupOf),
// without visiting either object. Only a pair of one body's own objects (a body and its
// trigger), or of two bodies whose short marks happen to be equal, is looked at in full.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto g0 = static_cast<uint32_t>(p0->m_collisionFilterGroup);
    const auto g1 = static_cast<uint32_t>(p1->m_collisionFilterGroup);
    const auto m0 = static_cast<uint32_t>(p0->m_collisionFilterMask);
    if (((m0 >> (g1 & kFilterLayerBits)) & 1u) == 0) return false;
    if ((g0 & g1 & kFilterTrigger) != 0) return false;
    const uint32_t owner0 = g0 >> kFilterOwnerShift;
    if (owner0 != 0 && owner0 == (g1 >> kFilterOwnerShift)) {
      const SimObject* a = SimOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
      const SimObject* b = SimOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
      return a && b && world_.ShouldCollide(*a, *b);
    }
    if (((g0 | g1) & kFilterTrigger) != 0) return ((g0 & g1) & kFilterStatic) == 0;
    return ((g0 | g1) & kFilterDynamic) != 0;
  }

 private:
  const PhysicsWorld& world_;
};

// Ray queries filtered by layer mask, remembering which part of a compound was hit.
class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
      : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const SimObject* s = SimOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!s || (s->trigger && !hitTriggers_)) return false;
    return ((mask_ >> s->layer) & 1u) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  int childIndex = -1;

 private:
  uint32_t mask_;
  bool hitTriggers_;
};

// ---------------------------------------------------------------- set-up

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.FindPhysicsStepper<PhysicsWorld>()) return *world;
  return static_cast<PhysicsWorld&>(
      engine.AddOwnedPhysicsStepper(std::make_unique<PhysicsWorld>(engine)));
}

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : engine_(&engine),
      settings_(settings),
      shapes_(std::make_unique<ShapeCache>()),
      scratch_(std::make_unique<FlushScratch>()) {
  keepDrawnPoses_ = !engine.options().headless;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = settings_.manifoldPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = settings_.collisionAlgorithmPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
#if PELOTON_BULLET_MT
  ThreadedWorld::UseThreads(settings_.threads);
  dispatcher_ = std::make_unique<ThreadedDispatcher>(config_.get());
#else
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
#endif
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->setVelocityPrediction(settings_.broadphasePrediction);
  broadphase_ = std::move(broadphase);
#if PELOTON_BULLET_MT
  world_ = std::make_unique<ThreadedWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
#else
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
#endif
  world_->setGravity(ToBt(gravity_));
  // Static and sleeping objects get their bounds updated when they are moved, not every step.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<LayerFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  layerMasks_.fill(kAllLayers);
  gContactAddedCallback = &CombinePartMaterials;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  gContactStartedCallback = &OnManifoldStarted;
  gContactEndedCallback = &OnManifoldEnded;
  ++g_liveWorlds;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& s : sims_) {
    if (s->inWorld) world_->removeRigidBody(s->body.get());
    s->inWorld = false;
    for (auto& c : s->colliders)
      if (Collider* live = c.get()) {
        live->sim_ = nullptr;
        live->world_ = nullptr;
      }
    if (Rigidbody* rb = s->rigidbody.get()) {
      rb->sim_ = nullptr;
      rb->world_ = nullptr;
    }
  }
  sims_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  filter_.reset();
  dispatcher_.reset();
  config_.reset();
  if (--g_liveWorlds == 0) {
    if (gContactAddedCallback == &CombinePartMaterials) gContactAddedCallback = nullptr;
    if (gCalculateCombinedFrictionCallback == &AverageFriction)
      gCalculateCombinedFrictionCallback = &btManifoldResult::calculateCombinedFriction;
    if (gCalculateCombinedRestitutionCallback == &AverageRestitution)
      gCalculateCombinedRestitutionCallback = &btManifoldResult::calculateCombinedRestitution;
    if (gContactStartedCallback == &OnManifoldStarted) gContactStartedCallback = nullptr;
    if (gContactEndedCallback == &OnManifoldEnded) gContactEndedCallback = nullptr;
  }
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bullet only tells the bodies that are awake.
  for (auto& s : sims_)
    if (s->dynamic() && s->rigidbody && s->rigidbody->useGravity) s->body->setGravity(ToBt(g));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer index out of range");
  const uint32_t bitA = 1u << a;
  const uint32_t bitB = 1u << b;
  if (collide) {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  } else {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  }
  // Bullet asks the filter only when a pair is made.
  for (auto& s : sims_)
    if (s->inWorld && (s->layer == a || s->layer == b)) Readd(*s);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) throw std::out_of_range("layer index out of range");
  return ((layerMasks_[a] >> b) & 1u) != 0;
}

bool PhysicsWorld::ShouldCollide(const SimObject& a, const SimObject& b) const {
  if (a.kind != SimKind::Static && b.kind != SimKind::Static &&
      a.rigidbody.get() == b.rigidbody.get())
    return false;  // a body and its own triggers
  if (a.trigger && b.trigger) return false;
  if (!GetLayerCollision(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.kind != SimKind::Static || b.kind != SimKind::Static;
  return a.dynamic() || b.dynamic();
}

size_t PhysicsWorld::simulatedObjectCount() const {
  return static_cast<size_t>(
      std::count_if(sims_.begin(), sims_.end(), [](const auto& s) { return s->inWorld; }));
}

// ---------------------------------------------------------------- component notifications

void PhysicsWorld::ColliderEnabled(Collider& c) {
  pendingColliders_.emplace_back(c);
  pending_ = true;
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
  if (!c.sim_) return;  // never placed; the pending entry is skipped at the flush
  SimObject& s = *c.sim_;
  Collider* leaving = &c;
  const size_t ends = contacts_.Take(&leaving, 1);
  if (s.kind == SimKind::Body) {
    // Leaves the compound at the next flush, which comes before any step or query.
    c.sim_ = nullptr;
    s.dirty = true;
    pending_ = true;
  } else {
    DeleteSim(s);
  }
  contacts_.Deliver(ends);
}

void PhysicsWorld::ColliderLayerChanged(Collider& c) {
  // Part of a body: filtered by the body's object.
  if (c.sim_ && c.sim_->kind != SimKind::Body && c.sim_->inWorld) Readd(*c.sim_);
}

void PhysicsWorld::BodyEnabled(Rigidbody& rb) {
  pendingBodies_.emplace_back(rb);
  pending_ = true;
}

void PhysicsWorld::BodyDisabled(Rigidbody& rb) {
  rb.startVelocity_ = glm::vec3(0);
  rb.startAngularVelocity_ = glm::vec3(0);
  if (!rb.sim_) return;
  SimObject& s = *rb.sim_;
  // Scratch lists of the world: nothing below runs hooks until the ends are delivered.
  std::vector<SimObject*>& triggers = leavingTriggers_;
  triggers.clear();
  for (auto& other : sims_)
    if (other->kind == SimKind::BodyTrigger && other->rigidbody.get() == &rb)
      triggers.push_back(other.get());

  std::vector<Collider*>& leaving = leavingColliders_;
  leaving.clear();
  for (auto& c : s.colliders)
    if (c && c->sim_ == &s) leaving.push_back(c.get());
  for (SimObject* t : triggers)
    if (Collider* c = t->ColliderAt(0)) leaving.push_back(c);
  const size_t ends = contacts_.Take(leaving.data(), leaving.size());

  // Colliders that stay (only the body went) become static or join a body further up.
  for (Collider* c : leaving) {
    if (c->sim_ == &s) c->sim_ = nullptr;
    if (Wanted(*c)) {
      pendingColliders_.emplace_back(*c);
      pending_ = true;
    }
  }
  for (SimObject* t : triggers) DeleteSim(*t);
  DeleteSim(s);
  contacts_.Deliver(ends);
}

void PhysicsWorld::BodyLayerChanged(Rigidbody& rb) {
  if (rb.sim_ && rb.sim_->inWorld) Readd(*rb.sim_);
}

void PhysicsWorld::Prepare(Rigidbody& rb) {
  Flush();
  if (rb.sim_) ApplySettings(*rb.sim_, lastDt_);
}

// ---------------------------------------------------------------- structure

SimObject& PhysicsWorld::NewSim(SimKind kind) {
  auto s = std::make_unique<SimObject>();
  s->kind = kind;
  s->tracker = &contacts_;
  s->sequence = nextSequence_++;
  sims_.push_back(std::move(s));
  return *sims_.back();
}

void PhysicsWorld::DeleteSim(SimObject& s) {
  RemoveFromWorld(s);
  for (auto& c : s.colliders)
    if (Collider* live = c.get())
      if (live->sim_ == &s) live->sim_ = nullptr;
  if (s.kind == SimKind::Body)
    if (Rigidbody* rb = s.rigidbody.get())
      if (rb->sim_ == &s) rb->sim_ = nullptr;
  auto it = std::find_if(sims_.begin(), sims_.end(), [&](const auto& p) { return p.get() == &s; });
  if (it != sims_.end()) sims_.erase(it);
}

void PhysicsWorld::AddToWorld(SimObject& s) {
  if (s.inWorld) return;
  s.layer = std::clamp(s.object->layer(), 0, 31);
  uint32_t group = static_cast<uint32_t>(s.layer);
  if (s.trigger) group |= kFilterTrigger;
  if (s.kind == SimKind::Static) group |= kFilterStatic;
  if (s.dynamic()) group |= kFilterDynamic;
  // A body and its triggers share a mark; zero is no body's (a mark that comes round to
  // zero takes one, and equal marks are checked in full anyway).
  if (s.kind != SimKind::Static) {
    const SimObject* owner = s.kind == SimKind::Body ? &s
                             : s.rigidbody           ? s.rigidbody->sim_
                                                     : nullptr;
    const uint64_t mark = owner ? owner->sequence & kFilterOwnerMask : 1;
    group |= static_cast<uint32_t>(std::max<uint64_t>(mark, 1)) << kFilterOwnerShift;
  }
  world_->addRigidBody(s.body.get(), static_cast<int>(group),
                       static_cast<int>(layerMasks_[s.layer]));
  if (s.kind == SimKind::BodyTrigger || (s.kind == SimKind::Body && s.kinematic))
    s.body->forceActivationState(DISABLE_DEACTIVATION);
  s.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(SimObject& s) {
  if (!s.inWorld) return;
  world_->removeRigidBody(s.body.get());
  s.inWorld = false;
}

void PhysicsWorld::Readd(SimObject& s) {
  WakeTouching(s);
  RemoveFromWorld(s);
  AddToWorld(s);
}

// Bullet rebuilds the contacts of a re-added object only where one side is awake; without
// this, a body asleep on it would seem to leave it.
void PhysicsWorld::WakeTouching(SimObject& s) {
  if (!s.inWorld) return;
  if (s.dynamic()) s.body->activate(true);
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == s.body.get()   ? m->getBody1()
                                     : m->getBody1() == s.body.get() ? m->getBody0()
                                                                     : nullptr;
    const SimObject* o = SimOf(other);
    if (o && o->dynamic()) o->body->activate(true);
  }
}

void PhysicsWorld::Flush() {
  if (!pending_) return;
  pending_ = false;

  // Bodies first, so that the colliders placed below find them.
  ScratchLists<Ref<Rigidbody>>::Lease bodies(scratch_->bodies);
  bodies->swap(pendingBodies_);
  for (Ref<Rigidbody>& ref : *bodies) {
    Rigidbody* rb = ref.get();
    if (!rb || !Wanted(*rb) || rb->sim_) continue;
    SimObject& s = NewSim(SimKind::Body);
    s.rigidbody = rb;
    s.object = &rb->gameObject();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    s.body.Emplace(info);
    s.body->setUserPointer(&s);
    s.body->setUserIndex(kSimObjectTag);
    s.body->setWorldTransform(PoseOf(*s.object));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    s.body->setLinearVelocity(ToBt(rb->startVelocity_));
    s.body->setAngularVelocity(ToBt(rb->startAngularVelocity_));
    rb->startVelocity_ = glm::vec3(0);
    rb->startAngularVelocity_ = glm::vec3(0);
    s.syncedVersion = s.object->transform().hierarchyVersion();
    s.dirty = true;
    rb->sim_ = &s;
    ClaimColliders(*rb);
  }

  ScratchLists<Ref<Collider>>::Lease colliders(scratch_->colliders);
  colliders->swap(pendingColliders_);
  for (Ref<Collider>& ref : *colliders) {
    Collider* c = ref.get();
    if (!c || !Wanted(*c) || c->sim_) continue;
    PlaceCollider(*c);
  }

  for (size_t i = 0; i < sims_.size(); ++i)
    if (sims_[i]->kind == SimKind::Body && sims_[i]->dirty) RebuildBody(*sims_[i]);
}

// A new body takes over the colliders below it that were static or part of a body above.
// Their contacts carry on: each pair remembers whom it told of its begin.
void PhysicsWorld::ClaimColliders(Rigidbody& rb) {
  ScratchLists<Collider*>::Lease below(scratch_->members);
  rb.gameObject().GetComponentsInChildren<Collider>(*below);
  for (Collider* c : *below) {
    if (!c->sim_ || c->sim_->rigidbody.get() == &rb || OwnerBodyOf(*c) != &rb) continue;
    if (c->sim_->kind == SimKind::Body) {
      c->sim_->dirty = true;
      c->sim_ = nullptr;
    } else {
      DeleteSim(*c->sim_);
    }
    pendingColliders_.emplace_back(*c);
  }
}

void PhysicsWorld::PlaceCollider(Collider& c) {
  Rigidbody* owner = OwnerBodyOf(c);
  if (owner && !owner->sim_) {
    // The owner is placed at a later flush; try again then.
    pendingColliders_.emplace_back(c);
    pending_ = true;
    return;
  }
  if (owner && !c.isTrigger) {
    owner->sim_->dirty = true;
    return;
  }
  SimObject& s = NewSim(owner ? SimKind::BodyTrigger : SimKind::Static);
  s.rigidbody = owner;
  s.object = &c.gameObject();
  try {
    BuildSingle(s, c);
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (collider of \"" + c.gameObject().name() + "\")");
    DeleteSim(s);
  }
}

// A static or trigger object of one collider: placed at the collider's centre, no compound.
void PhysicsWorld::BuildSingle(SimObject& s, Collider& c) {
  WakeTouching(s);
  RemoveFromWorld(s);
  const ShapeDesc desc = c.Describe();
  const glm::vec3 scale = c.transform().lossyScale();
  BuiltShape built = shapes_->Get(desc, scale);
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, built.shape.get());
    s.body.Emplace(info);
    s.body->setUserPointer(&s);
    s.body->setUserIndex(kSimObjectTag);
  } else {
    s.body->setCollisionShape(built.shape.get());
  }
  s.shape = std::move(built.shape);
  s.colliders.clear();
  s.colliders.emplace_back(c);
  s.compound = false;
  s.trigger = desc.isTrigger;
  s.builtScale = scale;
  s.offset = btTransform(btQuaternion::getIdentity(), ToBt(desc.center * scale));
  c.sim_ = &s;
  c.built_ = desc;

  int flags = s.body->getCollisionFlags();
  flags = s.trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                    : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s.kind == SimKind::BodyTrigger) {
    // Moved along with its body every step; kinematic, so it stays awake and meets statics.
    flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
  }
  s.body->setCollisionFlags(flags);
  ApplyMaterial(s);
  s.body->setWorldTransform(PoseOf(*s.object) * s.offset);
  s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
  s.syncedVersion = s.object->transform().hierarchyVersion();
  AddToWorld(s);
}

// The body's shape from its colliders: one convex shape when a single collider sits at the
// body's origin (compounds cost allocations every step), a compound otherwise. The body's
// origin is its centre of mass; the parts share the mass by volume.
void PhysicsWorld::RebuildBody(SimObject& s) {
  s.dirty = false;
  Rigidbody& rb = *s.rigidbody;
  WakeTouching(s);
  RemoveFromWorld(s);
  for (auto& c : s.colliders)
    if (Collider* live = c.get())
      if (live->sim_ == &s) live->sim_ = nullptr;
  s.colliders.clear();

  ScratchLists<Collider*>::Lease membersLease(scratch_->members);
  std::vector<Collider*>& members = *membersLease;
  CollectBodyColliders(*s.object, *s.object, members);

  const Transform& bodyT = s.object->transform();
  const glm::vec3 bodyPos = bodyT.position();
  const glm::quat bodyInv = glm::inverse(bodyT.rotation());
  if (!std::isfinite(rb.mass))
    Log::Error("Rigidbody mass must be a finite number; using 1 (on \"" + s.object->name() + "\")");
  const float mass = rb.isKinematic           ? 0.0f
                     : std::isfinite(rb.mass) ? std::max(rb.mass, kMinMass)
                                              : 1.0f;

  ScratchLists<BodyPart>::Lease partsLease(scratch_->parts);
  std::vector<BodyPart>& parts = *partsLease;
  for (Collider* c : members) {
    try {
      const ShapeDesc desc = c->Describe();
      const Transform& t = c->transform();
      BodyPart part{c, shapes_->Get(desc, t.lossyScale()), glm::vec3(0), glm::quat(1, 0, 0, 0)};
      part.pos = bodyInv * (t.TransformPoint(desc.center) - bodyPos);
      part.rot = glm::normalize(bodyInv * t.rotation());
      c->built_ = desc;
      parts.push_back(std::move(part));
    } catch (const std::exception& e) {
      Log::Error(std::string(e.what()) + " (collider of \"" + c->gameObject().name() + "\")");
    }
  }

  std::shared_ptr<btCollisionShape> root;
  std::vector<std::shared_ptr<btCollisionShape>> children;
  btVector3 inertia(0, 0, 0);
  s.compound = false;
  if (parts.empty()) {
    // A body without colliders still falls and turns, like a unit box.
    root = std::make_shared<btEmptyShape>();
    inertia = btVector3(1, 1, 1) * (mass / 6.0f);
  } else if (parts.size() == 1 && IsIdentity(parts[0].pos, parts[0].rot)) {
    root = std::move(parts[0].built.shape);
    if (mass > 0) root->calculateLocalInertia(mass, inertia);
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    float totalVolume = 0;
    for (const BodyPart& p : parts) totalVolume += p.built.volume;
    totalVolume = std::max(totalVolume, 1e-9f);
    glm::mat3 tensor(0);
    for (BodyPart& p : parts) {
      compound->addChildShape(ToBt(p.pos, p.rot), p.built.shape.get());
      if (mass > 0) {
        const float m = mass * p.built.volume / totalVolume;
        btVector3 local;
        p.built.shape->calculateLocalInertia(m, local);
        const glm::mat3 r = glm::mat3_cast(p.rot);
        tensor += r * Diagonal(local) * glm::transpose(r);
        tensor += m * (glm::dot(p.pos, p.pos) * glm::mat3(1) - glm::outerProduct(p.pos, p.pos));
      }
      children.push_back(std::move(p.built.shape));
    }
    // Bullet keeps a diagonal inertia; products of inertia of an uneven layout are dropped.
    inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    root = std::move(compound);
    s.compound = true;
  }
  for (BodyPart& p : parts) {
    s.colliders.emplace_back(*p.collider);
    p.collider->sim_ = &s;
  }

  s.body->setCollisionShape(root.get());
  s.shape = std::move(root);
  s.childShapes = std::move(children);
  s.kinematic = rb.isKinematic;
  s.body->setMassProps(mass, inertia);
  int flags = s.body->getCollisionFlags();
  if (s.kinematic) {
    flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  s.body->setCollisionFlags(flags);
  if (!s.kinematic && s.body->getActivationState() == DISABLE_DEACTIVATION)
    s.body->forceActivationState(ACTIVE_TAG);
  ApplyMaterial(s);
  s.body->setSleepingThresholds(settings_.sleepLinearThreshold, settings_.sleepAngularThreshold);
  s.body->updateInertiaTensor();
  s.builtScale = bodyT.lossyScale();

  rb.applied_.mass = rb.mass;
  rb.applied_.isKinematic = rb.isKinematic;
  rb.applied_.drag = -1;  // applied below, together with gravity, now that it is in the world
  rb.applied_.useGravity = !rb.useGravity;
  AddToWorld(s);
  ApplySettings(s, lastDt_);

  if (rb.startAsleep_ && !s.kinematic) {
    rb.startAsleep_ = false;
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->setActivationState(ISLAND_SLEEPING);
  }
}

// The surface Bullet combines: the friction and bounciness of the object's colliders, which
// all parts of a compound share unless their materials differ; then the per-point call
// picks each part's.
void PhysicsWorld::ApplyMaterial(SimObject& s) {
  const PhysicsMaterial fallback;
  const Collider* first = nullptr;
  bool mixed = false;
  for (auto& ref : s.colliders) {
    Collider* c = ref.get();
    if (!c || c->sim_ != &s) continue;
    const PhysicsMaterial& m = c->effectiveMaterial();
    c->builtFriction_ = m.dynamicFriction;
    c->builtBounciness_ = m.bounciness;
    if (!first) {
      first = c;
    } else if (c->builtFriction_ != first->builtFriction_ ||
               c->builtBounciness_ != first->builtBounciness_) {
      mixed = true;
    }
  }
  s.body->setFriction(first ? first->builtFriction_ : fallback.dynamicFriction);
  s.body->setRestitution(first ? first->builtBounciness_ : fallback.bounciness);
  const int flags = s.body->getCollisionFlags();
  s.body->setCollisionFlags(mixed ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                  : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

void PhysicsWorld::ApplySettings(SimObject& s, float dt) {
  if (s.kind != SimKind::Body || !s.rigidbody) return;
  Rigidbody& rb = *s.rigidbody;
  Rigidbody::Applied& a = rb.applied_;
  const bool sameMass = rb.mass == a.mass || (std::isnan(rb.mass) && std::isnan(a.mass));
  if (rb.isKinematic != a.isKinematic || !sameMass) {
    RebuildBody(s);  // mass and kind change the inertia and the world's lists
    return;
  }
  if (rb.drag != a.drag || rb.angularDrag != a.angularDrag || dt != a.dt) {
    s.body->setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
    a.drag = rb.drag;
    a.angularDrag = rb.angularDrag;
    a.dt = dt;
  }
  if (rb.useGravity != a.useGravity) {
    int flags = s.body->getFlags();
    if (rb.useGravity) {
      s.body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
      s.body->setGravity(ToBt(gravity_));
    } else {
      s.body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
      s.body->setGravity(btVector3(0, 0, 0));
    }
    a.useGravity = rb.useGravity;
  }
}

void PhysicsWorld::Reserve(size_t bodies) {
  const size_t total = sims_.size() + bodies;
  sims_.reserve(total);
  written_.reserve(total);
  movedBodies_.reserve(total);
  BlockAllocator::Reserve(sizeof(SimObject), bodies);
  contacts_.Reserve(total * kReservedPairsPerBody);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Simulate(float dt) {
  if (dt <= 0) return;
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  const auto t0 = Clock::now();
  lastDt_ = dt;
  ++stepCount_;
  {
    struct Preparing {  // over even if the preparation throws
      bool& flag;
      ~Preparing() { flag = false; }
    } preparing{preparingStep_};
    preparingStep_ = true;
    PrepareStep(dt);
  }
  const auto t1 = Clock::now();
  world_->stepSimulation(dt, 0, dt);
  const auto t2 = Clock::now();
  WriteBack();
  const auto t3 = Clock::now();
  contacts_.Update();
  const auto t4 = Clock::now();
  lastStepTimes_ = {seconds(t0, t1), seconds(t1, t2), seconds(t2, t3), seconds(t3, t4)};
  totalStepTimes_.prepare += lastStepTimes_.prepare;
  totalStepTimes_.bullet += lastStepTimes_.bullet;
  totalStepTimes_.writeBack += lastStepTimes_.writeBack;
  totalStepTimes_.contacts += lastStepTimes_.contacts;
}

// Fields changed by content or code since the shapes were built. False when the object's
// shape is to be rebuilt or replaced at the next flush (which is asked for).
bool PhysicsWorld::DetectChangesOf(SimObject& s) {
  if (s.kind == SimKind::Body) {
    ApplySettings(s, lastDt_);
    bool materialChanged = false;
    for (auto& ref : s.colliders) {
      Collider* c = ref.get();
      if (!c || c->sim_ != &s) continue;
      materialChanged = materialChanged || c->MaterialChanged();
      ShapeDesc desc;
      if (!Describe(*c, desc) || desc == c->built_) continue;
      s.dirty = true;
      pending_ = true;
      if (desc.isTrigger) {
        // Becomes a trigger of its own that follows the body.
        c->sim_ = nullptr;
        pendingColliders_.emplace_back(*c);
      }
    }
    if (materialChanged && !s.dirty) ApplyMaterial(s);
    return !s.dirty;
  }
  Collider* c = s.ColliderAt(0);
  if (!c) return true;
  if (c->MaterialChanged()) ApplyMaterial(s);
  ShapeDesc desc;
  if (!Describe(*c, desc) || desc == c->built_) return true;  // bad fields keep the last shape
  if (s.kind == SimKind::BodyTrigger && !desc.isTrigger) {
    replaced_.push_back(&s);  // joins its body's shape
    return false;
  }
  try {
    BuildSingle(s, *c);
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (collider of \"" + c->gameObject().name() + "\")");
  }
  return true;
}

// Triggers that joined their body's shape leave their own objects.
void PhysicsWorld::DeleteReplaced() {
  for (SimObject* s : replaced_) {
    Collider* c = s->ColliderAt(0);
    DeleteSim(*s);
    if (c) pendingColliders_.emplace_back(*c);
    pending_ = true;
  }
  replaced_.clear();
}

void PhysicsWorld::DetectChanges() {
  replaced_.clear();
  for (auto& sp : sims_) DetectChangesOf(*sp);
  DeleteReplaced();
}

// A transform set by code since the last write-back: a teleport for a body (the velocity is
// kept), a target for a kinematic body, a new place for a static collider.
void PhysicsWorld::SyncOf(SimObject& s) {
  if (!s.inWorld) return;
  const Transform& t = s.object->transform();
  const uint64_t version = t.hierarchyVersion();
  if (version == s.syncedVersion) return;
  s.syncedVersion = version;
  if (t.lossyScale() != s.builtScale) {
    if (s.kind == SimKind::Body) {
      RebuildBody(s);
    } else if (Collider* c = s.ColliderAt(0)) {
      BuildSingle(s, *c);
      return;
    }
  }
  if (s.kind == SimKind::Body) {
    const btTransform pose = PoseOf(*s.object);
    if (s.kinematic) {
      // Drawn from the pose it left to this one over the coming step, as a simulated body is.
      // (synced while a step prepares, it moves in that one; else in the next)
      const uint64_t forStep = preparingStep_ ? stepCount_ : stepCount_ + 1;
      if (Rigidbody* rb = s.rigidbody.get();
          rb && keepDrawnPoses_ && rb->kinematicMovedFor_ != forStep) {
        const btTransform& left = s.body->getWorldTransform();
        rb->stepFromPosition_ = ToGlm(left.getOrigin());
        rb->stepFromRotation_ = ToGlm(left.getRotation());
        rb->kinematicMovedFor_ = forStep;
        movedKinematic_.emplace_back(*rb);
      }
      // Bullet derives the kinematic velocity from the last pose and this one.
      s.body->setWorldTransform(pose);
    } else {
      s.body->setCenterOfMassTransform(pose);
      s.body->activate();
    }
  } else {
    s.body->setWorldTransform(PoseOf(*s.object) * s.offset);
    if (s.kind == SimKind::Static)
      s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
  }
  world_->updateSingleAabb(s.body.get());
}

void PhysicsWorld::SyncFromTransforms() {
  for (size_t i = 0; i < sims_.size(); ++i) SyncOf(*sims_[i]);
}

void PhysicsWorld::BeforeStepOf(SimObject& s, float dt) {
  if (!s.inWorld || s.kind != SimKind::Body) return;
  btRigidBody& b = *s.body;
  if (!s.kinematic) {
    if (s.pendingAngularAcceleration != glm::vec3(0)) {
      b.setAngularVelocity(b.getAngularVelocity() + ToBt(s.pendingAngularAcceleration * dt));
      s.pendingAngularAcceleration = glm::vec3(0);
    }
    const float maxW = std::max(s.rigidbody ? s.rigidbody->maxAngularVelocity : 7.0f, 0.0f);
    const btVector3 w = b.getAngularVelocity();
    if (w.length2() > maxW * maxW) b.setAngularVelocity(w * (maxW / w.length()));
  }
  s.preStepVelocity = ToGlm(b.getLinearVelocity());
  s.awakeBeforeStep = b.isActive();
}

// Everything before Bullet's step in one pass over the objects, so that each is visited
// once: its changed fields, its transform, its velocities. Objects whose shape waits for the
// flush, and those the flush makes, are caught up after it.
void PhysicsWorld::PrepareStep(float dt) {
  ++prepareMark_;
  replaced_.clear();
  const size_t count = sims_.size();
  for (size_t i = 0; i < count; ++i) {
    SimObject& s = *sims_[i];
    if (!DetectChangesOf(s)) continue;
    SyncOf(s);
    BeforeStepOf(s, dt);
    s.preparedMark = prepareMark_;
  }
  const bool restructured = pending_ || !replaced_.empty() || sims_.size() != count;
  DeleteReplaced();
  Flush();
  if (!restructured) return;
  for (size_t i = 0; i < sims_.size(); ++i) {
    SimObject& s = *sims_[i];
    if (s.preparedMark == prepareMark_) continue;
    SyncOf(s);
    BeforeStepOf(s, dt);
    s.preparedMark = prepareMark_;
  }
}

void PhysicsWorld::WriteBack() {
  written_.clear();
  for (auto& sp : sims_) {
    SimObject& s = *sp;
    if (!s.inWorld || !s.dynamic()) continue;
    // A body that fell asleep in this step still moved in it.
    if (!s.awakeBeforeStep && !s.body->isActive()) continue;
    const btTransform& pose = s.body->getWorldTransform();
    const glm::vec3 position = ToGlm(pose.getOrigin());
    const glm::quat rotation = ToGlm(pose.getRotation());
    Transform& t = s.object->transform();
    if (keepDrawnPoses_)
      if (Rigidbody* rb = s.rigidbody.get()) {
        // The transform still holds the pose the step started from (teleports were taken in).
        rb->stepFromPosition_ = t.position();
        rb->stepFromRotation_ = t.rotation();
        rb->stepToPosition_ = position;
        rb->stepToRotation_ = rotation;
        rb->steppedAt_ = stepCount_;
      }
    if (UnderIdentity(t)) {
      t.SetLocalPosition(position);
      t.SetLocalRotation(rotation);
    } else {
      t.SetPositionAndRotation(position, rotation);
    }
    written_.push_back(&s);
  }
  // After all writes, so that a body below another body is not taken for a teleport.
  movedBodies_.clear();
  for (SimObject* s : written_) {
    s->syncedVersion = s->object->transform().hierarchyVersion();
    if (!keepDrawnPoses_) continue;
    if (Rigidbody* rb = s->rigidbody.get()) {
      rb->stepVersion_ = s->syncedVersion;
      movedBodies_.emplace_back(*rb);
    }
  }
  for (const Ref<Rigidbody>& ref : movedKinematic_) {
    Rigidbody* rb = ref.get();
    if (!rb || !keepDrawnPoses_ || rb->kinematicMovedFor_ != stepCount_) continue;
    const Transform& t = rb->transform();
    rb->stepToPosition_ = t.position();
    rb->stepToRotation_ = t.rotation();
    rb->steppedAt_ = stepCount_;
    rb->stepVersion_ = t.hierarchyVersion();
    movedBodies_.emplace_back(*rb);
  }
  movedKinematic_.clear();
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
  const float length = glm::length(direction);
  if (length <= 1e-6f || !(maxDistance > 0)) return std::nullopt;
  DetectChanges();
  Flush();
  SyncFromTransforms();
  const float distance = std::isfinite(maxDistance) ? maxDistance : kFarRay;
  const glm::vec3 dir = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  LayerRayCallback callback(from, to, layerMask, hitTriggers);
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  const SimObject* s = SimOf(callback.m_collisionObject);
  if (!s) return std::nullopt;
  RaycastHit hit;
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * distance;
  hit.collider = s->ColliderAt(callback.childIndex);
  if (s->kind != SimKind::Static) hit.rigidbody = s->rigidbody;
  return hit;
}

}  // namespace platform
