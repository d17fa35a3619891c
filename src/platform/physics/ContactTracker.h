#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ManifoldSlots.h"

class btPersistentManifold;

namespace platform {

class Collider;
class Component;
struct SimObject;

// Keeps the touching collider pairs from one step to the next and turns their changes into
// contact-begin, contact-end and trigger-entry hooks.
//
// Bullet says when a manifold gets its first point and when it loses its last one; the
// tracker counts each pair's manifolds from those calls and, after a step, looks only at
// the pairs they touched and at the pairs that are near but not yet touching. A step in
// which nothing begins or ends costs next to nothing, however many pairs touch.
//
// A pair's end goes to exactly the objects that were told of its begin, so counts of
// touching contacts kept by components never drift, whatever leaves the simulation in
// between. Hooks may deactivate or destroy anything: every reference is checked before use.
class ContactTracker {
 public:
  // A pair begins to touch when a manifold point comes this close (or overlaps), and stops
  // when Bullet drops its last point (beyond its breaking distance, 0.02): the gap between
  // the two keeps a resting or rolling contact from flickering.
  static constexpr float kTouchDistance = 0.01f;

  ContactTracker();
  ~ContactTracker();
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // From Bullet, during a step or while an object is taken out of the world. The manifold's
  // bodies are the two simulated objects.
  void ManifoldStarted(const btPersistentManifold& manifold, const SimObject& s0,
                       const SimObject& s1);
  void ManifoldEnded(const btPersistentManifold& manifold);

  // After a step: delivers the ends, then the begins, then the trigger entries of the pairs
  // that changed, each group in the order of the colliders' creation (never by address).
  void Update();

  // Room for this many tracked pairs (touching or near) without growing any table.
  void Reserve(size_t pairs);

  // The colliders leave the simulation: their pairs are dropped at once. The contacts that
  // had begun are queued as ends; Take gives where its ends start, for Deliver to send them
  // once the world is consistent. Calls nest (a hook may make more colliders leave).
  size_t Take(Collider* const* leaving, size_t count);
  void Deliver(size_t from);

  size_t touchingCount() const { return touching_; }  // contact pairs touching now

 private:
  struct Pair;
  struct Event;
  struct PendingEnd;
  struct Delivery;

  static constexpr uint32_t kNone = 0xffffffffu;

  uint32_t FindPair(Collider& a, Collider& b, bool trigger) const;
  uint32_t NewPair(Collider& a, Collider& b, bool trigger);
  void FreePair(uint32_t slot);
  void Link(uint32_t slot, int side, Collider& c);
  void Unlink(uint32_t slot, int side);
  void Watch(uint32_t slot);
  Event& NewEvent();
  void GrowEvents(size_t count);
  void DispatchEvents();
  void DeliverBegin(const Event& e);
  void DeliverTrigger(const Event& e);
  template <class Call>
  void DeliverTo(GameObject& go, uint8_t hookBit, const char* hook, Call call);

  std::vector<Pair> pairs_;  // by slot; free slots are reused
  std::vector<uint32_t> freeSlots_;
  ManifoldSlots manifolds_;
  // Pairs to look at after the next step: their manifolds came or went, or they are near
  // and wait for a point to come close.
  std::vector<uint32_t> watch_;
  std::vector<uint32_t> stillWaiting_;
  size_t touching_ = 0;

  // Reused from step to step, so that a steady race allocates nothing here.
  std::vector<Event> events_;
  size_t eventCount_ = 0;
  std::vector<uint32_t> order_;
  std::vector<uint32_t> taken_;
  std::vector<PendingEnd> pendingEnds_;
  std::vector<std::unique_ptr<Delivery>> deliveries_;  // one per nesting depth of hooks
  size_t deliveryDepth_ = 0;
};

}  // namespace platform
