/*
 * Parses a level collection file into a LevelCollection and registers that parser for the asset
 * type. The checks go from the whole file to the list to each entry, and each failure is raised
 * through a ReadContext narrowed to that place. Code after a check relies on Fail not returning.
 */
#include "race/LevelCollectionLoader.h"

#include <memory>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldCodec.h"
#include "race/LevelCollection.h"

namespace {

std::shared_ptr<LevelCollection> LoadLevelCollection(const nlohmann::json& j,
                                                     const std::string& path) {
  const platform::ReadContext file(path);
  if (!j.is_object()) file.Fail("a level collection is a JSON object with \"levels\"");
  // A misspelt key fails here rather than being skipped unnoticed.
  for (const auto& [key, value] : j.items())
    if (key != "levels") file.WithField(key).Fail("unknown key of a level collection");
  auto found = j.find("levels");
  if (found == j.end()) file.Fail("a level collection needs \"levels\"");
  const platform::ReadContext list = file.WithField("levels");
  if (!found->is_array()) {
    list.Fail(std::string("expected a list of level template paths, got ") + found->type_name());
  }

  auto collection = std::make_shared<LevelCollection>();
  collection->levels.reserve(found->size());
  for (size_t i = 0; i < found->size(); ++i) {
    const platform::ReadContext entry = list.WithElement(i);
    const nlohmann::json& item = (*found)[i];
    if (!item.is_string())
      entry.Fail(std::string("expected a level template path, got ") + item.type_name());
    const std::string templatePath = item.get<std::string>();
    if (templatePath.empty()) entry.Fail("empty level template path");
    // A template's own content error is raised again through the entry, which ties it to its place
    // in this collection; other exceptions pass unchanged.
    try {
      collection->levels.push_back(platform::LoadAsset<platform::GameObject>(templatePath));
    } catch (const platform::ContentError& e) {
      entry.Rethrow(e);
    }
  }
  return collection;
}

}  // namespace

void RegisterLevelCollectionLoader() {
  platform::RegisterAssetLoader<LevelCollection>(LoadLevelCollection, "level collection");
}
