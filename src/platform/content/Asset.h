#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

// A shared, read-only asset (material, clip, level collection, prefab template...) together
// with the path under content/ it was loaded from. Copies share the one loaded instance.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::shared_ptr<const T> value, std::string path)
      : value_(std::move(value)), path_(std::move(path)) {}

  const T* get() const { return value_.get(); }
  const std::shared_ptr<const T>& shared() const { return value_; }
  const std::string& path() const { return path_; }
  explicit operator bool() const { return value_ != nullptr; }
  const T& operator*() const { return Deref(); }
  const T* operator->() const { return &Deref(); }

  friend bool operator==(const Asset& a, const Asset& b) { return a.value_ == b.value_; }

 private:
  const T& Deref() const {
    if (!value_) throw std::logic_error("asset not set" + (path_.empty() ? "" : ": " + path_));
    return *value_;
  }

  std::shared_ptr<const T> value_;
  std::string path_;
};

// The folder asset paths are relative to: the running engine's contentDir, otherwise the
// root set here (tools and tests that read content without an engine).
void SetContentRoot(const std::filesystem::path& root);
std::filesystem::path ContentRoot();

// How deep arrays and objects may nest in a content file. The deepest shipped file nests 15;
// the limit keeps every reader that walks a value (and the objects it builds) shallow.
constexpr int kMaxJsonDepth = 64;

// How long a chain of assets including one another may be (a collection, its level, a car
// prefab in it, ... is 3).
constexpr size_t kMaxAssetNesting = 8;

// Reads and parses a JSON file (comments allowed). `displayName` is how errors name it.
// Throws ContentError when the file is missing, is not valid JSON, holds a number too large
// for a double or nests deeper than kMaxJsonDepth.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);
// The same for text already in memory.
nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName);

// Forgets every loaded asset; the next load reads the file again.
void ClearAssetCache();

namespace detail {
using AnyAssetLoader =
    std::function<std::shared_ptr<const void>(const nlohmann::json&, const std::string&)>;
void SetAssetLoader(std::type_index type, std::string typeName, AnyAssetLoader loader);
std::shared_ptr<const void> LoadAnyAsset(std::type_index type, const std::string& path);
}  // namespace detail

// How assets of type T are made from their JSON file; `typeName` names the kind in errors
// (the C++ name when empty). Registering again replaces the loader and drops the assets of
// that type already loaded. Prefabs (Asset<GameObject>) have their loader built in.
template <class T>
void RegisterAssetLoader(
    std::function<std::shared_ptr<T>(const nlohmann::json&, const std::string& path)> loader,
    std::string typeName = {}) {
  detail::SetAssetLoader(
      std::type_index(typeid(T)), std::move(typeName),
      [loader = std::move(loader)](const nlohmann::json& json, const std::string& path)
          -> std::shared_ptr<const void> { return loader(json, path); });
}

// The asset at `path` under the content root, loaded once and then shared. Throws
// ContentError on a missing or broken file, on a prefab that includes itself and on a chain
// of includes longer than kMaxAssetNesting.
template <class T>
Asset<T> LoadAsset(const std::string& path) {
  return Asset<T>(
      std::static_pointer_cast<const T>(detail::LoadAnyAsset(std::type_index(typeid(T)), path)),
      path);
}

}  // namespace platform
