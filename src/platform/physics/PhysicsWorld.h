#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/PhysicsStepper.h"
#include "platform/physics/ContactTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace platform {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
struct SimObject;
class ShapeCache;
enum class SimKind;

struct RaycastHit {
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // null for a static collider
};

struct PhysicsSettings {
  // Above the peak number of touching pairs, so that a step allocates nothing.
  int manifoldPoolSize = 16384;
  int collisionAlgorithmPoolSize = 16384;
  // Bodies slower than this (units and radians per second) for 2 s fall asleep.
  float sleepLinearThreshold = 0.1f;
  float sleepAngularThreshold = 0.1f;
  // How far ahead of a moving body the dbvt broadphase stretches its bounds, as a fraction
  // of their half size in the direction of motion: bounds that stay valid for a few steps
  // are moved in the broadphase's tree less often. 0.5 makes a sparse peloton's step about
  // a fifth cheaper but a dense one's dearer (more candidate pairs), and changes races
  // enough that the autopilot loses the long haul on some seeds: see docs/performance.md.
  float broadphasePrediction = 0;
  // Threads of Bullet's multithreaded world, the stepping one among them, in a build against
  // Bullet with its task scheduler (PELOTON_BULLET_MT); 0 takes PELOTON_PHYSICS_THREADS from
  // the environment, else as many as the machine has cores, at most 4. A race is the same
  // whatever the number (docs/physics.md).
  int threads = 0;
};

// The engine's 3D physics: one Bullet dynamics world with a dbvt broadphase, stepped once
// per fixed step (no sub-steps, no interpolation). A step:
//   1. applies what changed since the last one: colliders and bodies that came or went,
//      changed fields, layers, and transforms set by code (a moved body object teleports
//      its body and keeps its velocity);
//   2. runs one Bullet step;
//   3. writes the poses of the moving bodies back to their transforms;
//   4. compares the touching collider pairs with the last step's and delivers contact-end,
//      contact-begin and trigger-entry hooks (see ContactTracker), to every component of
//      each side's body object (a static collider's own object).
// A collider or body leaving the simulation (deactivated, disabled, destroyed) ends its
// contacts at once.
class PhysicsWorld : public PhysicsStepper {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // The engine's physics world, created on first use and owned by the engine.
  static PhysicsWorld& Of(Engine& engine);

  explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Simulate(float dt) override;

  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);

  // Whether objects on layers a and b collide; every pair does unless told otherwise.
  // Takes effect at once, also for objects already touching.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // The nearest collider hit by the ray, among the layers of layerMask (bit n = layer n).
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    uint32_t layerMask = kAllLayers, bool hitTriggers = false);

  size_t touchingPairCount() const { return contacts_.touchingCount(); }

  // Room for this many more bodies, and for the pairs a crowd of them makes, before the
  // race: a level that knows its peak asks for it while it loads, so bodies coming and going
  // at the peak allocate nothing.
  void Reserve(size_t bodies);
  // The pairs (touching or near) reserved per body: the track and a few neighbours.
  static constexpr size_t kReservedPairsPerBody = 8;

  // Where the last step's time went, in seconds (benchmarks and the debug board).
  struct StepTimes {
    double prepare = 0;    // changes, teleports from transforms, forces
    double bullet = 0;     // Bullet's own step
    double writeBack = 0;  // body poses to transforms
    double contacts = 0;   // contact tracking and hook dispatch
  };
  const StepTimes& lastStepTimes() const { return lastStepTimes_; }
  // The same, summed over every step since the world was made: a frame's share of Bullet is
  // the difference across it, whatever number of steps it ran.
  const StepTimes& totalStepTimes() const { return totalStepTimes_; }
  // Steps simulated so far.
  uint64_t stepCount() const { return stepCount_; }
  // The bodies the last step moved, in creation order (kinematic bodies that code moved for
  // it after the others): the ones whose drawn pose (Rigidbody::DrawnPose) differs from their
  // transform's. Destroyed ones read as null. Empty while the world keeps no drawn poses.
  const std::vector<Ref<Rigidbody>>& movedBodies() const { return movedBodies_; }
  // Drawn poses only show: a headless engine draws nothing, so its world keeps none (each
  // body is drawn at its transform) unless asked to, as a test of them does.
  void KeepDrawnPoses(bool keep) { keepDrawnPoses_ = keep; }
  bool keepsDrawnPoses() const { return keepDrawnPoses_; }
  size_t simulatedObjectCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class LayerFilter;

  StepTimes lastStepTimes_;
  StepTimes totalStepTimes_;

  // --- called by the components ---
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c);
  void ColliderLayerChanged(Collider& c);
  void BodyEnabled(Rigidbody& rb);
  void BodyDisabled(Rigidbody& rb);
  void BodyLayerChanged(Rigidbody& rb);
  // Applies pending structure and the body's settings, so the body can be used now.
  void Prepare(Rigidbody& rb);

  // --- structure ---
  void Flush();
  SimObject& NewSim(SimKind kind);
  void DeleteSim(SimObject& s);
  void AddToWorld(SimObject& s);
  void RemoveFromWorld(SimObject& s);
  void Readd(SimObject& s);
  void WakeTouching(SimObject& s);
  void PlaceCollider(Collider& c);
  void BuildSingle(SimObject& s, Collider& c);
  void RebuildBody(SimObject& s);
  void ClaimColliders(Rigidbody& rb);
  void ApplySettings(SimObject& s, float dt);
  void ApplyMaterial(SimObject& s);
  void EndContactsOf(const std::vector<Collider*>& leaving);
  bool ShouldCollide(const SimObject& a, const SimObject& b) const;

  // --- per step ---
  void PrepareStep(float dt);
  bool DetectChangesOf(SimObject& s);
  void DeleteReplaced();
  void SyncOf(SimObject& s);
  void BeforeStepOf(SimObject& s, float dt);
  void WriteBack();
  // --- before a query ---
  void DetectChanges();
  void SyncFromTransforms();

  Engine* engine_;
  PhysicsSettings settings_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<ShapeCache> shapes_;
  struct FlushScratch;
  std::unique_ptr<FlushScratch> scratch_;

  glm::vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMasks_;
  float lastDt_ = 0.02f;
  uint64_t nextSequence_ = 1;

  std::vector<std::unique_ptr<SimObject>> sims_;  // in creation order
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<Ref<Rigidbody>> pendingBodies_;
  bool pending_ = false;
  std::vector<SimObject*> written_;
  std::vector<Ref<Rigidbody>> movedBodies_;
  // Kinematic bodies whose transform code set for the coming step, with the pose they left.
  std::vector<Ref<Rigidbody>> movedKinematic_;
  bool keepDrawnPoses_ = true;
  uint64_t stepCount_ = 0;
  bool preparingStep_ = false;  // between the count of a step and its simulation
  std::vector<SimObject*> replaced_;
  uint64_t prepareMark_ = 0;
  std::vector<SimObject*> leavingTriggers_;
  std::vector<Collider*> leavingColliders_;

  ContactTracker contacts_;
};

}  // namespace platform
