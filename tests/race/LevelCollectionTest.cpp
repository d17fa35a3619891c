/*
 * Writes small JSON files into a temporary content folder, loads them as level collections and
 * checks the result or the ContentError that comes back. The fixture registers the loader and
 * writes two templates before a test starts, and a test then adds its own collection file and
 * loads it by path. Valid files are checked for order, length and shared templates, broken ones
 * for the file, field and text of the error. Loaded assets are cached by path, so the fixture
 * empties the cache when a test ends.
 */
#include "race/LevelCollection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "race/LevelCollectionLoader.h"
#include "support/TempDir.h"

using platform::Asset;
using platform::LoadAsset;

namespace {

// A component with a level collection field, as the game's level picker has.
class CollectionHolder : public platform::Component {
 public:
  // Filled from a path string in the component's JSON, once the field is registered under the name
  // "levels".
  Asset<LevelCollection> levels;
};

// An engine reading content from a fresh folder that holds two level templates.
class LevelCollectionContent : public ::testing::Test {
 protected:
  // The folder member is already constructed here, because it is declared before the engine. The
  // loader has to be registered before a test loads its first collection.
  LevelCollectionContent() : engine(Options(content)) {
    RegisterLevelCollectionLoader();
    Write("levels/a.json", R"({"name": "A"})");
    Write("levels/b.json", R"({"name": "B"})");
  }
  // Several tests write different text to levels/release.json, so a cached collection must not
  // reach the next test. This body runs before the members are destroyed, while the engine and the
  // folder still exist.
  ~LevelCollectionContent() override { platform::ClearAssetCache(); }

  // Static, because it runs in the initializer list, before the engine member exists.
  static platform::EngineOptions Options(const TempDir& dir) {
    platform::EngineOptions options;
    options.contentDir = dir.path.string();
    return options;
  }
  void Write(const std::string& path, const std::string& text) {
    // An output stream does not create missing folders, so "levels" has to exist before the file
    // is opened.
    std::filesystem::create_directories((content.path / path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // load follows.
    std::ofstream(content.path / path) << text;
  }

  // Keep this above the engine: members are built in this order and destroyed in reverse, so the
  // folder exists for the engine's whole life.
  TempDir content;
  platform::Engine engine;
};

// One faulty collection file. The name becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct BrokenCollection {
  const char* name;
  const char* text;
  const char* message;  // the whole error text
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name and not
// its raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenCollection& b) {
  return out << b.name;
}

class BrokenCollections : public LevelCollectionContent,
                          public ::testing::WithParamInterface<BrokenCollection> {};

}  // namespace

// The templates come in file order, the same template may stand twice, and each is the one
// shared template of its path.
TEST_F(LevelCollectionContent, ListsTheTemplatesInPlayOrder) {
  Write("levels/release.json",
        R"({"levels": ["levels/b.json", "levels/a.json", "levels/b.json"]})");
  const Asset<LevelCollection> collection = LoadAsset<LevelCollection>("levels/release.json");
  // A fatal check, because the lines below index up to entry 2.
  ASSERT_EQ(collection->Length(), 3);
  EXPECT_EQ((*collection)[0]->name(), "B");
  EXPECT_EQ((*collection)[1]->name(), "A");
  // Entries 0 and 2 both name levels/b.json. Comparing addresses, not names, proves that they
  // share one object.
  EXPECT_EQ((*collection)[0].get(), (*collection)[2].get());
  EXPECT_EQ((*collection)[1].get(), LoadAsset<platform::GameObject>("levels/a.json").get());

  // A list without entries is a valid collection of length 0. Only a file without the "levels" key
  // is refused, as the NoLevels case shows.
  Write("levels/none.json", R"({"levels": []})");
  EXPECT_EQ(LoadAsset<LevelCollection>("levels/none.json")->Length(), 0);
}

TEST_F(LevelCollectionContent, AComponentFieldReadsACollectionFromItsPath) {
  // Must come before ReadPrefab, which meets the type name "CollectionHolder" in the JSON below.
  platform::RegisterComponent<CollectionHolder>("CollectionHolder")
      .Field("levels", &CollectionHolder::levels);
  Write("levels/release.json", R"({"levels": ["levels/a.json"]})");
  // The prefab is parsed from text here. No scenes/Entry.json is written, and that path serves as
  // the name errors give to the referring file.
  auto holder = platform::ReadPrefab(nlohmann::json::parse(R"({"name": "Picker", "components":
      [{"type": "CollectionHolder", "levels": "levels/release.json"}]})"),
                                     "scenes/Entry.json");
  const Asset<LevelCollection>& levels = holder->GetComponent<CollectionHolder>()->levels;
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels.path(), "levels/release.json");
  EXPECT_EQ(levels->Length(), 1);

  // A broken collection names the collection's fault and where the field refers to it.
  Write("levels/broken.json", R"({"levels": "levels/a.json"})");
  try {
    platform::ReadPrefab(nlohmann::json::parse(R"({"name": "Picker", "components":
        [{"type": "CollectionHolder", "levels": "levels/broken.json"}]})"),
                         "scenes/Entry.json");
    FAIL() << "no error";
  } catch (const platform::ContentError& e) {
    // The file and the field point at the broken collection itself, while the referring prefab and
    // its field appear only in the full text.
    EXPECT_EQ(e.file(), "levels/broken.json");
    EXPECT_EQ(e.field(), "levels");
    EXPECT_NE(std::string(e.what()).find("scenes/Entry.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("CollectionHolder.levels"), std::string::npos) << e.what();
  }
}

TEST_P(BrokenCollections, NameTheFileAndTheEntry) {
  Write("levels/release.json", GetParam().text);
  try {
    LoadAsset<LevelCollection>("levels/release.json");
    // Reached only when the load throws nothing. FAIL records the failure and leaves the test.
    FAIL() << "no error";
  } catch (const platform::ContentError& e) {
    // The whole text is compared, so a change of wording in the loader needs the same change in
    // the table below.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Entry numbers in the messages count from 0: in EmptyPath and NotText the second entry is at
// fault, so the field reads levels[1]. Faults of the file as a whole, as in NoLevels and
// NotAnObject, name no field.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCollections,
    ::testing::Values(
        BrokenCollection{"NotAList", R"({"levels": "levels/a.json"})",
                         "levels/release.json, field \"levels\": expected a list of level "
                         "template paths, got string"},
        BrokenCollection{"EmptyPath", R"({"levels": ["levels/a.json", ""]})",
                         "levels/release.json, field \"levels[1]\": empty level template path"},
        BrokenCollection{"NotText", R"({"levels": ["levels/a.json", null]})",
                         "levels/release.json, field \"levels[1]\": expected a level template "
                         "path, got null"},
        BrokenCollection{"NoLevels", R"({})",
                         "levels/release.json: a level collection needs \"levels\""},
        BrokenCollection{"UnknownKey", R"({"levels": [], "level": []})",
                         "levels/release.json, field \"level\": unknown key of a level "
                         "collection"},
        BrokenCollection{"NotAnObject", R"(["levels/a.json"])",
                         "levels/release.json: a level collection is a JSON object with "
                         "\"levels\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A template that is not there is reported with the collection, naming the entry that
// refers to it.
TEST_F(LevelCollectionContent, AMissingTemplateNamesTheTemplateAndTheEntry) {
  // The fixture writes a.json but no gone.json, so entry 0 loads and entry 1 fails.
  Write("levels/release.json", R"({"levels": ["levels/a.json", "levels/gone.json"]})");
  try {
    LoadAsset<LevelCollection>("levels/release.json");
    FAIL() << "no error";
  } catch (const platform::ContentError& e) {
    const std::string text = e.what();
    // The error belongs to the missing template, and the collection appears only as the place that
    // refers to it.
    EXPECT_EQ(e.file(), "levels/gone.json");
    EXPECT_NE(text.find("cannot open file"), std::string::npos) << text;
    EXPECT_NE(text.find("referenced from levels/release.json, field \"levels[1]\""),
              std::string::npos)
        << text;
  }
}
