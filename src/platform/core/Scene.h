#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// A loaded scene: its name, the file it came from, and its top-level objects in order.
// The scene owns its top-level objects (and through them, everything below).
class Scene {
 public:
  Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class Engine;
  friend class GameObject;
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);

  std::string name_;
  std::string path_;
  std::vector<GameObject*> roots_;
  bool loaded_ = true;
};

}  // namespace platform
