#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

struct LoaderEntry {
  std::string typeName;
  detail::AnyAssetLoader load;
};

struct AssetCache {
  std::filesystem::path root = DefaultContentDir();
  std::unordered_map<std::type_index, LoaderEntry> loaders;
  // Keyed by the resolved file, so that engines with different content folders never share.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> loaded;
  // Files being loaded right now: meeting one again means a prefab includes itself.
  std::set<std::pair<std::type_index, std::string>> loading;

  AssetCache() {
    loaders.emplace(std::type_index(typeid(GameObject)),
                    LoaderEntry{"prefab", [](const nlohmann::json& json, const std::string& path) {
                                  return std::shared_ptr<const void>(ReadPrefab(json, path));
                                }});
  }
};

AssetCache& Cache() {
  static AssetCache cache;
  return cache;
}

}  // namespace

void SetContentRoot(const std::filesystem::path& root) {
  Cache().root = root;
}

std::filesystem::path ContentRoot() {
  if (Engine* engine = Engine::Current()) return engine->options().contentDir;
  return Cache().root;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
  // A folder opens as an empty stream here and would be reported as broken JSON.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw ContentError(displayName, "", "", "is a folder, not a content file: " + file.string());
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(displayName, "", "", "cannot open file " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), displayName);
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName) {
  // The parser itself keeps its nesting on the heap; the limit is for what reads the result.
  const nlohmann::json::parser_callback_t limitDepth =
      [&displayName](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // `depth` counts the arrays and objects around the event; one that starts adds its own.
        using Event = nlohmann::json::parse_event_t;
        const bool starts = event == Event::object_start || event == Event::array_start;
        if (depth + (starts ? 1 : 0) > kMaxJsonDepth)
          throw ContentError(
              displayName, "", "",
              "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
      };
  try {
    return nlohmann::json::parse(text, limitDepth, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(displayName, "", "", std::string("JSON syntax error: ") + e.what());
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double ("1e999") is the one other fault the parser reports.
    std::string what = e.what();
    if (const size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    throw ContentError(displayName, "", "", "JSON number out of range: " + what);
  }
}

void ClearAssetCache() {
  Cache().loaded.clear();
}

namespace detail {

void SetAssetLoader(std::type_index type, std::string typeName, AnyAssetLoader loader) {
  AssetCache& cache = Cache();
  if (typeName.empty()) typeName = ComponentTypeName(type);
  cache.loaders[type] = LoaderEntry{std::move(typeName), std::move(loader)};
  for (auto it = cache.loaded.begin(); it != cache.loaded.end();)
    it = it->first.first == type ? cache.loaded.erase(it) : std::next(it);
}

std::shared_ptr<const void> LoadAnyAsset(std::type_index type, const std::string& path) {
  AssetCache& cache = Cache();
  if (path.empty()) throw ContentError("", "", "", "empty asset path");
  const std::filesystem::path file = (ContentRoot() / path).lexically_normal();
  const auto key = std::make_pair(type, file.string());
  if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;

  auto found = cache.loaders.find(type);
  if (found == cache.loaders.end())
    throw ContentError(
        path, "", "", "no loader registered for assets of type " + detail::ComponentTypeName(type));
  // A copy: a loader may register further loaders while it runs.
  const LoaderEntry loader = found->second;
  if (cache.loading.count(key))
    throw ContentError(path, "", "", "the " + loader.typeName + " includes itself");
  // Each file in a chain of includes is read inside the one that names it: the chain is
  // bounded so that no file can make the readers recurse without end.
  if (cache.loading.size() >= kMaxAssetNesting)
    throw ContentError(
        path, "", "",
        "assets include one another more than " + std::to_string(kMaxAssetNesting) + " deep");

  const nlohmann::json json = ReadJsonFile(file, path);
  cache.loading.insert(key);
  std::shared_ptr<const void> asset;
  try {
    asset = loader.load(json, path);
  } catch (const ContentError&) {
    cache.loading.erase(key);
    throw;
  } catch (const std::exception& e) {
    cache.loading.erase(key);
    throw ContentError(path, "", "", e.what());
  }
  cache.loading.erase(key);
  if (!asset) throw ContentError(path, "", "", "the " + loader.typeName + " loader made nothing");
  cache.loaded[key] = asset;
  return asset;
}

}  // namespace detail
}  // namespace platform
