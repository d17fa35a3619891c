/*
 * Copies flow from MakeCopy into the held list, out through Pop and back in through Push. The list
 * works as a stack whose back is next, and Reserve keeps that order by slipping new copies in
 * underneath. Entries are Refs, so an object destroyed while held reads as null, and Reserve drops
 * it or Pop passes over it.
 */
#include "helpers/SceneObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "platform/content/Instantiate.h"

using platform::GameObject;

void SceneObjectPool::OnStart() {
  for (int i = 0; i < preallocate; ++i) instances.emplace_back(MakeHeldCopy());
}

void SceneObjectPool::Reserve(int count) {
  // Destroyed copies would count as held without being there to hand out.
  std::erase_if(instances, [](const platform::Ref<GameObject>& held) { return !held; });
  // A negative count becomes 0 first, since the cast to an unsigned type would turn it into a huge
  // number.
  const size_t wanted = static_cast<size_t>(std::max(count, 0));
  if (instances.size() >= wanted) return;
  std::vector<platform::Ref<GameObject>> made;
  made.reserve(wanted);
  while (made.size() + instances.size() < wanted) made.emplace_back(MakeHeldCopy());
  // The back is handed out first: the newest copy goes deepest.
  std::reverse(made.begin(), made.end());
  // With A, B held and a count of 4, the new copies C, D were reversed to D, C, and the list
  // becomes D, C, A, B: handed out as B, A, C, D.
  made.insert(made.end(), instances.begin(), instances.end());
  instances.swap(made);
}

GameObject& SceneObjectPool::Pop() {
  while (!instances.empty()) {
    platform::Ref<GameObject> held = instances.back();
    instances.pop_back();
    if (GameObject* go = held.get()) {
      go->SetActive(true);
      return *go;
    }
  }
  GameObject& copy = MakeCopy();
  copy.SetActive(true);
  return copy;
}

void SceneObjectPool::Push(GameObject& obj) {
  instances.emplace_back(obj);
  obj.SetActive(false);
  ParentIfNeeded(obj);
}

void SceneObjectPool::ParentIfNeeded(GameObject& i) {
  if (!enableParenting) return;
  platform::Transform& target = parent ? parent->transform() : transform();
  i.transform().SetParent(&target, true);
}

GameObject& SceneObjectPool::MakeHeldCopy() {
  GameObject& copy = MakeCopy();
  copy.SetActive(false);
  ParentIfNeeded(copy);
  return copy;
}

GameObject& SceneObjectPool::MakeCopy() {
  const GameObject* original = source.get();
  if (!original)
    throw std::logic_error("SceneObjectPool on \"" + gameObject().name() + "\" has no source");
  return platform::Instantiate(*original);
}
