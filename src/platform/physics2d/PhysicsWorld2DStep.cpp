// One physics step: make what was enabled, follow the transforms code set, apply changed
// fields, step Box2D and write the poses back, in creation order throughout.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Box2DConversions.h"
#include "platform/physics2d/PhysicsWorld2DImpl.h"
#include "platform/physics2d/SimulationMembership2D.h"
#include "platform/physics2d/TransformPlacement2D.h"

namespace platform {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

// The negated test also refuses a NaN `dt`. A refused call leaves pending work queued, since it
// returns before Prepare.
void PhysicsWorld2D::Simulate(float dt) {
  if (!(dt > 0)) return;
  Impl& w = *impl_;
  w.Prepare();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.WriteBack();
  ++w.stepCount;
}

// Queries call this too, so they see edits made since the last step. Flush comes first so that
// components enabled meanwhile are followed and updated in the same call.
void PhysicsWorld2D::Impl::Prepare() {
  Flush();
  SyncFromTransforms();
  ApplyChanges();
}

// Bodies are made before colliders, so a collider enabled along with its body can find it, and
// joints come last because they need both bodies.
void PhysicsWorld2D::Impl::Flush() {
  if (pendingBodies.empty() && pendingColliders.empty() && waitingJoints.empty()) return;
  std::vector<Ref<Rigidbody2D>> newBodies;
  // Swapping empties the queue before the loop, so anything queued meanwhile waits in the fresh
  // list instead of disturbing the iteration.
  newBodies.swap(pendingBodies);
  for (const Ref<Rigidbody2D>& ref : newBodies)
    if (Rigidbody2D* rb = ref.get(); rb && !rb->sim_ && WantsSimulation(*rb)) CreateBody(*rb);
  std::vector<Ref<Collider2D>> newColliders;
  newColliders.swap(pendingColliders);
  for (const Ref<Collider2D>& ref : newColliders)
    if (Collider2D* c = ref.get(); c && !c->sim_ && WantsSimulation(*c)) PlaceCollider(*c);
  // New colliders change what their bodies weigh, so masses are settled before any joint is made.
  for (auto& b : bodies) ApplyMassIfDirty(*b);
  std::vector<Ref<SpringJoint2D>> waiting;
  waiting.swap(waitingJoints);
  for (const Ref<SpringJoint2D>& ref : waiting) {
    SpringJoint2D* j = ref.get();
    if (!j || j->sim_ || !WantsSimulation(*j)) continue;
    // A joint that can't be made yet is queued for the next Flush; once its failure is reported it
    // is dropped until enabled again.
    if (!TryMakeJoint(*j) && !j->reportedUnmakeable_) waitingJoints.emplace_back(*j);
  }
}

void PhysicsWorld2D::Impl::SyncFromTransforms() {
  for (auto& b : bodies) {
    const Transform& t = b->object->transform();
    const uint64_t version = t.hierarchyVersion();
    // WriteBack records the version left by its own write, so only changes made elsewhere get past
    // this test.
    if (version == b->syncedVersion) continue;
    b->syncedVersion = version;
    b->body->SetTransform(ToB2(glm::vec2(t.position())), AngleOf(t.rotation()));
    // SetTransform doesn't wake a body, and one put to sleep on the ground would hang in the air
    // after being lifted.
    if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
  }
}

void PhysicsWorld2D::Impl::ApplyChanges() {
  for (auto& b : bodies)
    if (b->rigidbody) ApplyBodySettings(*b);
  for (auto& c : colliders) ApplyColliderChanges(*c);
  // Rebuilt fixtures can dirty the mass after ApplyBodySettings has already settled it.
  for (auto& b : bodies) ApplyMassIfDirty(*b);
  // By index: a remade joint is appended and a stale one dropped.
  std::vector<SpringJoint2D*> live;
  for (auto& j : joints) live.push_back(j->joint);
  // `sim_` is read at each joint's turn, so one that left the simulation earlier in this loop is
  // skipped.
  for (SpringJoint2D* j : live)
    if (j->sim_) UpdateJoint(*j);
}

void PhysicsWorld2D::Impl::WriteBack() {
  for (auto& b : bodies) {
    if (!b->rigidbody || b->body->GetType() == b2_staticBody || !b->body->IsAwake()) continue;
    Transform& t = b->object->transform();
    const glm::vec2 p = ToGlm(b->body->GetPosition());
    const float angle = b->body->GetAngle();
    // For a tilted object only the difference is applied, about the world's z: with the transform
    // at 0.2 and the body at 0.5, it turns by 0.3.
    const glm::quat current = t.rotation();
    // A rotation about z alone is set as it is; a tilted object keeps its tilt.
    const glm::quat turned =
        IsAboutZ(current) ? glm::angleAxis(angle, glm::vec3(0, 0, 1))
                          : glm::angleAxis(angle - AngleOf(current), glm::vec3(0, 0, 1)) * current;
    // The world z is kept, as the simulation knows only x and y.
    t.SetPositionAndRotation(glm::vec3(p, t.position().z), turned);
    b->syncedVersion = t.hierarchyVersion();
  }
}

}  // namespace platform
