/*
 * Copies object trees in two passes and hands the result to the engine. The first pass builds the
 * objects and components and notes each original with its copy in one CloneJob. The second copies
 * the fields using that map, so a reference can be redirected even to a part built later than its
 * holder. Instantiate then places the top object while it is still detached, and gives up
 * ownership last.
 */
#include "platform/content/Instantiate.h"

#include <stdexcept>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

// Shared by the whole recursion. Its pointers own nothing, so both trees must outlive it.
struct CloneJob {
  std::unordered_map<const Object*, Object*> copies;
  std::vector<std::tuple<const ComponentType*, const Component*, Component*>> components;
};

// Objects and components first; fields after, once every reference target has its copy.
std::unique_ptr<GameObject> CloneStructure(const GameObject& original, CloneJob& job) {
  std::unique_ptr<GameObject> copy = GameObject::CreateDetached(original.name());
  copy->SetLayer(original.layer());
  copy->SetActive(original.activeSelf());
  const Transform& from = original.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  job.copies[&original] = copy.get();

  for (Component* c : original.GetComponents<Component>()) {
    const std::type_index dynamicType(typeid(*c));
    const ComponentType* type = FindComponentType(dynamicType);
    if (!type)
      throw std::logic_error("cannot copy object \"" + HierarchyPath(original) +
                             "\": component type " + detail::ComponentTypeName(dynamicType) +
                             " is not registered");
    Component& made = copy->AttachComponent(type->Create(), type->type());
    made.SetEnabled(c->enabled());
    job.copies[c] = &made;
    job.components.emplace_back(type, c, &made);
  }

  for (Transform* child : from.children()) {
    if (child->gameObject().destroying()) continue;
    std::unique_ptr<GameObject> childCopy = CloneStructure(child->gameObject(), job);
    childCopy->transform().SetParent(&to, false);
    childCopy.release();  // owned by its parent now
  }
  return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
  CloneJob job;
  std::unique_ptr<GameObject> copy = CloneStructure(original, job);
  const CopyContext ctx(&job.copies);
  for (const auto& [type, from, to] : job.components) type->CopyFields(*from, *to, ctx);
  return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  Engine& engine = Engine::Get();
  std::unique_ptr<GameObject> copy = CloneDetached(original);
  const Transform& from = original.transform();
  Transform& to = copy->transform();
  // At top level local values are world values, so the world ones are copied in; the scale stays
  // the original's local one.
  if (!parent) {
    to.SetLocalPosition(from.position());
    to.SetLocalRotation(from.rotation());
  } else if (worldPositionStays) {
    to.SetLocalPosition(parent->InverseTransformPoint(from.position()));
    // The parent's rotation is applied in front later and cancels the inverse, leaving the
    // original's world rotation.
    to.SetLocalRotation(glm::inverse(parent->rotation()) * from.rotation());
    // Divides by the size of the parent's scale, then restores its sign: world scale 3 under -2
    // gives 3 / 2 * -1 = -1.5. The floor of 1e-6 prevents division by zero.
    const glm::vec3 parentScale = parent->lossyScale();
    to.SetLocalScale(from.lossyScale() / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                     glm::sign(parentScale));
  }
  return engine.Adopt(std::move(copy), parent);
}

}  // namespace platform
