#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SimObject.h"

namespace platform {

// A collider pair with at least one manifold that has points; a has the lower sequence.
// Each pair sits in the pair lists of both its colliders (side 0 in a's, side 1 in b's).
struct ContactTracker::Pair {
  uint64_t keyA = 0;
  uint64_t keyB = 0;
  bool trigger = false;
  bool live = false;
  bool begun = false;    // a point came within kTouchDistance: touching (or overlapping)
  bool watched = false;  // listed in watch_
  bool taken = false;    // listed in taken_
  bool announcedA = false;
  bool announcedB = false;
  uint32_t generation = 0;
  int manifolds = 0;                               // Bullet's starts minus its ends
  const btPersistentManifold* manifold = nullptr;  // the latest of them, null once it ended
  Ref<Collider> a;
  Ref<Collider> b;
  // Whom the begin goes (or went) to: the body objects at the time the pair began.
  Ref<GameObject> recipientA;
  Ref<GameObject> recipientB;
  // The neighbours in each collider's list, as (slot << 1 | side); kNone at the ends.
  uint32_t prev[2] = {kNone, kNone};
  uint32_t next[2] = {kNone, kNone};
};

struct ContactTracker::Event {
  enum class Kind { End, Begin, Trigger };
  Kind kind = Kind::Begin;
  uint64_t keyA = 0;
  uint64_t keyB = 0;
  bool trigger = false;
  uint32_t slot = 0;
  uint32_t generation = 0;
  Ref<GameObject> recipientA;
  Ref<GameObject> recipientB;
  bool toA = true;
  bool toB = true;
  Ref<Collider> a;
  Ref<Collider> b;
  Contact viewA;
  Contact viewB;
};

struct ContactTracker::PendingEnd {
  Ref<GameObject> recipient;
  Contact contact;
};

// What one delivery keeps while the hooks run: the components as they were when it began,
// and the object's name for the log.
struct ContactTracker::Delivery {
  std::vector<Ref<Component>> components;
  std::string name;
};

namespace {

template <class T>
auto KeyOf(const T& p) {
  return std::tie(p.keyA, p.keyB, p.trigger);
}

bool Live(const GameObject* go) {
  return go && go->IsAlive() && !go->destroying();
}

// The object whose components hear about the collider's contacts: its body's object, or
// its own for a static collider.
GameObject* RecipientOf(Collider& c) {
  if (Rigidbody* rb = c.attachedRigidbody()) return &rb->gameObject();
  return &c.gameObject();
}

glm::vec3 VelocityOf(const SimObject* sim) {
  return sim && sim->kind == SimKind::Body ? sim->preStepVelocity : glm::vec3(0);
}

// Fills a record in place: its point list keeps its room from one use to the next.
void SetView(Contact& contact, Collider& self, const SimObject* selfSim, Collider& other,
             const SimObject* otherSim) {
  contact.other = other;
  contact.otherObject = &other.gameObject();
  contact.otherBody = other.attachedRigidbody();
  contact.thisCollider = self;
  contact.contacts.clear();
  contact.relativeVelocity = VelocityOf(selfSim) - VelocityOf(otherSim);
}

void ClearView(Contact& contact) {
  contact.other = nullptr;
  contact.otherObject = nullptr;
  contact.otherBody = nullptr;
  contact.thisCollider = nullptr;
  contact.contacts.clear();
  contact.relativeVelocity = glm::vec3(0);
}

// Bullet keeps at most this many points in a manifold.
constexpr size_t kPointsPerManifold = MANIFOLD_CACHE_SIZE;

void AddPoints(const btPersistentManifold& m, bool forBody0, Contact& contact) {
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    if (p.getDistance() > ContactTracker::kTouchDistance) continue;
    const glm::vec3 normal = ToGlm(p.m_normalWorldOnB);  // from body 1 toward body 0
    contact.contacts.push_back(
        ContactPoint{0.5f * (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())),
                     forBody0 ? normal : -normal, p.getDistance()});
  }
}

bool Close(const btPersistentManifold& m) {
  for (int i = 0; i < m.getNumContacts(); ++i)
    if (m.getContactPoint(i).getDistance() <= ContactTracker::kTouchDistance) return true;
  return false;
}

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

// ---------------------------------------------------------------- pairs and their lists

void ContactTracker::Link(uint32_t slot, int side, Collider& c) {
  Pair& p = pairs_[slot];
  const uint32_t node = slot << 1 | static_cast<uint32_t>(side);
  p.prev[side] = kNone;
  p.next[side] = c.firstPair_;
  if (c.firstPair_ != kNone) pairs_[c.firstPair_ >> 1].prev[c.firstPair_ & 1] = node;
  c.firstPair_ = node;
  ++c.pairCount_;
}

void ContactTracker::Unlink(uint32_t slot, int side) {
  Pair& p = pairs_[slot];
  const uint32_t prev = p.prev[side];
  const uint32_t next = p.next[side];
  if (next != kNone) pairs_[next >> 1].prev[next & 1] = prev;
  if (prev != kNone) {
    pairs_[prev >> 1].next[prev & 1] = next;
  } else if (Collider* c = (side == 0 ? p.a : p.b).get()) {
    c->firstPair_ = next;  // the head of a collider that is gone needs no care
  }
  if (Collider* c = (side == 0 ? p.a : p.b).get()) --c->pairCount_;
  p.prev[side] = p.next[side] = kNone;
}

// Walks the shorter of the two lists: a car has a few pairs, the road it drives on has one
// for every car.
uint32_t ContactTracker::FindPair(Collider& a, Collider& b, bool trigger) const {
  const bool fromA = a.pairCount_ <= b.pairCount_;
  const Collider& other = fromA ? b : a;
  for (uint32_t node = (fromA ? a : b).firstPair_; node != kNone;) {
    const Pair& p = pairs_[node >> 1];
    const int side = static_cast<int>(node & 1);
    if (p.trigger == trigger && (side == 0 ? p.b : p.a).get() == &other) return node >> 1;
    node = p.next[side];
  }
  return kNone;
}

uint32_t ContactTracker::NewPair(Collider& a, Collider& b, bool trigger) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[slot];
  // A freed slot may still be listed in watch_; the new pair takes the listing over.
  const uint32_t generation = p.generation;
  const bool watched = p.watched;
  p = Pair{};
  p.generation = generation;
  p.watched = watched;
  p.live = true;
  p.keyA = a.sequence();
  p.keyB = b.sequence();
  p.trigger = trigger;
  p.a = a;
  p.b = b;
  Link(slot, 0, a);
  Link(slot, 1, b);
  return slot;
}

// The generation tells the manifold entries and events that still name the slot that their
// pair is gone.
void ContactTracker::FreePair(uint32_t slot) {
  Pair& p = pairs_[slot];
  if (p.begun && !p.trigger) --touching_;
  Unlink(slot, 0);
  Unlink(slot, 1);
  p.live = false;
  p.begun = false;
  ++p.generation;
  p.a = nullptr;
  p.b = nullptr;
  p.recipientA = nullptr;
  p.recipientB = nullptr;
  p.manifold = nullptr;
  freeSlots_.push_back(slot);
}

void ContactTracker::Watch(uint32_t slot) {
  Pair& p = pairs_[slot];
  if (p.watched) return;
  p.watched = true;
  watch_.push_back(slot);
}

// ---------------------------------------------------------------- Bullet's calls

void ContactTracker::ManifoldStarted(const btPersistentManifold& m, const SimObject& s0,
                                     const SimObject& s1) {
  // A manifold is only started once, but one Bullet reused without a word about its end
  // is taken as ended first.
  ManifoldEnded(m);
  // Each part of a compound has manifolds of its own, so one point names the pair.
  const btManifoldPoint& point = m.getContactPoint(0);
  Collider* c0 = s0.ColliderAt(point.m_index0);
  Collider* c1 = s1.ColliderAt(point.m_index1);
  if (!c0 || !c1 || c0 == c1) return;
  const bool trigger = s0.trigger || s1.trigger;
  Collider& a = c0->sequence() < c1->sequence() ? *c0 : *c1;
  Collider& b = &a == c0 ? *c1 : *c0;
  uint32_t slot = FindPair(a, b, trigger);
  if (slot == kNone) slot = NewPair(a, b, trigger);
  Pair& p = pairs_[slot];
  ++p.manifolds;
  p.manifold = &m;
  manifolds_.Set(&m, slot, p.generation);
  Watch(slot);
}

void ContactTracker::ManifoldEnded(const btPersistentManifold& m) {
  ManifoldSlots::Entry entry;
  if (!manifolds_.Take(&m, entry)) return;
  Pair& p = pairs_[entry.pair];
  if (!p.live || p.generation != entry.generation) return;  // its pair was dropped already
  --p.manifolds;
  if (p.manifold == &m) p.manifold = nullptr;
  Watch(entry.pair);
}

// ---------------------------------------------------------------- after a step

ContactTracker::Event& ContactTracker::NewEvent() {
  // Slots come in batches: a step with more events than any before is rare, and the
  // crowd's churn of begins and ends then allocates nothing.
  if (eventCount_ == events_.size())
    GrowEvents(events_.size() + std::max<size_t>(64, events_.size()));
  Event& e = events_[eventCount_++];
  e.recipientA = nullptr;
  e.recipientB = nullptr;
  e.a = nullptr;
  e.b = nullptr;
  e.toA = e.toB = true;
  ClearView(e.viewA);
  ClearView(e.viewB);
  return e;
}

// Each slot has room for a manifold's four points on both sides; the delivery order has room
// for every slot.
void ContactTracker::GrowEvents(size_t count) {
  events_.reserve(count);
  order_.reserve(count);
  while (events_.size() < count) {
    Event& slot = events_.emplace_back();
    slot.viewA.contacts.reserve(kPointsPerManifold);
    slot.viewB.contacts.reserve(kPointsPerManifold);
  }
}

void ContactTracker::Reserve(size_t pairs) {
  pairs_.reserve(pairs);
  freeSlots_.reserve(pairs);
  watch_.reserve(pairs);
  stillWaiting_.reserve(pairs);
  manifolds_.Reserve(pairs);
  // An object that leaves while a crowd lies on it (a piece of track behind the camera, under
  // wrecks) ends a pair for each: room for an eighth of the pairs, about one a body.
  taken_.reserve(pairs / 8);
  pendingEnds_.reserve(pairs / 8);
  // A crowd's step begins and ends up to about one pair in sixty (300 of the dense race's
  // 19,000 reserved): room for one in sixteen.
  GrowEvents(pairs / 16);
}

void ContactTracker::Update() {
  // 1. The pairs whose manifolds came or went, and the near ones. Nothing outside runs
  // until every pair is up to date, so the hooks below always see a consistent world.
  eventCount_ = 0;
  stillWaiting_.clear();
  for (const uint32_t slot : watch_) {
    Pair& p = pairs_[slot];
    p.watched = false;
    if (!p.live) continue;
    if (p.manifolds <= 0) {
      if (p.begun && !p.trigger && (p.announcedA || p.announcedB)) {
        Event& e = NewEvent();
        e.kind = Event::Kind::End;
        e.keyA = p.keyA;
        e.keyB = p.keyB;
        e.recipientA = p.recipientA;
        e.recipientB = p.recipientB;
        e.toA = p.announcedA;
        e.toB = p.announcedB;
        if (Collider* a = p.a.get())
          if (Collider* b = p.b.get()) {
            SetView(e.viewA, *a, a->sim_, *b, b->sim_);
            SetView(e.viewB, *b, b->sim_, *a, a->sim_);
          }
      }
      FreePair(slot);
      continue;
    }
    if (p.begun) continue;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;  // dropped by Take when they left; never here
    if (!p.manifold || !Close(*p.manifold)) {
      p.watched = true;  // near but not touching yet
      stillWaiting_.push_back(slot);
      continue;
    }
    p.begun = true;
    if (!p.trigger) ++touching_;
    p.recipientA = RecipientOf(*a);
    p.recipientB = RecipientOf(*b);
    Event& e = NewEvent();
    e.kind = p.trigger ? Event::Kind::Trigger : Event::Kind::Begin;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.trigger = p.trigger;
    e.slot = slot;
    e.generation = p.generation;
    e.a = a;
    e.b = b;
    if (!p.trigger) {
      const bool aIsBody0 = a->sim_ && p.manifold->getBody0() == a->sim_->body.get();
      SetView(e.viewA, *a, a->sim_, *b, b->sim_);
      SetView(e.viewB, *b, b->sim_, *a, a->sim_);
      AddPoints(*p.manifold, aIsBody0, e.viewA);
      AddPoints(*p.manifold, !aIsBody0, e.viewB);
    }
  }
  watch_.swap(stillWaiting_);
  if (eventCount_ == 0) return;

  // 2. Ends, then begins, then trigger entries; each group in collider order.
  order_.resize(eventCount_);
  for (uint32_t i = 0; i < eventCount_; ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
    const Event& ex = events_[x];
    const Event& ey = events_[y];
    return std::tie(ex.kind, ex.keyA, ex.keyB, ex.trigger) <
           std::tie(ey.kind, ey.keyA, ey.keyB, ey.trigger);
  });
  DispatchEvents();
}

void ContactTracker::DispatchEvents() {
  // Hooks cannot run another step, so the events stay put while they run.
  for (const uint32_t k : order_) {
    const Event& e = events_[k];
    switch (e.kind) {
      case Event::Kind::End:
        if (e.toA && Live(e.recipientA.get()))
          DeliverTo(*e.recipientA, kContactEndHook, "OnContactEnd",
                    [&](Component& c) { c.OnContactEnd(e.viewA); });
        if (e.toB && Live(e.recipientB.get()))
          DeliverTo(*e.recipientB, kContactEndHook, "OnContactEnd",
                    [&](Component& c) { c.OnContactEnd(e.viewB); });
        break;
      case Event::Kind::Begin:
        DeliverBegin(e);
        break;
      case Event::Kind::Trigger:
        DeliverTrigger(e);
        break;
    }
  }
  eventCount_ = 0;
}

// A hook may end the pair (deactivate or destroy a side) before the other side hears of
// its begin; that side then hears neither begin nor end.
void ContactTracker::DeliverBegin(const Event& e) {
  auto pair = [&]() -> Pair* {
    Pair& p = pairs_[e.slot];
    return p.live && p.generation == e.generation ? &p : nullptr;
  };
  Pair* p = pair();
  if (!p) return;
  if (GameObject* to = p->recipientA.get(); Live(to)) {
    p->announcedA = true;
    DeliverTo(*to, kContactBeginHook, "OnContactBegin",
              [&](Component& c) { c.OnContactBegin(e.viewA); });
  }
  p = pair();
  if (!p) return;
  if (GameObject* to = p->recipientB.get(); Live(to)) {
    p->announcedB = true;
    DeliverTo(*to, kContactBeginHook, "OnContactBegin",
              [&](Component& c) { c.OnContactBegin(e.viewB); });
  }
}

void ContactTracker::DeliverTrigger(const Event& e) {
  auto live = [&] {
    const Pair& p = pairs_[e.slot];
    return p.live && p.generation == e.generation;
  };
  if (!live()) return;
  if (GameObject* to = pairs_[e.slot].recipientA.get(); Live(to))
    DeliverTo(*to, kTriggerEnterHook, "OnTriggerEnter", [&](Component& c) {
      if (Collider* other = e.b.get()) c.OnTriggerEnter(*other);
    });
  if (!live()) return;
  if (GameObject* to = pairs_[e.slot].recipientB.get(); Live(to))
    DeliverTo(*to, kTriggerEnterHook, "OnTriggerEnter", [&](Component& c) {
      if (Collider* other = e.a.get()) c.OnTriggerEnter(*other);
    });
}

// Every component of the object that overrides the hook hears it, disabled ones included,
// so that a component's own count of contacts stays right across its disable and enable.
template <class Call>
void ContactTracker::DeliverTo(GameObject& go, uint8_t hookBit, const char* hook, Call call) {
  if (!(go.contactHooks() & hookBit)) return;
  if (deliveryDepth_ == deliveries_.size()) deliveries_.push_back(std::make_unique<Delivery>());
  Delivery& d = *deliveries_[deliveryDepth_++];
  const Ref<GameObject> object(go);
  d.name = go.name();
  d.components.clear();
  const auto& components = go.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (go.MayHearContacts(i) && (components[i]->hooks() & hookBit))
      d.components.emplace_back(components[i].get());
  for (Ref<Component>& ref : d.components) {
    Component* c = ref.get();
    if (!c || !Live(object.get())) continue;
    try {
      call(*c);
    } catch (const std::exception& e) {
      Log::Error(std::string(e.what()) + " (in " + hook + " of \"" + d.name + "\")");
    } catch (...) {
      Log::Error(std::string("unknown exception (in ") + hook + " of \"" + d.name + "\")");
    }
  }
  d.components.clear();
  --deliveryDepth_;
}

// ---------------------------------------------------------------- leaving colliders

size_t ContactTracker::Take(Collider* const* leaving, size_t count) {
  const size_t from = pendingEnds_.size();
  taken_.clear();
  for (size_t i = 0; i < count; ++i)
    for (uint32_t node = leaving[i]->firstPair_; node != kNone;) {
      Pair& p = pairs_[node >> 1];
      if (!p.taken) {
        p.taken = true;
        taken_.push_back(node >> 1);
      }
      node = p.next[node & 1];
    }
  std::sort(taken_.begin(), taken_.end(),
            [&](uint32_t x, uint32_t y) { return KeyOf(pairs_[x]) < KeyOf(pairs_[y]); });
  for (const uint32_t slot : taken_) {
    Pair& p = pairs_[slot];
    p.taken = false;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (p.begun && !p.trigger && a && b) {
      if (p.announcedA) {
        pendingEnds_.emplace_back();
        pendingEnds_.back().recipient = p.recipientA;
        SetView(pendingEnds_.back().contact, *a, a->sim_, *b, b->sim_);
      }
      if (p.announcedB) {
        pendingEnds_.emplace_back();
        pendingEnds_.back().recipient = p.recipientB;
        SetView(pendingEnds_.back().contact, *b, b->sim_, *a, a->sim_);
      }
    }
    FreePair(slot);
  }
  taken_.clear();
  return from;
}

void ContactTracker::Deliver(size_t from) {
  const size_t end = pendingEnds_.size();
  for (size_t k = from; k < end; ++k) {
    // A copy: a hook that makes more colliders leave adds ends behind these (its own Take
    // and Deliver finish before this loop goes on), which may move the list.
    PendingEnd ending = pendingEnds_[k];
    if (Live(ending.recipient.get()))
      DeliverTo(*ending.recipient, kContactEndHook, "OnContactEnd",
                [&](Component& c) { c.OnContactEnd(ending.contact); });
  }
  pendingEnds_.resize(from);
}

}  // namespace platform
