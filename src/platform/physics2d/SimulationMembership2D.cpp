/*
 * Decides membership by walking the object tree: upwards from a collider to its body, downwards
 * from a body to its colliders. Both directions use WantedBodyOn, so they agree on where one
 * body's reach ends.
 */
#include "platform/physics2d/SimulationMembership2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

bool WantsSimulation(const Component& c) {
  return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy() &&
         !c.gameObject().destroying();
}

Rigidbody2D* WantedBodyOn(const GameObject& go) {
  for (const auto& comp : go.components())
    if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
      if (WantsSimulation(*rb)) return rb;
  return nullptr;
}

// A body that is disabled or being destroyed is passed over, and the search goes on to the parent.
Rigidbody2D* OwnerBodyOf(const Collider2D& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody2D* rb = WantedBodyOn(t->gameObject())) return rb;
  return nullptr;
}

void CollectBodyColliders(GameObject& go, const GameObject& bodyObject,
                          std::vector<Collider2D*>& out) {
  // The starting object is exempt, or a body would stop at itself.
  if (&go != &bodyObject && WantedBodyOn(go)) return;
  for (const auto& comp : go.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
      if (WantsSimulation(*c)) out.push_back(c);
  // An inactive child is skipped with everything below it.
  for (Transform* child : go.transform().children())
    if (child->gameObject().activeSelf())
      CollectBodyColliders(child->gameObject(), bodyObject, out);
}

}  // namespace platform
