#pragma once

// Private to the physics2d module (it includes Box2D; see Physics2DSimRecords.h). The
// world's Box2D side; its work is split over files by concern:
//   PhysicsWorld2D.cpp                set-up, gravity and the layer matrix
//   PhysicsWorld2DBodies.cpp          making and removing bodies, colliders and fixtures
//   PhysicsWorld2DSettings.cpp        applying changed body, shape and material fields
//   PhysicsWorld2DJoints.cpp          making, updating and removing joints
//   PhysicsWorld2DStep.cpp            the step: flush, transform sync, changes, write-back
//   PhysicsWorld2DQueries.cpp         point queries and what Box2D holds
//   PhysicsWorld2DComponentCalls.cpp  what the components call

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/LayerContactFilter.h"
#include "platform/physics2d/Physics2DSimRecords.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"

namespace platform {

struct PhysicsWorld2D::Impl {
  Impl();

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

  // Makes what was enabled since the last flush: bodies, then colliders, then joints.
  void Flush();
  void CreateBody(Rigidbody2D& rb);
  // Onto the body it moves with, or onto a static body of its own.
  void PlaceCollider(Collider2D& c);
  void AttachCollider(Collider2D& c, Body2DSim& owner);
  // Where the collider's own space lies in its body's: the scale of the body's object and
  // the local placements of the objects below it, down to the collider's. Built from local
  // values only, so a body moving does not change it.
  static Placement2D PlacementOf(const Collider2D& c, const Body2DSim& owner);
  // The collider's own material, else its body's, else the engine default.
  static const PhysicsMaterial2D& EffectiveMaterial(const Collider2D& c, const Body2DSim& owner);
  void BuildFixtures(Collider2DSim& sim, Shape2D shape, const Placement2D& placement);
  void DestroyFixtures(Collider2DSim& sim);
  void DeleteColliderSim(Collider2DSim& sim);
  // Takes the collider out of Box2D; a static collider's own body goes with it.
  void RemoveColliderSim(Collider2D& c);
  void DeleteBodySim(Body2DSim& sim);
  void RemoveBody(Rigidbody2D& rb);
  // Makes Box2D look at the body's contacts again after a layer or matrix change.
  void Refilter(Body2DSim& sim);

  // ---------------------------------------------------------------- settings

  void ApplyBodySettings(Body2DSim& sim);
  // Box2D resets the mass from the fixtures' density whenever they or the body type
  // change; the body's own `mass` is put back here, its inertia scaled with it.
  void ApplyMassIfDirty(Body2DSim& sim);
  void ApplyColliderChanges(Collider2DSim& sim);

  // ---------------------------------------------------------------- joints

  // Makes the joint when both ends are simulated. False while it has to wait (or cannot be
  // made at all, which is reported once).
  bool TryMakeJoint(SpringJoint2D& j);
  void DestroyJoint(Joint2DSim& sim);
  // Applies changed distance and spring fields; a new anchor or connected body remakes it.
  void UpdateJoint(SpringJoint2D& j);

  // ---------------------------------------------------------------- per step

  // Everything that changed since the last step, ready for a step or a query.
  void Prepare();
  void ApplyChanges();
  void SyncFromTransforms();
  void WriteBack();
};

}  // namespace platform
