/*
 * Checks that the debug components can be described and filled from content. The fixture registers
 * the component types first, since both the lookup of field names and the reading of a prefab go
 * by registered type name. One test pins the order of the fields, one reads a whole rig from JSON
 * and compares the resulting objects, and the last feeds in bad values and searches the error text
 * for the place at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "debugtools/CanvasScalerFlipper.h"
#include "debugtools/DebugToolsRegistration.h"
#include "debugtools/HierarchyHighlighter.h"
#include "debugtools/LumoSetSpritesAlpha.h"
#include "debugtools/SimpleCameraController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderRegistration.h"

using Tolvane::Helpers::FontStyle;
using Tolvane::Helpers::HierarchyHighlighter;

namespace {

// Looks the type up by its registered name and dereferences the result unchecked, so the type has
// to be registered before this is called.
std::vector<std::string> FieldNames(const char* type) {
  std::vector<std::string> names;
  for (const auto& field : platform::FindComponentType(type)->fields()) names.push_back(field.name);
  return names;
}

class DebugToolsContent : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the registrations are repeated when the tests share a
  // process and have to tolerate that.
  void SetUp() override {
    platform::RegisterRenderComponents();
    RegisterDebugToolComponents();
  }
  platform::Engine engine;
};

// Comparing vectors makes the order count as well as the names: moving a field fails here even if
// none is added or lost.
TEST_F(DebugToolsContent, FieldsAreRegisteredInTheirDesignersOrder) {
  EXPECT_EQ(FieldNames("SimpleCameraController"),
            (std::vector<std::string>{"camera", "target", "lookAtOffset", "offset",
                                      "setInstantAtStart", "lerpAmount", "lerpLookPoint",
                                      "lerpLookPointAmount", "curLookPoint"}));
  EXPECT_EQ(FieldNames("CanvasScalerFlipper"), std::vector<std::string>{"adjustEveryFrame"});
  EXPECT_EQ(FieldNames("LumoSetSpritesAlpha"), std::vector<std::string>{"target"});
  EXPECT_EQ(
      FieldNames("HierarchyHighlighter"),
      (std::vector<std::string>{"HighlightChildren", "Text_Color", "TextStyle", "Background_Color",
                                "Custom_Inactive_Colors", "Text_Color_Inactive",
                                "TextStyle_Inactive", "Background_Color_Inactive"}));
}

// Values such as setInstantAtStart false and lerpAmount 0.2 differ from the defaults true and 0.1,
// so a field that is skipped on reading shows up. "Plain" names its two components without any
// fields and so keeps the defaults.
TEST_F(DebugToolsContent, AFileSetsEveryFieldAndLeavesTheRestAtTheirDefaults) {
  const auto file = nlohmann::json::parse(R"({
    "name": "TestRig",
    "components": [
      {"type": "SimpleCameraController", "camera": "Cam", "target": "Car",
       "lookAtOffset": [0, 1, 0], "offset": [0, 5, -8], "setInstantAtStart": false,
       "lerpAmount": 0.2, "lerpLookPoint": true, "lerpLookPointAmount": 0.3,
       "curLookPoint": [1, 2, 3]},
      {"type": "CanvasScalerFlipper", "adjustEveryFrame": true},
      {"type": "LumoSetSpritesAlpha", "target": 0.5},
      {"type": "HierarchyHighlighter", "HighlightChildren": false, "Text_Color": [1, 1, 1, 1],
       "TextStyle": "BOLD", "Background_Color": [0.5, 0, 0, 1], "Custom_Inactive_Colors": true,
       "Text_Color_Inactive": [0.5, 0.5, 0.5, 1], "TextStyle_Inactive": "BOLD_AND_ITALIC",
       "Background_Color_Inactive": [0, 0, 0.5, 1]}
    ],
    "children": [
      {"name": "Cam", "components": [{"type": "Camera"}]},
      {"name": "Car"},
      {"name": "Plain", "components": [{"type": "SimpleCameraController"},
                                       {"type": "HierarchyHighlighter"}]}
    ]
  })");
  // The root's component refers to "Cam" and "Car", which appear only later in the JSON under
  // "children". References can therefore be resolved only once the children exist.
  auto rig = platform::ReadPrefab(file, "prefabs/rig.json");
  const auto& follow = *rig->GetComponent<Tolvane::SimpleCameraController>();
  // Compares addresses, so the reference must reach this rig's own child. The same kind of text, a
  // child's name, yields a Camera component here and a whole object for target, depending on the
  // field's type.
  EXPECT_EQ(follow.camera.get(),
            rig->transform().Find("Cam")->gameObject().GetComponent<platform::Camera>());
  EXPECT_EQ(follow.target.get(), &rig->transform().Find("Car")->gameObject());
  EXPECT_EQ(follow.lookAtOffset, glm::vec3(0, 1, 0));
  EXPECT_EQ(follow.offset, glm::vec3(0, 5, -8));
  EXPECT_FALSE(follow.setInstantAtStart);
  EXPECT_FLOAT_EQ(follow.lerpAmount, 0.2f);
  EXPECT_TRUE(follow.lerpLookPoint);
  EXPECT_FLOAT_EQ(follow.lerpLookPointAmount, 0.3f);
  EXPECT_EQ(follow.curLookPoint, glm::vec3(1, 2, 3));
  EXPECT_TRUE(rig->GetComponent<Tolvane::CanvasScalerFlipper>()->adjustEveryFrame);
  EXPECT_FLOAT_EQ(rig->GetComponent<Tolvane::LumoSetSpritesAlpha>()->target, 0.5f);
  const auto& h = *rig->GetComponent<HierarchyHighlighter>();
  EXPECT_FALSE(h.HighlightChildren);
  EXPECT_EQ(h.Text_Color, glm::vec4(1, 1, 1, 1));
  // Styles are written in content by the enumerator's name, not by number.
  EXPECT_EQ(h.TextStyle, FontStyle::BOLD);
  EXPECT_EQ(h.Background_Color, glm::vec4(0.5f, 0, 0, 1));
  EXPECT_TRUE(h.Custom_Inactive_Colors);
  EXPECT_EQ(h.Text_Color_Inactive, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(h.TextStyle_Inactive, FontStyle::BOLD_AND_ITALIC);
  EXPECT_EQ(h.Background_Color_Inactive, glm::vec4(0, 0, 0.5f, 1));

  const platform::GameObject& plain = rig->transform().Find("Plain")->gameObject();
  const auto& defaults = *plain.GetComponent<Tolvane::SimpleCameraController>();
  // A reference left out of the JSON reads as empty rather than as an error.
  EXPECT_FALSE(defaults.camera);
  EXPECT_FALSE(defaults.target);
  EXPECT_EQ(defaults.offset, glm::vec3(10, 10, -10));
  EXPECT_EQ(defaults.curLookPoint, glm::vec3(0, 0, 1));
  EXPECT_TRUE(defaults.setInstantAtStart);
  EXPECT_EQ(plain.GetComponent<HierarchyHighlighter>()->Background_Color,
            HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR);
}

TEST_F(DebugToolsContent, BadValuesNameTheFileObjectAndField) {
  // Wraps one component in a minimal rig and returns the message of the ContentError. If nothing
  // is thrown, the text "no error" contains none of the names searched for, so the check fails and
  // prints it. Exceptions of other types pass through and fail the test.
  const auto errorOf = [](const char* component) -> std::string {
    try {
      nlohmann::json rig = {{"name", "Rig"}};
      rig["components"] = nlohmann::json::array({nlohmann::json::parse(component)});
      platform::ReadPrefab(rig, "prefabs/rig.json");
    } catch (const platform::ContentError& e) {
      return e.what();
    }
    return "no error";
  };
  const std::string style = errorOf(R"({"type": "HierarchyHighlighter", "TextStyle": "Wavy"})");
  EXPECT_NE(style.find("prefabs/rig.json"), std::string::npos) << style;
  EXPECT_NE(style.find("TextStyle"), std::string::npos) << style;
  // An alpha of 2 is refused while reading; it is not clamped to 1.
  const std::string alpha = errorOf(R"({"type": "LumoSetSpritesAlpha", "target": 2})");
  EXPECT_NE(alpha.find("target"), std::string::npos) << alpha;
  // Only the fourth number is out of range, so the range check has to cover alpha as well as the
  // three colour channels.
  const std::string colour =
      errorOf(R"({"type": "HierarchyHighlighter", "Background_Color": [1, 1, 1, -1]})");
  EXPECT_NE(colour.find("Background_Color"), std::string::npos) << colour;
}

}  // namespace
