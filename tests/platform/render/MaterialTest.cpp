/*
 * Checks how materials are read from JSON, shared between users and recoloured, and what errors a
 * bad file or a bad property name gives. The fixture points an engine at a temporary folder; a
 * test writes a file there and then loads it by its path relative to that folder. Loaded materials
 * stay in a cache keyed by path, so the fixture empties it after each test. Broken files run as a
 * parameterised suite that compares whole error messages, while the last test reads the default
 * content folder instead.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "support/TempDir.h"

using platform::Asset;
using platform::LoadAsset;
using platform::Material;

namespace {

// An engine reading content from a fresh folder, with the material loader registered.
class MaterialContent : public ::testing::Test {
 protected:
  // The engine takes its folder from content, so content must be declared before engine: members
  // are built in declaration order. They are destroyed in reverse, so the folder outlives the
  // engine.
  MaterialContent() : engine(Options(content)) { platform::RegisterMaterialAssets(); }
  // Runs before the members are destroyed, so the cache is emptied while the engine and its folder
  // still exist.
  ~MaterialContent() override { platform::ClearAssetCache(); }

  static platform::EngineOptions Options(const TempDir& dir) {
    platform::EngineOptions options;
    options.contentDir = dir.path.string();
    return options;
  }
  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create missing folders, so without this a path such as
    // materials/colors/sky.json would silently write nothing.
    std::filesystem::create_directories((content.path / path).parent_path());
    std::ofstream(content.path / path) << text;
  }

  TempDir content;
  platform::Engine engine;
};

// One row of the broken-file table: the JSON text to write and the error it must produce.
struct BrokenMaterial {
  const char* name;
  const char* text;
  const char* message;  // what the error must say, after the file's name
};

// GoogleTest prints parameters through this operator, so a failure shows the row's name rather
// than its raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenMaterial& b) {
  return out << b.name;
}

class BrokenMaterials : public MaterialContent,
                        public ::testing::WithParamInterface<BrokenMaterial> {};

}  // namespace

TEST_F(MaterialContent, LoadsShaderMainColourAndNamedColours) {
  Write("materials/colors/sky.json",
        R"({"shader": "sky", "color": [0.5, 0.25, 1], "colors": {"_Color1": "#2271E9",
            "_Color2": [0, 1, 1, 0.5]}})");
  const Asset<Material> sky = LoadAsset<Material>("materials/colors/sky.json");
  EXPECT_EQ(sky->name(), "materials/colors/sky.json");
  EXPECT_EQ(sky->shader(), "sky");
  // Three channels are enough: the alpha left out of [0.5, 0.25, 1] becomes 1.
  EXPECT_EQ(sky->mainColor(), glm::vec4(0.5f, 0.25f, 1, 1));
  EXPECT_TRUE(sky->HasColor("_Color1"));
  EXPECT_FALSE(sky->HasColor("_SColor"));
  // Blue is the third pair of hex digits in #2271E9, so 0xE9, or 233, over 255 gives about 0.914.
  EXPECT_FLOAT_EQ(sky->GetColor("_Color1").b, 0xE9 / 255.0f);
  EXPECT_EQ(sky->GetColor("_Color2"), glm::vec4(0, 1, 1, 0.5f));

  // Every key is optional; without a "color" the main colour is opaque white.
  Write("materials/plain.json", "{}");
  EXPECT_EQ(LoadAsset<Material>("materials/plain.json")->mainColor(), glm::vec4(1));
}

// Every user of a path holds the same material, so a recolouring through one is what all of
// them see.
TEST_F(MaterialContent, OnePathIsOneSharedMaterial) {
  Write("materials/ground.json", R"({"color": "#FFFFFF", "colors": {"_SColor": "#000000"}})");
  const Asset<Material> a = LoadAsset<Material>("materials/ground.json");
  const Asset<Material> b = LoadAsset<Material>("materials/ground.json");
  // Compares addresses, not values: two equal copies would pass a value check here and part at the
  // first setter call. It is an ASSERT because the rest means nothing without it.
  ASSERT_EQ(a.get(), b.get());
  a->SetMainColor({0.1f, 0.2f, 0.3f, 1});
  a->SetColor("_SColor", {0.4f, 0.5f, 0.6f, 1});
  EXPECT_EQ(b->mainColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(b->GetColor("_SColor"), glm::vec4(0.4f, 0.5f, 0.6f, 1));
}

// A setter cannot add a property the file did not declare (a misspelt name would otherwise
// pass unseen); reading one is an error naming the material and the property.
TEST(Material, UndeclaredPropertiesAreErrorsNamingThem) {
  // The material is built directly, with no engine or file. It is const and SetColor is still
  // called on it, so that setter has to remain a const member.
  const Material m("materials/ground.json", "", glm::vec4(1), {{"_SColor", glm::vec4(0)}});
  try {
    // Differs from the declared "_SColor" only in the case of one letter, so property names must
    // be matched case-sensitively.
    m.SetColor("_Scolor", glm::vec4(1));
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "material \"materials/ground.json\" has no colour property \"_Scolor\"");
  }
  EXPECT_THROW(m.GetColor("_Color1"), std::out_of_range);
  EXPECT_FALSE(m.HasColor("_Scolor"));
  // The failed write must leave the declared property at its old value.
  EXPECT_EQ(m.GetColor("_SColor"), glm::vec4(0));
}

TEST_P(BrokenMaterials, NameTheFileAndTheKey) {
  Write("materials/bad.json", GetParam().text);
  try {
    LoadAsset<Material>("materials/bad.json");
    FAIL() << "no error";
  } catch (const platform::ContentError& e) {
    // The whole text is compared, so any change of wording in the loader has to be made in the
    // table too. An error about the whole document goes on with a colon, as in
    // "materials/bad.json: a material is a JSON object"; one about a key goes on with ", field"
    // and the key's path.
    EXPECT_EQ(std::string(e.what()), std::string("materials/bad.json") + GetParam().message);
  }
}

// Each row breaks one rule; "#12345", for instance, has five digits where six or eight are needed.
// The lambda turns the row's name into the test's suffix, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMaterials,
    ::testing::Values(
        BrokenMaterial{"NotAnObject", "[1, 2]", ": a material is a JSON object"},
        BrokenMaterial{"UnknownKey", R"({"colour": "#FFFFFF"})",
                       ", field \"colour\": unknown key of a material (one of: \"shader\", "
                       "\"color\", \"colors\")"},
        BrokenMaterial{"BadHtmlText", R"({"colors": {"_SColor": "#12345"}})",
                       ", field \"colors._SColor\": \"#12345\" is not an HTML colour "
                       "(\"#RRGGBB\" or \"#RRGGBBAA\")"},
        BrokenMaterial{"ChannelOutOfRange", R"({"color": [0.5, 1.5, 0]})",
                       ", field \"color\": a colour channel is from 0 to 1, got 1.5"},
        BrokenMaterial{"TwoChannels", R"({"color": [0.5, 1]})",
                       ", field \"color\": expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", "
                       "[r, g, b] or [r, g, b, a]), got array"},
        BrokenMaterial{"ColorsNotAnObject", R"({"colors": ["#FFFFFF"]})",
                       ", field \"colors\": expected an object, got array"},
        BrokenMaterial{"ShaderNotText", R"({"shader": 3})",
                       ", field \"shader\": expected a string, got number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own colour materials load, with the properties the colour schemes write.
TEST(MaterialContentFiles, TheGamesColourMaterialsCarryTheSchemeProperties) {
  // No contentDir is set, so the paths below resolve against the engine's default folder.
  platform::Engine engine;
  platform::RegisterMaterialAssets();
  EXPECT_TRUE(LoadAsset<Material>("materials/colors/ground.json")->HasColor("_SColor"));
  EXPECT_TRUE(LoadAsset<Material>("materials/colors/objects.json")->HasColor("_SColor"));
  const Asset<Material> sky = LoadAsset<Material>("materials/colors/sky.json");
  EXPECT_TRUE(sky->HasColor("_Color1"));
  EXPECT_TRUE(sky->HasColor("_Color2"));
  // This test has no fixture to empty the cache, and another test loads its own file under the
  // same sky.json path.
  platform::ClearAssetCache();
}
