/*
 * Checks that JSON becomes labels and sprite atlases, and that bad content is refused with an
 * error naming the file and the field. Component tests wrap the JSON of one component in a small
 * prefab, which is read through the registered component types. Atlas tests parse a text and hand
 * it straight to the atlas reader. Error messages are compared in full, so any change of wording
 * shows up here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectReader.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoRegistration.h"
#include "platform/uidraw/SpriteAtlas.h"
#include "platform/uidraw/UiDrawRegistration.h"
#include "platform/uidraw/WorldLabel.h"

namespace platform {
namespace {

using nlohmann::json;

class UiDrawContentTest : public ::testing::Test {
 protected:
  // Has to run before a prefab is read, because the reader knows type names such as "WorldLabel"
  // only once they are registered.
  void SetUp() override {
    RegisterLumoComponents();
    RegisterUiDrawComponents();
  }
  // The path is just a label for error messages, as the content comes from memory; it returns in
  // the expected error together with the name "Gate". json::array makes the single component a
  // list for certain, where plain braces leave the library to work out the meaning.
  static std::unique_ptr<GameObject> Read(const json& component) {
    return ReadPrefab({{"name", "Gate"}, {"components", json::array({component})}},
                      "levels/gate.json");
  }
};

TEST_F(UiDrawContentTest, WorldLabelsAndBoldLabelsLoadTheirFieldsAndCopy) {
  auto go = Read({{"type", "WorldLabel"},
                  {"text", "x3"},
                  {"fontSize", 200},
                  {"bold", false},
                  {"color", {1, 0.5, 0, 1}},
                  {"offset", {0, 4, 0}},
                  {"referenceDistance", 25}});
  auto copy = CloneDetached(*go);
  // The original and its copy go through the same checks, so a field that loads but is not copied
  // fails on the second round.
  for (const GameObject* g : {go.get(), copy.get()}) {
    const WorldLabel& label = *g->GetComponent<WorldLabel>();
    EXPECT_EQ(label.text, "x3");
    EXPECT_EQ(label.fontSize, 200);
    EXPECT_FALSE(label.bold);
    EXPECT_EQ(label.color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(label.offset, glm::vec3(0, 4, 0));
    EXPECT_EQ(label.referenceDistance, 25);
  }
  // The object returned by Read lives until the end of this statement, so its component can be
  // read here but must not be kept.
  EXPECT_TRUE(Read({{"type", "LumoLabel"}, {"bold", true}})->GetComponent<LumoLabel>()->bold);
  try {
    Read({{"type", "WorldLabel"}, {"referenceDistance", -1}});
    ADD_FAILURE() << "a negative distance loads";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "levels/gate.json, object \"Gate\", field \"WorldLabel.referenceDistance\": "
              "expected a value from 0 to 1e+06, got -1");
  }
}

TEST(SpriteAtlasTest, ReadsNamedRectangles) {
  const auto atlas = ReadSpriteAtlas(
      json::parse(R"({"texture": "ui/atlas.png", "sprites": {"play": [0, 16, 400, 160]}})"),
      "ui/atlas.json");
  EXPECT_EQ(atlas->texture(), "ui/atlas.png");
  ASSERT_NE(atlas->Find("play"), nullptr);
  // The four numbers keep their order from the file: x, y, width and height.
  EXPECT_EQ(*atlas->Find("play"), glm::ivec4(0, 16, 400, 160));
  // An unknown name is no error; the caller gets null.
  EXPECT_EQ(atlas->Find("pause"), nullptr);
}

struct AtlasErrorCase {
  std::string name;
  std::string file;
  std::string error;
};
void PrintTo(const AtlasErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class SpriteAtlasErrors : public ::testing::TestWithParam<AtlasErrorCase> {};

TEST_P(SpriteAtlasErrors, NameTheFileAndTheSprite) {
  try {
    ReadSpriteAtlas(json::parse(GetParam().file), "ui/atlas.json");
    // Reached only when the bad file loads without throwing, which would otherwise pass unnoticed.
    ADD_FAILURE() << "loads";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

// The index in a field name says which number is wrong: play[2] is the width and play[0] the x
// position. The last case leaves out "sprites" as well, yet the error is about the unknown key.
INSTANTIATE_TEST_SUITE_P(
    , SpriteAtlasErrors,
    ::testing::Values(
        AtlasErrorCase{"NoImage", R"({"sprites": {}})",
                       "ui/atlas.json, field \"texture\": a sprite atlas needs its image file"},
        AtlasErrorCase{"EmptySprite", R"({"texture": "a.png", "sprites": {"play": [0, 0, 0, 10]}})",
                       "ui/atlas.json, field \"sprites.play[2]\": a size from 1 to 65536 pixels"},
        AtlasErrorCase{"NegativePosition",
                       R"({"texture": "a.png", "sprites": {"play": [-1, 0, 5, 10]}})",
                       "ui/atlas.json, field \"sprites.play[0]\": a position from 0 to 65536 "
                       "pixels"},
        AtlasErrorCase{"FractionalPixel",
                       R"({"texture": "a.png", "sprites": {"play": [0.5, 0, 5, 10]}})",
                       "ui/atlas.json, field \"sprites.play[0]\": expected an integer, got number"},
        AtlasErrorCase{"ThreeNumbers", R"({"texture": "a.png", "sprites": {"play": [0, 0, 5]}})",
                       "ui/atlas.json, field \"sprites.play\": expected an array of 4 numbers, got "
                       "array"},
        AtlasErrorCase{
            "UnknownKey", R"({"texture": "a.png", "frames": {}})",
            "ui/atlas.json, field \"frames\": unknown key \"frames\" in a sprite atlas"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
