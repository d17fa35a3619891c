#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace platform {

class Engine;
class GameObject;

enum class LoadMode { Single, Additive };

// A scene load in progress; `done` turns true at the end of the frame that completes it.
struct SceneLoad {
  std::string name;
  LoadMode mode = LoadMode::Single;
  bool done = false;
  int framesToWait = 0;
};

// Reads the top-level objects of the scene called `name` from `contentDir`, and tells where
// they came from in `file`. Core only knows scenes by this function; the content module
// supplies the one that reads scenes/<name>.json.
using SceneReader = std::function<std::vector<std::unique_ptr<GameObject>>(
    const std::string& name, const std::string& contentDir, std::string& file)>;

// The reader every engine of this process uses.
void SetSceneReader(SceneReader reader);

// The loaded scenes of an engine: loading (single or additive, at the end of a frame),
// unloading, the active scene, and lookup of active objects by name.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // An empty scene added at once (for tools and tests); it becomes active if none is.
  Scene& CreateScene(const std::string& name);
  // Loads scenes/<name>.json at the end of this frame (single) or of the next one
  // (additive). A single load replaces every loaded scene and restarts the level clock.
  std::shared_ptr<SceneLoad> LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  // Loads at once, outside the frame loop (start of the program, tests).
  Scene& LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
  // Destroys the scene's objects at the end of the frame.
  void UnloadScene(const std::string& name);

  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  size_t sceneCount() const { return scenes_.size(); }
  Scene& GetSceneAt(size_t index) const { return *scenes_.at(index); }
  Scene* GetSceneByName(const std::string& name) const;

  // The first active object of that name over all loaded scenes, in load order, each scene
  // walked depth first from its first top-level object.
  GameObject* FindObject(const std::string& name) const;
  void ForEachActiveObject(const std::function<void(GameObject&)>& visit) const;

  // End of frame: the requested unloads, then the loads that are due.
  void ProcessPending();
  void DestroyAll();

 private:
  void Load(const std::string& name, LoadMode mode);
  void DestroyScene(Scene& scene);

  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
  std::vector<std::string> pendingUnloads_;
};

}  // namespace platform
