#pragma once

// Which components belong in the 2D simulation, and which body each collider moves with.

#include <vector>

namespace platform {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;

// In the simulation from its enable hook to its disable hook. The object test matters while
// a deactivation runs the disable hooks one component after another.
bool WantsSimulation(const Component& c);

// The Rigidbody2D on this object that wants to be simulated, if any.
Rigidbody2D* WantedBodyOn(const GameObject& go);

// The body a collider moves with: the nearest simulated Rigidbody2D on its object or above.
Rigidbody2D* OwnerBodyOf(const Collider2D& c);

// The colliders a body claims: on its object and below, stopping at objects with a body of
// their own, in hierarchy order.
void CollectBodyColliders(GameObject& go, const GameObject& bodyObject,
                          std::vector<Collider2D*>& out);

}  // namespace platform
