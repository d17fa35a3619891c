#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Contact.h"

class btDispatcher;
class btPersistentManifold;

namespace platform {

class Collider;

// Keeps the set of touching collider pairs from one step to the next and turns its changes
// into contact-begin, contact-end and trigger-entry hooks.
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

  struct PendingEnd;

  ContactTracker();
  ~ContactTracker();

  // After a step: reads the manifolds, then delivers ends, begins and trigger entries, each
  // group in the order of the colliders' creation (never by address).
  void Update(btDispatcher& dispatcher);

  // The colliders leave the simulation: their pairs are dropped at once. Contacts that had
  // begun are returned as ends, to be delivered by Deliver once the world is consistent.
  std::vector<PendingEnd> Take(const std::vector<Collider*>& leaving);
  void Deliver(std::vector<PendingEnd>& ends);

  size_t touchingCount() const;  // contact pairs (not trigger overlaps) touching now

 private:
  struct Hit;
  struct Pair;
  struct Event;

  Pair* Find(uint64_t keyA, uint64_t keyB, bool trigger);
  bool SameAsLastStep() const;
  void DispatchEvents();
  void DeliverBegin(const Event& e);
  void DeliverTrigger(const Event& e);

  std::vector<Hit> hits_;
  std::vector<Pair> pairs_;
  std::vector<Pair> next_;
  std::vector<Event> events_;
};

struct ContactTracker::PendingEnd {
  Ref<GameObject> recipient;
  Contact contact;
};

}  // namespace platform
