#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

namespace {

// Where the parser is in the text: one frame per open array or object. Keys are kept per
// object to find one given twice (the parser would keep the last silently); the place is
// put into words only for the error.
class ParsePlace {
 public:
  explicit ParsePlace(const std::string& displayName) : displayName_(displayName) {}

  void Open(bool object) {
    frames_.emplace_back();
    frames_.back().object = object;
  }
  void Close() {
    frames_.pop_back();
    ElementDone();
  }
  void Key(const std::string& key) {
    Frame& f = frames_.back();
    // A handful of keys is the rule: a scan beats a hash set until an object grows large.
    if (f.keys.size() < kScanLimit) {
      for (const std::string& seen : f.keys)
        if (seen == key) Duplicate(key);
    } else {
      if (f.index.empty()) f.index.insert(f.keys.begin(), f.keys.end());
      if (!f.index.insert(key).second) Duplicate(key);
    }
    f.keys.push_back(key);
  }
  // The object's "name", to show with its place.
  void Name(const std::string& name) {
    if (!frames_.empty() && frames_.back().name.empty()) frames_.back().name = name.substr(0, 64);
  }
  // A value ended; in an array that moves the place on to the next element.
  void ElementDone() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().elements;
  }

 private:
  static constexpr size_t kScanLimit = 16;
  struct Frame {
    bool object = false;
    size_t elements = 0;  // arrays: the elements read so far
    std::vector<std::string> keys;
    std::unordered_set<std::string> index;
    std::string name;  // objects: their "name" when it came before the fault
  };

  [[noreturn]] void Duplicate(const std::string& key) const {
    std::string place;
    for (size_t i = 0; i + 1 < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.object)
        place += (place.empty() ? "" : ".") + f.keys.back();
      else
        place += "[" + std::to_string(f.elements) + "]";
    }
    if (place.empty()) place = "(the top level)";
    if (!frames_.back().name.empty()) place += " (\"" + frames_.back().name + "\")";
    throw ContentError(displayName_, place, key,
                       "the key is given twice in one object; keep one of them");
  }

  const std::string& displayName_;
  std::vector<Frame> frames_;
};

// The DOM builder, watched: nesting is bounded and a key given twice in one object is an
// error. A SAX handler rather than the parser callback, whose clean-up after every object
// scans the enclosing array (quadratic in a level's object count).
class WatchedDomBuilder {
 public:
  using json = nlohmann::json;
  WatchedDomBuilder(json& result, const std::string& displayName)
      : dom_(result, true), place_(displayName), displayName_(displayName) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return Value(dom_.number_float(v, s));
  }
  bool string(json::string_t& v) {
    if (named_) place_.Name(v);
    return Value(dom_.string(v));
  }
  bool binary(json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) {
    Deeper();
    place_.Open(true);
    return dom_.start_object(n);
  }
  bool key(json::string_t& k) {
    place_.Key(k);
    named_ = k == "name";
    return dom_.key(k);
  }
  bool end_object() {
    --depth_;
    place_.Close();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    Deeper();
    place_.Open(false);
    return dom_.start_array(n);
  }
  bool end_array() {
    --depth_;
    place_.Close();
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    return dom_.parse_error(position, token, e);
  }

 private:
  bool Value(bool ok) {
    named_ = false;
    place_.ElementDone();
    return ok;
  }
  void Deeper() {
    named_ = false;
    if (++depth_ > kMaxJsonDepth)
      throw ContentError(
          displayName_, "", "",
          "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  ParsePlace place_;
  const std::string& displayName_;
  int depth_ = 0;
  bool named_ = false;  // the value being read is an object's "name"
};

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName) {
  nlohmann::json result;
  WatchedDomBuilder builder(result, displayName);
  try {
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true,
                              /*ignore_comments=*/true);
    return result;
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
