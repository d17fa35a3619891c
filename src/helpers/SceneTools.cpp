/*
 * Walks the Transform tree to find objects, merge render boxes, spell out paths and set layers.
 * The name and regex searches wrap a lambda around the comparator search, so all three share one
 * visiting order. GetBounds and SetLayerRecursively descend by calling themselves, while
 * GetPathInScene climbs through the parents.
 */
#include "helpers/SceneTools.h"

#include <deque>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

using platform::Bounds;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Transform;

Transform* SceneTools::FindRecursive(Transform& root, const Comparator& comparator) {
  std::deque<Transform*> queue{&root};
  while (!queue.empty()) {
    // Taking from the front while children join at the back finishes one level before the next, so
    // a match nearer the root wins.
    Transform* t = queue.front();
    queue.pop_front();
    if (comparator(*t)) return t;
    for (Transform* child : t->children()) queue.push_back(child);
  }
  return nullptr;
}

Transform* SceneTools::FindRecursive(Transform& root, const std::string& name) {
  return FindRecursive(root, [&name](Transform& t) { return t.gameObject().name() == name; });
}

Transform* SceneTools::FindRecursive(Transform& root, const std::regex& rx) {
  return FindRecursive(
      root, [&rx](Transform& t) { return std::regex_search(t.gameObject().name(), rx); });
}

Bounds SceneTools::GetRenderBounds(const GameObject& objeto) {
  const MeshRenderer* renderer = objeto.GetComponent<MeshRenderer>();
  return renderer ? renderer->worldBounds() : Bounds{};
}

Bounds SceneTools::GetBounds(const GameObject& objeto) {
  Bounds b = GetRenderBounds(objeto);
  if (b.extents.x != 0) return b;
  // A zero-size box at the object's own position seeds the union, because a default Bounds would
  // stretch it to the world origin. The object's own flat box is dropped here, not merged.
  b = Bounds{objeto.transform().position(), glm::vec3(0)};
  for (const Transform* child : objeto.transform().children()) {
    const GameObject& c = child->gameObject();
    // A child with a renderer adds just that renderer's box and nothing below it; a child without
    // one is searched further down.
    b.Encapsulate(c.GetComponent<MeshRenderer>() ? GetRenderBounds(c) : GetBounds(c));
  }
  return b;
}

std::string SceneTools::GetPathInScene(const Transform& t) {
  std::string path = t.gameObject().name();
  // Prepending while climbing puts the topmost name first: "C", then "B->C", then "A->B->C".
  for (const Transform* p = t.parent(); p; p = p->parent())
    path = p->gameObject().name() + "->" + path;
  return path;
}

void SceneTools::SetLayerRecursively(GameObject& obj, int newLayer) {
  obj.SetLayer(newLayer);
  platform::Log::Debug(obj.name());
  // A copy: a layer change may make a component restructure the hierarchy.
  const std::vector<Transform*> children = obj.transform().children();
  for (Transform* child : children) {
    SetLayerRecursively(child->gameObject(), newLayer);
    platform::Log::Debug(child->gameObject().name());
  }
}
