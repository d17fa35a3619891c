/*
 * Reads scene files into detached top-level objects and installs that reader for the engine.
 * UseContentScenes registers a callback that builds the path and calls ReadSceneFile, which loads
 * the JSON and hands it to ReadSceneJson, where objects are built and references resolved.
 */
#include "platform/content/SceneFile.h"

#include "platform/core/SceneManager.h"

#include "platform/content/Asset.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ReferenceScope.h"

namespace platform {
namespace {

// Errors name a file under the content folder by its path there ("scenes/Entry.json").
std::string DisplayName(const std::filesystem::path& file) {
  // Compares path text alone: with content in /c, /c/scenes/A.json gives scenes/A.json, while
  // /tmp/A.json gives ../tmp/A.json and so keeps its full path.
  const std::filesystem::path relative =
      file.lexically_normal().lexically_relative(ContentRoot().lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return file.string();
  return relative.generic_string();
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> ReadSceneFile(const std::filesystem::path& file) {
  const std::string name = DisplayName(file);
  return ReadSceneJson(ReadJsonFile(file, name), name);
}

std::vector<std::unique_ptr<GameObject>> ReadSceneJson(const nlohmann::json& json,
                                                       const std::string& name) {
  ReferenceScope scope(ReferenceScope::Kind::Scene);
  const ReadContext top(name, "", "", &scope);
  top.ExpectObject(json);
  for (const auto& [key, value] : json.items())
    if (key != "objects") top.WithField(key).Fail("unknown key in a scene file");

  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto it = json.find("objects"); it != json.end()) {
    top.WithField("objects").ExpectArray(*it);
    CheckObjectCount(*it, top);
    for (size_t i = 0; i < it->size(); ++i) {
      roots.push_back(ReadObject((*it)[i], top.WithField("objects[" + std::to_string(i) + "]")));
      // The scope keeps a raw pointer, which stays valid when the vector grows: only the
      // unique_ptrs move.
      scope.AddRoot(*roots.back());
    }
  }
  // Waits for the last root, so an early object can refer to a later one.
  scope.ResolveAll();
  return roots;
}

void UseContentScenes() {
  SetSceneReader([](const std::string& name, const std::string& contentDir, std::string& file) {
    const std::filesystem::path path =
        std::filesystem::path(contentDir) / "scenes" / (name + ".json");
    // Set before reading, so the caller has the path even if reading throws.
    file = path.string();
    return ReadSceneFile(path);
  });
}

}  // namespace platform
