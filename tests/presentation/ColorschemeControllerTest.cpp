/*
 * Checks how ColorschemeController turns a level number into one of four colour schemes and writes
 * it to the fog and the shared materials. The fixture gives the controller materials made in
 * memory, and the tests call SetSchemeForLevel, read the colours back with Applied and compare
 * them with the table. Further tests cover the table itself, materials that cannot take a scheme,
 * loading from content, and the separate material given to obstacles. Materials are shared by
 * handle, so a scheme applied once shows wherever the same material is used.
 */
#include "presentation/ColorschemeController.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/render/HtmlColor.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSettings.h"
#include "presentation/PresentationRegistration.h"
#include "race/ProjectLayers.h"

using platform::Asset;
using platform::Material;
using Scheme = ColorschemeController::Colorscheme;

namespace {

// Only for literals that parse: the result is dereferenced without a check.
glm::vec4 Html(const char* text) {
  return *platform::ParseHtmlColor(text);
}

// The material and its asset handle get the same name, which lets a test look for it in an error
// message.
Asset<Material> MakeMaterial(const std::string& name,
                             std::vector<std::pair<std::string, glm::vec4>> colors) {
  return Asset<Material>(std::make_shared<Material>(name, "", glm::vec4(1), std::move(colors)),
                         name);
}

// A controller on a live object, with three materials of its own that carry the properties
// the schemes write.
class Colorschemes : public ::testing::Test {
 protected:
  Colorschemes() {
    RegisterPresentationComponents();
    controller =
        &engine.CreateObject("ColorschemeController").AddComponent<ColorschemeController>();
    // A material must already have a property before a scheme can write it, so each one is created
    // here with a placeholder colour.
    controller->groundMaterial = MakeMaterial("ground", {{"_SColor", glm::vec4(0)}});
    controller->objectsMaterial = MakeMaterial("objects", {{"_SColor", glm::vec4(0)}});
    controller->skyboxMaterial =
        MakeMaterial("sky", {{"_Color1", glm::vec4(0)}, {"_Color2", glm::vec4(0)}});
  }

  // Fog belongs to the engine's render settings, not to a material, so it has to be read
  // separately.
  glm::vec4 Fog() { return platform::RenderSettings::Of(engine).fogColor; }

  // Every colour the controller writes, in the order of a scheme's fields.
  Scheme Applied() {
    // Values are matched to fields by position and all have the same type, so a swapped pair would
    // compile and only show up as a failed comparison.
    return Scheme{Fog(),
                  controller->groundMaterial->mainColor(),
                  controller->groundMaterial->GetColor("_SColor"),
                  controller->objectsMaterial->mainColor(),
                  controller->objectsMaterial->GetColor("_SColor"),
                  controller->skyboxMaterial->GetColor("_Color1"),
                  controller->skyboxMaterial->GetColor("_Color2")};
  }

  // Comparing field by field makes a failure name the colour that differs. A field added to the
  // scheme needs a line here and in Applied.
  static void ExpectSame(const Scheme& a, const Scheme& b) {
    EXPECT_EQ(a.fogColor, b.fogColor);
    EXPECT_EQ(a.groundColor, b.groundColor);
    EXPECT_EQ(a.groundShadowColor, b.groundShadowColor);
    EXPECT_EQ(a.objectsColor, b.objectsColor);
    EXPECT_EQ(a.objectsShadowColor, b.objectsShadowColor);
    EXPECT_EQ(a.skyboxTopColor, b.skyboxTopColor);
    EXPECT_EQ(a.skyboxBottomColor, b.skyboxBottomColor);
  }

  platform::Engine engine;
  // Points into an object held by the engine above, so it is valid for the whole test.
  ColorschemeController* controller = nullptr;
};

struct LevelScheme {
  const char* name;
  int level;
  int scheme;
};

// Lets GoogleTest print the case name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LevelScheme& c) {
  return out << c.name;
}

class SchemeChoice : public ::testing::TestWithParam<LevelScheme> {};

}  // namespace

// For levels from 0 up the result is level / 2 % 4: level 12 gives 6 % 4 = 2, and INT_MAX gives
// 1073741823 % 4 = 3. Negative levels all give 0, where plain C++ division and remainder would
// give -1 for level -3.
TEST_P(SchemeChoice, TwoLevelsPerSchemeRepeatingEveryEight) {
  EXPECT_EQ(ColorschemeController::SchemeIndexForLevel(GetParam().level), GetParam().scheme);
}

// The last argument turns each name into part of the test's name, which allows no minus sign;
// hence MinusOne and the like.
INSTANTIATE_TEST_SUITE_P(
    Levels, SchemeChoice,
    ::testing::Values(LevelScheme{"Level0", 0, 0}, LevelScheme{"Level1", 1, 0},
                      LevelScheme{"Level2", 2, 1}, LevelScheme{"Level3", 3, 1},
                      LevelScheme{"Level4", 4, 2}, LevelScheme{"Level5", 5, 2},
                      LevelScheme{"Level6", 6, 3}, LevelScheme{"Level7", 7, 3},
                      LevelScheme{"Level8", 8, 0}, LevelScheme{"Level9", 9, 0},
                      LevelScheme{"Level12", 12, 2}, LevelScheme{"Level15", 15, 3},
                      LevelScheme{"MinusOne", -1, 0}, LevelScheme{"MinusThree", -3, 0},
                      LevelScheme{"MinusSeven", -7, 0}, LevelScheme{"IntMax", INT_MAX, 3},
                      LevelScheme{"IntMin", INT_MIN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The table exists as soon as the component is created, before any start-up step, so the
// level controller can apply a scheme from its own start-up.
TEST_F(Colorschemes, TheTableIsBuiltInTheCreationStep) {
  // No frame has been run at this point, so the table can only come from the creation step. The
  // assertion stops the test before an empty table is indexed.
  ASSERT_EQ(controller->schemes.size(), 4u);
  ExpectSame(controller->schemes[0], ColorschemeController::BuiltInSchemes()[0]);
}

TEST_F(Colorschemes, LevelZeroAppliesSchemeZero) {
  controller->SetSchemeForLevel(0);
  const Scheme s = Applied();
  EXPECT_EQ(s.fogColor, glm::vec4(0.4f, 1, 1, 1));
  EXPECT_EQ(s.groundColor, glm::vec4(0.6695613f, 0.5764706f, 0.8313726f, 1));
  EXPECT_EQ(s.groundShadowColor, glm::vec4(0.3037113f, 0.351326f, 0.6132076f, 1));
  EXPECT_EQ(s.objectsColor, glm::vec4(0.6872f, 0.5764706f, 0.8313726f, 1));
  EXPECT_EQ(s.objectsShadowColor, glm::vec4(0.3037113f, 0.351326f, 0.6132076f, 1));
  EXPECT_EQ(s.skyboxTopColor, Html("#2271E9"));
  // Red 0x66 is 102 / 255 = 0.4, so the bottom of the sky has the same colour as the fog above.
  EXPECT_EQ(s.skyboxBottomColor, Html("#66FFFF"));
}

// The game-wide index picks the scheme, and applying the same one again changes nothing.
TEST_F(Colorschemes, ApplyingFollowsTheLevelAndIsRepeatable) {
  controller->SetSchemeForLevel(12);
  // Applied returns copies, so this stays as it was when the scheme is applied again below.
  const Scheme twelve = Applied();
  ExpectSame(twelve, controller->schemes[2]);
  EXPECT_EQ(twelve.fogColor, Html("#869BFF"));
  EXPECT_EQ(twelve.objectsShadowColor, Html("#4D7E9C"));
  // A second pass would expose colours that are blended with or added to the current ones instead
  // of being set.
  controller->SetSchemeForLevel(12);
  ExpectSame(Applied(), twelve);

  controller->SetSchemeForLevel(15);
  ExpectSame(Applied(), controller->schemes[3]);
  EXPECT_EQ(Applied().groundShadowColor, Html("#9C4D87"));
}

// Entries that look alike are different colours.
TEST(ColorschemeTable, NearIdenticalEntriesStayDistinct) {
  const auto schemes = ColorschemeController::BuiltInSchemes();
  EXPECT_NE(schemes[2].fogColor, schemes[2].skyboxBottomColor);
  EXPECT_NE(schemes[3].groundColor, schemes[3].objectsColor);
  EXPECT_NE(schemes[3].fogColor, schemes[3].skyboxBottomColor);
  // Ground and objects differ in red alone here, 0.6695613 against 0.6872, so the two fields
  // cannot be merged into one.
  EXPECT_NE(schemes[0].groundColor.r, schemes[0].objectsColor.r);
  EXPECT_EQ(schemes[0].groundColor.g, schemes[0].objectsColor.g);
  EXPECT_EQ(schemes[0].groundColor.b, schemes[0].objectsColor.b);
  EXPECT_EQ(schemes[1].fogColor, glm::vec4(1, 0.748245f, 0.4f, 1));
  EXPECT_EQ(schemes[1].skyboxTopColor, Html("#3642D6"));
}

// A material that is not set, or lacks a property the scheme writes, is an error naming it,
// and nothing is changed: the level never shows half a scheme.
TEST_F(Colorschemes, BrokenMaterialsAreNamedAndChangeNothing) {
  // Level 2 uses scheme 1 while the failing calls ask for scheme 0, so even a partial write would
  // change a colour.
  controller->SetSchemeForLevel(2);
  const Scheme before = Applied();

  const Asset<Material> sky = controller->skyboxMaterial;
  // Only the second sky colour is missing. A controller that checked each property just before
  // writing it could already have changed the others by then.
  controller->skyboxMaterial = MakeMaterial("materials/colors/flat_sky.json", {{"_Color1", {}}});
  try {
    controller->SetSchemeForLevel(0);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "ColorschemeController: skyboxMaterial \"materials/colors/flat_sky.json\" has "
                 "no colour property \"_Color2\"");
  }
  // Put back before the comparison, because Applied reads both sky colours.
  controller->skyboxMaterial = sky;
  ExpectSame(Applied(), before);

  controller->objectsMaterial = {};
  try {
    controller->SetSchemeForLevel(0);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ColorschemeController: objectsMaterial is not set");
  }
  // Applied cannot be used while objectsMaterial is unset, since it reads through that handle; fog
  // and ground stand in for the rest.
  EXPECT_EQ(Fog(), before.fogColor);
  EXPECT_EQ(controller->groundMaterial->mainColor(), before.groundColor);
}

// From content: the materials are the game's shared colour materials, and whatever table
// the designer stored is replaced when the component is created.
TEST(ColorschemeContent, LoadsTheSharedMaterialsAndReplacesAStoredTable) {
  platform::Engine engine;
  // Both registrations come before ReadPrefab, which has to find the component type by the name in
  // the JSON.
  platform::RegisterRenderComponents();
  RegisterPresentationComponents();
  auto root = platform::ReadPrefab(nlohmann::json::parse(R"({
    "name": "ColorschemeController",
    "components": [{"type": "ColorschemeController", "forceColorschemeForLevel": 3,
      "groundMaterial": "materials/colors/ground.json",
      "objectsMaterial": "materials/colors/objects.json",
      "skyboxMaterial": "materials/colors/sky.json",
      "schemes": [{"fogColor": "#FF0000", "groundColor": [0, 0, 1]}]}]
  })"),
                                   "scenes/Entry.json");
  auto* controller = root->GetComponent<ColorschemeController>();
  // The object is still detached from the engine, so its creation step has not run and the stored
  // table of one entry is visible.
  ASSERT_EQ(controller->schemes.size(), 1u);
  EXPECT_EQ(controller->schemes[0].fogColor, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(controller->forceColorschemeForLevel, 3);

  // Adopting the object runs the creation step, which swaps the stored entry for the four built-in
  // schemes.
  ColorschemeController& live =
      *engine.Adopt(std::move(root)).GetComponent<ColorschemeController>();
  EXPECT_EQ(live.schemes.size(), 4u);
  live.SetSchemeForLevel(6);
  // Loading the same path again yields the same object, so the colours written through the
  // controller are seen here too.
  const Asset<Material> sky = platform::LoadAsset<Material>("materials/colors/sky.json");
  EXPECT_EQ(sky.get(), live.skyboxMaterial.get());
  EXPECT_EQ(sky->GetColor("_Color1"), Html("#22E3E9"));
  EXPECT_EQ(platform::RenderSettings::Of(engine).fogColor, Html("#F8A9E0"));
  platform::ClearAssetCache();  // the shared materials were recoloured
}

namespace {

// A placed level with an obstacle and a rail both drawn in the objects material.
TEST_F(Colorschemes, ObstaclesAreDrawnInAColourThatStandsOutFromTheGround) {
  // The layers must exist before NameToLayer looks them up for the children below.
  DefineProjectLayers();
  // The fixture leaves this material unset and its other tests still apply schemes, so it is
  // optional.
  controller->obstaclesMaterial = MakeMaterial("obstacles", {{"_SColor", glm::vec4(0)}});
  platform::GameObject& level = engine.CreateObject("Level");
  const auto child = [&](const char* name, const char* layer) -> platform::MeshRenderer& {
    platform::GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&level.transform(), false);
    go.SetLayer(platform::Layers::NameToLayer(layer));
    auto& r = go.AddComponent<platform::MeshRenderer>();
    // Both children start with the same material, leaving the layer as the only thing that sets
    // obstacle and rail apart.
    r.material = controller->objectsMaterial;
    return r;
  };
  platform::MeshRenderer& obstacle = child("Obstacle", "Obstacle");
  platform::MeshRenderer& rail = child("Rail", "SafeObstacle");
  // An inactive object must still be found when the scheme is applied, or it would wake up in the
  // objects colour.
  obstacle.gameObject().SetActive(false);  // asleep until the camera comes near

  const auto obstacleColors = ColorschemeController::ObstacleColors();
  const auto schemes = ColorschemeController::BuiltInSchemes();
  for (int scheme = 0; scheme < 4; ++scheme) {
    SCOPED_TRACE(scheme);
    // Levels 0, 2, 4 and 6 are the first to use schemes 0 to 3.
    controller->SetSchemeForLevel(2 * scheme);
    ExpectSame(Applied(), schemes[scheme]);  // the scheme itself is as before
    // From the second round on the obstacle already has this material, so the check also covers
    // that it is kept and recoloured.
    EXPECT_EQ(obstacle.material.get(), controller->obstaclesMaterial.get());
    EXPECT_EQ(rail.material.get(), controller->objectsMaterial.get());
    EXPECT_EQ(controller->obstaclesMaterial->mainColor(), obstacleColors[scheme].color);
    // Far from the ground and from the objects colour near it: at least half the cube's
    // side away in RGB.
    EXPECT_GT(glm::distance(glm::vec3(obstacleColors[scheme].color),
                            glm::vec3(schemes[scheme].groundColor)),
              0.5f);
  }
}

}  // namespace
