#include "helpers/SceneObjectPool.h"

#include <stdexcept>

#include "platform/content/Instantiate.h"

using platform::GameObject;

void SceneObjectPool::OnStart() {
  for (int i = 0; i < preallocate; ++i) {
    GameObject& copy = MakeCopy();
    copy.SetActive(false);
    ParentIfNeeded(copy);
    instances.emplace_back(copy);
  }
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

GameObject& SceneObjectPool::MakeCopy() {
  const GameObject* original = source.get();
  if (!original)
    throw std::logic_error("SceneObjectPool on \"" + gameObject().name() + "\" has no source");
  return platform::Instantiate(*original);
}
