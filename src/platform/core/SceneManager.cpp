/*
 * Holds the loaded scenes and changes them at once or on request. LoadScene and UnloadScene only
 * queue; ProcessPending later runs the unloads, then passes each due load to Load, which
 * LoadSceneNow calls directly. Load gets the objects from the process-wide reader, registers a new
 * scene and has the engine adopt them.
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Built on first use, so a reader can be set even from another file's static initializer.
SceneReader& Reader() {
  static SceneReader reader;
  return reader;
}

// An inactive or dying object hides its whole subtree, even children that are active themselves.
GameObject* FindIn(GameObject& go, const std::string& name) {
  if (!go.activeSelf() || go.destroying()) return nullptr;
  if (go.name() == name) return &go;
  for (Transform* child : go.transform().children())
    if (GameObject* found = FindIn(child->gameObject(), name)) return found;
  return nullptr;
}

void VisitActive(GameObject& go, const std::function<void(GameObject&)>& visit) {
  if (!go.activeSelf() || go.destroying()) return;
  visit(go);
  // Copied after the visit: children just added to go are included, and later changes to its list
  // do not disturb this loop.
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children) VisitActive(child->gameObject(), visit);
}

}  // namespace

void SetSceneReader(SceneReader reader) {
  Reader() = std::move(reader);
}

SceneManager::~SceneManager() {
  DestroyAll();
}

Scene& SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, ""));
  if (!active_) active_ = scenes_.back().get();
  return *scenes_.back();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::shared_ptr<SceneLoad> SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  load->mode = mode;
  // An additive load spends the first ProcessPending call counting down and loads in the second.
  load->framesToWait = mode == LoadMode::Additive ? 1 : 0;
  pendingLoads_.push_back(load);
  return load;
}

// Failures reach the caller as exceptions, whereas a queued load only logs them.
Scene& SceneManager::LoadSceneNow(const std::string& name, LoadMode mode) {
  Load(name, mode);
  return *scenes_.back();
}

// The name is looked up when the queue runs: an unknown one is ignored, and each request removes
// at most one scene, the earliest loaded of that name.
void SceneManager::UnloadScene(const std::string& name) {
  pendingUnloads_.push_back(name);
}

GameObject* SceneManager::FindObject(const std::string& name) const {
  for (const auto& scene : scenes_)
    for (GameObject* root : scene->roots())
      if (GameObject* found = FindIn(*root, name)) return found;
  return nullptr;
}

void SceneManager::ForEachActiveObject(const std::function<void(GameObject&)>& visit) const {
  for (const auto& scene : scenes_) {
    std::vector<GameObject*> roots = scene->roots();
    for (GameObject* root : roots) VisitActive(*root, visit);
  }
}

// Relies on DestroyImmediate taking the object out of roots; otherwise the loop would not end.
void SceneManager::DestroyScene(Scene& scene) {
  while (!scene.roots().empty()) engine_.DestroyImmediate(*scene.roots().back());
}

void SceneManager::DestroyAll() {
  while (!scenes_.empty()) {
    DestroyScene(*scenes_.back());
    scenes_.pop_back();
  }
  // With no active scene left, Load makes the next scene active.
  active_ = nullptr;
}

void SceneManager::Load(const std::string& name, LoadMode mode) {
  if (!Reader()) throw std::logic_error("no scene reader is set (cannot load \"" + name + "\")");
  std::string file;
  // Read first: a broken file leaves the loaded scenes as they are.
  std::vector<std::unique_ptr<GameObject>> roots =
      Reader()(name, engine_.options().contentDir, file);
  if (mode == LoadMode::Single) {
    DestroyAll();
    engine_.RestartLevelClock();
  }
  engine_.BeginSceneLoad(mode);
  scenes_.push_back(std::make_unique<Scene>(name, file));
  Scene* scene = scenes_.back().get();
  // An additive load keeps the current active scene. Listing and activating come before adoption,
  // so code run by the adoption can already find the scene.
  if (!active_) active_ = scene;
  engine_.AdoptSceneRoots(*scene, std::move(roots));
}

void SceneManager::ProcessPending() {
  for (const std::string& name : pendingUnloads_) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
      if (scenes_[i]->name() != name) continue;
      Scene& scene = *scenes_[i];
      DestroyScene(scene);
      // Decided before the erase, which frees the scene.
      const bool wasActive = active_ == &scene;
      scenes_.erase(scenes_.begin() + static_cast<long>(i));
      if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
      break;
    }
  }
  pendingUnloads_.clear();
  std::vector<std::shared_ptr<SceneLoad>> loads;
  // Requests made while loading land in the emptied queue and wait for the next call, as do the
  // postponed loads put back below.
  loads.swap(pendingLoads_);
  for (auto& load : loads) {
    if (load->framesToWait > 0) {
      --load->framesToWait;
      pendingLoads_.push_back(load);
      continue;
    }
    try {
      Load(load->name, load->mode);
    } catch (const std::exception& e) {
      Log::Error(std::string("scene \"") + load->name + "\" was not loaded: " + e.what());
    }
    // Set after a failed load too, so done means finished, not loaded.
    load->done = true;
  }
}

}  // namespace platform
