/*
 * Keeps the top-level objects a scene owns: destroying the scene deletes them, AddRoot ignores
 * duplicates, and RemoveRoot drops the pointer without deleting.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

Scene::~Scene() {
  for (GameObject* root : roots_) delete root;
}

void Scene::AddRoot(GameObject* go) {
  if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

}  // namespace platform
