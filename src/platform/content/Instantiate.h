#pragma once

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

// A detached deep copy of `original` and everything below it (name, layer, active flags,
// local placement, components with their enabled flags and registered fields). References
// that point inside the copied tree are moved to the copy; references to anything outside
// stay as they were. Components pending destruction and destroyed children are left out.
// Throws std::logic_error naming the type when a component's type is not registered.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// Copies `original` (a live object or a prefab template) into the running engine; creation
// and enable hooks run at once for what is active. Placement of the copy:
//   no parent: top level of the active scene, at the original's world position and rotation;
//   parent, worldPositionStays false: under `parent` with the original's local values;
//   parent, worldPositionStays true: under `parent`, keeping the original's world placement.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

}  // namespace platform
