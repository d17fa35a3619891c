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

// A touching collider pair found in this step's manifolds; a has the lower sequence.
struct ContactTracker::Hit {
  uint64_t keyA;
  uint64_t keyB;
  bool trigger;
  bool close;  // a point within kTouchDistance: enough to begin
  Collider* a;
  Collider* b;
  const btPersistentManifold* manifold;
  bool aIsBody0;
};

struct ContactTracker::Pair {
  uint64_t keyA = 0;
  uint64_t keyB = 0;
  bool trigger = false;
  Ref<Collider> a;
  Ref<Collider> b;
  // Whom the begin goes (or went) to: the body objects at the time the pair began.
  Ref<GameObject> recipientA;
  Ref<GameObject> recipientB;
  bool announcedA = false;
  bool announcedB = false;
};

struct ContactTracker::Event {
  enum class Kind { End, Begin, Trigger };
  Kind kind = Kind::Begin;
  uint64_t keyA = 0;
  uint64_t keyB = 0;
  bool trigger = false;
  Ref<GameObject> recipientA;
  Ref<GameObject> recipientB;
  bool toA = true;
  bool toB = true;
  Ref<Collider> a;
  Ref<Collider> b;
  Contact viewA;
  Contact viewB;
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

Contact ViewOf(Collider& self, const SimObject* selfSim, Collider& other,
               const SimObject* otherSim) {
  Contact contact;
  contact.other = other;
  contact.otherObject = &other.gameObject();
  contact.otherBody = other.attachedRigidbody();
  contact.thisCollider = self;
  contact.relativeVelocity = VelocityOf(selfSim) - VelocityOf(otherSim);
  return contact;
}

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

// Every component of the object hears the hook, disabled ones included, so that a
// component's own count of contacts stays right across its disable and enable.
template <class Call>
void DeliverTo(GameObject& go, const char* hook, Call call) {
  const Ref<GameObject> object(go);
  const std::string name = go.name();
  std::vector<Ref<Component>> components;
  components.reserve(go.components().size());
  for (const auto& c : go.components()) components.emplace_back(c.get());
  for (Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c || !Live(object.get())) continue;
    try {
      call(*c);
    } catch (const std::exception& e) {
      Log::Error(std::string(e.what()) + " (in " + hook + " of \"" + name + "\")");
    } catch (...) {
      Log::Error(std::string("unknown exception (in ") + hook + " of \"" + name + "\")");
    }
  }
}

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

size_t ContactTracker::touchingCount() const {
  return static_cast<size_t>(
      std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.trigger; }));
}

// True when this step's hits are exactly last step's pairs, besides hits that are near but
// not touching and were not tracked (the merge below would skip them).
bool ContactTracker::SameAsLastStep() const {
  size_t i = 0;
  for (const Hit& h : hits_) {
    if (i < pairs_.size() && KeyOf(pairs_[i]) == KeyOf(h)) {
      ++i;
    } else if (!h.close && (i == pairs_.size() || KeyOf(h) < KeyOf(pairs_[i]))) {
      continue;
    } else {
      return false;
    }
  }
  return i == pairs_.size();
}

ContactTracker::Pair* ContactTracker::Find(uint64_t keyA, uint64_t keyB, bool trigger) {
  const auto key = std::tie(keyA, keyB, trigger);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, const auto& k) { return KeyOf(p) < k; });
  return it != pairs_.end() && KeyOf(*it) == key ? &*it : nullptr;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  // 1. This step's touching pairs, sorted by the colliders' creation order.
  hits_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    bool close = false;
    for (int j = 0; j < m->getNumContacts() && !close; ++j)
      close = m->getContactPoint(j).getDistance() <= kTouchDistance;
    const SimObject* s0 = static_cast<const SimObject*>(m->getBody0()->getUserPointer());
    const SimObject* s1 = static_cast<const SimObject*>(m->getBody1()->getUserPointer());
    if (!s0 || !s1) continue;
    // Each part of a compound has its manifolds of its own, so one point names the pair.
    const btManifoldPoint& p = m->getContactPoint(0);
    Collider* c0 = s0->ColliderAt(p.m_index0);
    Collider* c1 = s1->ColliderAt(p.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    const bool trigger = s0->trigger || s1->trigger;
    if (c0->sequence() < c1->sequence()) {
      hits_.push_back(Hit{c0->sequence(), c1->sequence(), trigger, close, c0, c1, m, true});
    } else {
      hits_.push_back(Hit{c1->sequence(), c0->sequence(), trigger, close, c1, c0, m, false});
    }
  }
  // Closest first among hits of one pair, so that the one kept knows whether any is close.
  std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
    return std::tie(x.keyA, x.keyB, x.trigger, y.close) <
           std::tie(y.keyA, y.keyB, y.trigger, x.close);
  });
  hits_.erase(std::unique(hits_.begin(), hits_.end(),
                          [](const Hit& x, const Hit& y) { return KeyOf(x) == KeyOf(y); }),
              hits_.end());

  // Most steps nothing begins or ends: then the pairs stay as they are, uncopied.
  if (SameAsLastStep()) {
    events_.clear();
    return;
  }

  // 2. Compare with the last step's pairs. Nothing outside runs until the new set is in
  // place, so the hooks below always see a consistent world.
  next_.clear();
  events_.clear();
  size_t i = 0;
  size_t j = 0;
  while (i < pairs_.size() || j < hits_.size()) {
    const bool pairFirst =
        j == hits_.size() || (i < pairs_.size() && KeyOf(pairs_[i]) < KeyOf(hits_[j]));
    const bool hitFirst =
        i == pairs_.size() || (j < hits_.size() && KeyOf(hits_[j]) < KeyOf(pairs_[i]));
    if (pairFirst) {
      Pair& gone = pairs_[i++];
      if (gone.trigger || !(gone.announcedA || gone.announcedB)) continue;
      Event e;
      e.kind = Event::Kind::End;
      e.recipientA = gone.recipientA;
      e.recipientB = gone.recipientB;
      e.toA = gone.announcedA;
      e.toB = gone.announcedB;
      if (Collider* a = gone.a.get())
        if (Collider* b = gone.b.get()) {
          e.viewA = ViewOf(*a, a->sim_, *b, b->sim_);
          e.viewB = ViewOf(*b, b->sim_, *a, a->sim_);
        }
      events_.push_back(std::move(e));
    } else if (hitFirst) {
      const Hit& h = hits_[j++];
      if (!h.close) continue;  // near but not touching yet
      Pair p;
      p.keyA = h.keyA;
      p.keyB = h.keyB;
      p.trigger = h.trigger;
      p.a = h.a;
      p.b = h.b;
      p.recipientA = RecipientOf(*h.a);
      p.recipientB = RecipientOf(*h.b);
      Event e;
      e.kind = h.trigger ? Event::Kind::Trigger : Event::Kind::Begin;
      e.keyA = h.keyA;
      e.keyB = h.keyB;
      e.trigger = h.trigger;
      e.a = h.a;
      e.b = h.b;
      if (!h.trigger) {
        e.viewA = ViewOf(*h.a, h.a->sim_, *h.b, h.b->sim_);
        e.viewB = ViewOf(*h.b, h.b->sim_, *h.a, h.a->sim_);
        AddPoints(*h.manifold, h.aIsBody0, e.viewA);
        AddPoints(*h.manifold, !h.aIsBody0, e.viewB);
      }
      next_.push_back(std::move(p));
      events_.push_back(std::move(e));
    } else {
      next_.push_back(std::move(pairs_[i++]));
      ++j;
    }
  }
  pairs_.swap(next_);
  next_.clear();

  // 3. Ends, then begins, then trigger entries; each group stays in collider order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& x, const Event& y) { return x.kind < y.kind; });
  DispatchEvents();
}

void ContactTracker::DispatchEvents() {
  // Hooks cannot run another step, so events_ stays put while they run.
  for (size_t k = 0; k < events_.size(); ++k) {
    const Event& e = events_[k];
    switch (e.kind) {
      case Event::Kind::End:
        if (e.toA && Live(e.recipientA.get()))
          DeliverTo(*e.recipientA, "OnContactEnd", [&](Component& c) { c.OnContactEnd(e.viewA); });
        if (e.toB && Live(e.recipientB.get()))
          DeliverTo(*e.recipientB, "OnContactEnd", [&](Component& c) { c.OnContactEnd(e.viewB); });
        break;
      case Event::Kind::Begin:
        DeliverBegin(e);
        break;
      case Event::Kind::Trigger:
        DeliverTrigger(e);
        break;
    }
  }
  events_.clear();
}

// A hook may end the pair (deactivate or destroy a side) before the other side hears of
// its begin; that side then hears neither begin nor end.
void ContactTracker::DeliverBegin(const Event& e) {
  Pair* p = Find(e.keyA, e.keyB, false);
  if (!p) return;
  if (GameObject* to = p->recipientA.get(); Live(to)) {
    p->announcedA = true;
    DeliverTo(*to, "OnContactBegin", [&](Component& c) { c.OnContactBegin(e.viewA); });
  }
  p = Find(e.keyA, e.keyB, false);
  if (!p) return;
  if (GameObject* to = p->recipientB.get(); Live(to)) {
    p->announcedB = true;
    DeliverTo(*to, "OnContactBegin", [&](Component& c) { c.OnContactBegin(e.viewB); });
  }
}

void ContactTracker::DeliverTrigger(const Event& e) {
  Pair* p = Find(e.keyA, e.keyB, true);
  if (!p) return;
  if (GameObject* to = p->recipientA.get(); Live(to))
    DeliverTo(*to, "OnTriggerEnter", [&](Component& c) {
      if (Collider* other = e.b.get()) c.OnTriggerEnter(*other);
    });
  p = Find(e.keyA, e.keyB, true);
  if (!p) return;
  if (GameObject* to = p->recipientB.get(); Live(to))
    DeliverTo(*to, "OnTriggerEnter", [&](Component& c) {
      if (Collider* other = e.a.get()) c.OnTriggerEnter(*other);
    });
}

std::vector<ContactTracker::PendingEnd> ContactTracker::Take(
    const std::vector<Collider*>& leaving) {
  std::vector<PendingEnd> ends;
  auto isLeaving = [&](const Ref<Collider>& c) {
    Collider* p = c.get();
    return !p || std::find(leaving.begin(), leaving.end(), p) != leaving.end();
  };
  for (Pair& p : pairs_) {
    if (!isLeaving(p.a) && !isLeaving(p.b)) continue;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (p.trigger || !a || !b) continue;
    if (p.announcedA) ends.push_back(PendingEnd{p.recipientA, ViewOf(*a, a->sim_, *b, b->sim_)});
    if (p.announcedB) ends.push_back(PendingEnd{p.recipientB, ViewOf(*b, b->sim_, *a, a->sim_)});
  }
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) { return isLeaving(p.a) || isLeaving(p.b); }),
               pairs_.end());
  return ends;
}

void ContactTracker::Deliver(std::vector<PendingEnd>& ends) {
  for (PendingEnd& end : ends)
    if (Live(end.recipient.get()))
      DeliverTo(*end.recipient, "OnContactEnd", [&](Component& c) { c.OnContactEnd(end.contact); });
}

}  // namespace platform
