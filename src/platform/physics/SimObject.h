#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/core/BlockAllocator.h"
#include "platform/core/Object.h"

namespace platform {

class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;

enum class SimKind {
  Body,         // a Rigidbody and the colliders that move with it
  Static,       // one collider with no body above it
  BodyTrigger,  // one trigger collider of a body; follows the body, reports overlaps only
};

// Bullet's body, built inside the record that owns it, so that the records the step walks
// and the bodies Bullet walks lie together in memory instead of all over the heap.
class InlineRigidBody {
 public:
  InlineRigidBody() = default;
  ~InlineRigidBody() { reset(); }
  InlineRigidBody(const InlineRigidBody&) = delete;
  InlineRigidBody& operator=(const InlineRigidBody&) = delete;

  btRigidBody& Emplace(const btRigidBody::btRigidBodyConstructionInfo& info) {
    reset();
    new (storage_) btRigidBody(info);
    live_ = true;
    return *ptr();
  }
  void reset() {
    if (!live_) return;
    ptr()->~btRigidBody();
    live_ = false;
  }
  btRigidBody* get() const { return live_ ? ptr() : nullptr; }
  btRigidBody* operator->() const { return ptr(); }
  btRigidBody& operator*() const { return *ptr(); }
  explicit operator bool() const { return live_; }

 private:
  btRigidBody* ptr() const {
    return std::launder(reinterpret_cast<btRigidBody*>(const_cast<unsigned char*>(storage_)));
  }
  alignas(btRigidBody) unsigned char storage_[sizeof(btRigidBody)];
  bool live_ = false;
};

// The colliders of one simulated object. Nearly every object has one, so the first two
// live in the record itself: the pass before each step reads them without a trip to a
// separate buffer for every body.
class ColliderList {
 public:
  static constexpr size_t kInline = 2;

  ColliderList() = default;
  ColliderList(const ColliderList&) = delete;
  ColliderList& operator=(const ColliderList&) = delete;

  Ref<Collider>* begin() { return heap_.empty() ? inline_ : heap_.data(); }
  Ref<Collider>* end() { return begin() + size_; }
  const Ref<Collider>* begin() const { return heap_.empty() ? inline_ : heap_.data(); }
  const Ref<Collider>* end() const { return begin() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Ref<Collider>& operator[](size_t i) const { return begin()[i]; }

  void emplace_back(Collider& c);
  void clear() {
    for (Ref<Collider>& r : inline_) r = nullptr;
    heap_.clear();
    size_ = 0;
  }

 private:
  Ref<Collider> inline_[kInline];
  std::vector<Ref<Collider>> heap_;  // all of them once there are more than kInline
  size_t size_ = 0;
};

// One Bullet collision object and what it stands for. Owned by the PhysicsWorld; colliders
// and bodies point at theirs while they are simulated. What the pass before each step reads
// comes first, in the record's first lines; Bullet's body follows.
struct SimObject {
  // Records, and the Bullet bodies inside them, lie together in the order they were made.
  static void* operator new(size_t size) { return BlockAllocator::Allocate(size); }
  static void operator delete(void* p, size_t size) { BlockAllocator::Free(p, size); }

  SimKind kind = SimKind::Static;
  bool inWorld = false;
  bool dirty = false;  // Body: the shape is rebuilt at the next flush
  bool trigger = false;
  bool kinematic = false;  // Body only
  bool compound = false;
  bool awakeBeforeStep = false;
  int layer = 0;  // the layer its filter was set up with
  uint64_t sequence = 0;
  // The object whose transform places this object.
  GameObject* object = nullptr;
  // The world's tracker, which Bullet's manifold calls are routed to.
  ContactTracker* tracker = nullptr;
  // Body: the owner. BodyTrigger: the body it follows.
  Ref<Rigidbody> rigidbody;
  // By compound child index; a single shape has one entry (none for an empty body).
  ColliderList colliders;
  uint64_t syncedVersion = 0;
  uint64_t preparedMark = 0;  // the world's mark of the last step it was readied for
  glm::vec3 preStepVelocity{0};
  glm::vec3 pendingAngularAcceleration{0};

  InlineRigidBody body;
  // Shared with every object of the same geometry (ShapeCache); a compound is its own.
  std::shared_ptr<btCollisionShape> shape;
  std::vector<std::shared_ptr<btCollisionShape>> childShapes;  // a compound's children
  // Static and BodyTrigger: the collider's centre, scaled, as an offset from the object.
  btTransform offset = btTransform::getIdentity();
  glm::vec3 builtScale{1};

  // The collider a contact point's child index names; null when gone.
  Collider* ColliderAt(int childIndex) const;
  bool dynamic() const { return kind == SimKind::Body && !kinematic; }
};
}  // namespace platform
