/*
 * Reads UI components from JSON and checks the resulting fields, their copies, the messages for
 * bad values and the routing of presses. The fixture registers the component types first, and its
 * helpers wrap component JSON in a small prefab with a fixed object and file name, which the
 * expected messages repeat. The last test takes a whole screen further: it adopts it into an
 * engine, queues taps and runs frames to see which handler is called.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoGrid.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRegistration.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRegistration.h"
#include "support/QueuedPointer.h"

using namespace platform;
using nlohmann::json;

namespace {

// Both UIs' content: what a screen file says arrives in the components, copies carry it,
// and values outside their range are errors that name the file, object and field.
class UiContentTest : public ::testing::Test {
 protected:
  // The reader finds components by their "type" name, so registration has to come before a read.
  // This runs before each test of the fixture, so registering the same types again must work.
  void SetUp() override {
    RegisterUiComponents();
    RegisterLumoComponents();
  }

  // The object name "Screen" and the path "ui/screen.json" appear in the expected messages of the
  // range cases; change them together.
  static std::unique_ptr<GameObject> Read(const json& components) {
    return ReadPrefab({{"name", "Screen"}, {"components", components}}, "ui/screen.json");
  }

  // Returns the message of the ContentError that reading this one component causes. If the read
  // succeeds it returns "no error", so a value wrongly accepted shows up as a readable mismatch.
  static std::string ErrorOf(const json& component) {
    try {
      Read(json::array({component}));
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(UiContentTest, WidgetToolkitComponentsLoadTheirFieldsAndCopy) {
  // The alpha of 0 is also the lowest value the range allows, so loading it shows that the limit
  // itself is accepted.
  auto go = Read(json::array(
      {{{"type", "LumoRoot"}, {"virtualHeight", 1280}},
       {{"type", "LumoPanel"}, {"alpha", 0}, {"depth", 12}},
       {{"type", "LumoLabel"},
        {"text", "#1"},
        {"fontSize", 64},
        {"alignment", "Left"},
        {"depth", 3},
        {"anchorToScreen", true},
        {"offsetMax", {0, -100}}},
       {{"type", "LumoAtlasSprite"}, {"atlas", "ui/atlas.json"}, {"spriteName", "star"}},
       {{"type", "LumoTextureSprite"}, {"texture", "ui/bg.png"}, {"color", {1, 0, 0, 0.5}}},
       {{"type", "LumoGrid"}, {"arrangement", "Vertical"}, {"cellHeight", 80}, {"maxPerLine", 4}},
       {{"type", "LumoButton"}, {"interactable", false}}}));
  auto copy = CloneDetached(*go);
  // The same expectations run on the original and on its clone, so a field that loads but is not
  // copied fails in the second round.
  for (GameObject* g : {go.get(), copy.get()}) {
    EXPECT_EQ(g->GetComponent<LumoRoot>()->virtualHeight, 1280);
    EXPECT_EQ(g->GetComponent<LumoPanel>()->alpha, 0);
    EXPECT_EQ(g->GetComponent<LumoPanel>()->depth, 12);
    const LumoLabel& label = *g->GetComponent<LumoLabel>();
    EXPECT_EQ(label.text, "#1");
    EXPECT_EQ(label.fontSize, 64);
    EXPECT_EQ(label.alignment, LumoTextAlignment::Left);
    EXPECT_EQ(label.depth, 3);
    EXPECT_TRUE(label.anchorToScreen);
    EXPECT_EQ(label.offsetMax, glm::vec2(0, -100));
    EXPECT_EQ(label.size, glm::vec2(100, 100));  // left out: the default
    EXPECT_EQ(g->GetComponent<LumoAtlasSprite>()->spriteName, "star");
    EXPECT_EQ(g->GetComponent<LumoTextureSprite>()->texture, "ui/bg.png");
    // alpha() gives the fourth element of the "color" array. 0.5 is exact in binary, so comparing
    // with == is sound.
    EXPECT_EQ(g->GetComponent<LumoTextureSprite>()->alpha(), 0.5f);
    const LumoGrid& grid = *g->GetComponent<LumoGrid>();
    EXPECT_EQ(grid.arrangement, LumoGridArrangement::Vertical);
    EXPECT_EQ(grid.cellHeight, 80);
    EXPECT_EQ(grid.maxPerLine, 4);
    EXPECT_FALSE(g->GetComponent<LumoButton>()->interactable);
  }
}

TEST_F(UiContentTest, EngineUiComponentsLoadTheirFields) {
  auto go = Read(json::array({{{"type", "CanvasScaler"},
                               {"uiScaleMode", "ConstantPixelSize"},
                               {"scaleFactor", 2},
                               {"referenceResolution", {720, 1280}},
                               {"matchWidthOrHeight", 0.25}},
                              {{"type", "UiRect"},
                               {"anchorMin", {0, 0}},
                               {"anchorMax", {1, 0}},
                               {"sizeDelta", {-40, 150}}}}));
  const CanvasScaler& scaler = *go->GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler.uiScaleMode, CanvasScaleMode::ConstantPixelSize);
  EXPECT_EQ(scaler.scaleFactor, 2);
  EXPECT_EQ(scaler.referenceResolution, glm::vec2(720, 1280));
  EXPECT_EQ(scaler.matchWidthOrHeight, 0.25f);
  const UiRect& rect = *go->GetComponent<UiRect>();
  EXPECT_EQ(rect.anchorMax, glm::vec2(1, 0));
  EXPECT_EQ(rect.sizeDelta, glm::vec2(-40, 150));
  // The content gives no pivot, so this is the default, the centre.
  EXPECT_EQ(rect.pivot, glm::vec2(0.5f, 0.5f));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RangeCase {
  std::string name;
  json component;
  std::string error;
};
// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class UiContentRanges : public UiContentTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(UiContentRanges, AValueOutsideItsRangeIsAContentError) {
  // Compares the whole message, so a change of wording, field path or number format in the reader
  // breaks these cases.
  EXPECT_EQ(ErrorOf(GetParam().component), GetParam().error);
}

// A bad array element is named by its index, as in anchorMax[1]. The depth 4294967296 is 2^32,
// which would turn into 0 in a 32-bit int and pass as valid, so the range must be checked before
// the value is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiContentRanges,
    ::testing::Values(
        RangeCase{"PanelAlphaAboveOne",
                  {{"type", "LumoPanel"}, {"alpha", 2}},
                  "ui/screen.json, object \"Screen\", field \"LumoPanel.alpha\": expected a value "
                  "from 0 to 1, got 2"},
        RangeCase{"MatchBelowZero",
                  {{"type", "CanvasScaler"}, {"matchWidthOrHeight", -0.5}},
                  "ui/screen.json, object \"Screen\", field \"CanvasScaler.matchWidthOrHeight\": "
                  "expected a value from 0 to 1, got -0.5"},
        RangeCase{"AnchorElementOutOfRange",
                  {{"type", "UiRect"}, {"anchorMax", {1, 1.5}}},
                  "ui/screen.json, object \"Screen\", field \"UiRect.anchorMax[1]\": expected a "
                  "value from 0 to 1, got 1.5"},
        RangeCase{"DepthTooLargeForItsTypeDoesNotWrap",
                  {{"type", "LumoWidget"}, {"depth", 4294967296}},
                  "ui/screen.json, object \"Screen\", field \"LumoWidget.depth\": expected a value "
                  "from -1e+06 to 1e+06, got 4294967296"},
        RangeCase{"NegativeWidgetSize",
                  {{"type", "LumoLabel"}, {"size", {-1, 10}}},
                  "ui/screen.json, object \"Screen\", field \"LumoLabel.size[0]\": expected a "
                  "value from 0 to 1e+06, got -1"},
        RangeCase{"ZeroVirtualHeight",
                  {{"type", "LumoRoot"}, {"virtualHeight", 0}},
                  "ui/screen.json, object \"Screen\", field \"LumoRoot.virtualHeight\": expected "
                  "a value from 1 to 100000, got 0"},
        RangeCase{"UnknownEnumName",
                  {{"type", "LumoGrid"}, {"arrangement", "Diagonal"}},
                  "ui/screen.json, object \"Screen\", field \"LumoGrid.arrangement\": unknown "
                  "value \"Diagonal\" (one of: Horizontal, Vertical)"},
        RangeCase{"ARangedFieldOfTheWrongKindNamesWhatItExpected",
                  {{"type", "LumoPanel"}, {"depth", "front"}},
                  "ui/screen.json, object \"Screen\", field \"LumoPanel.depth\": expected an "
                  "integer, got string"}),
    [](const auto& info) { return info.param.name; });

// The screen of docs/ui.md, from content: a press on Play clicks it, one elsewhere reaches
// the touch target, and the opaque mask on top takes nothing (it has no handlers).
TEST_F(UiContentTest, AScreenFromContentRoutesPresses) {
  // Three panels overlap on the screen: the mask at depth 100, the menu at 10 and the input layer
  // at 0. The mask and the touch target are anchored to the screen, so Play lies under the one and
  // above the other.
  const json screen = json::parse(R"({
    "name": "UIRoot", "components": [{"type": "LumoRoot", "virtualHeight": 1920}],
    "children": [
      {"name": "FullscreenMaskRoot", "components": [{"type": "LumoPanel", "depth": 100}],
       "children": [{"name": "Mask", "components": [
         {"type": "LumoTextureSprite", "texture": "ui/white.png", "color": [0, 0, 0, 1],
          "anchorToScreen": true}]}]},
      {"name": "Input", "components": [{"type": "LumoPanel", "depth": 0}],
       "children": [{"name": "TouchTarget", "components": [
         {"type": "LumoWidget", "anchorToScreen": true}, {"type": "LumoEvents"}]}]},
      {"name": "Menu", "components": [{"type": "LumoPanel", "depth": 10}],
       "children": [
         {"name": "Play", "transform": {"position": [0, -500, 0]},
          "components": [{"type": "LumoAtlasSprite", "atlas": "ui/atlas.json",
                          "spriteName": "play", "size": [400, 160]},
                         {"type": "LumoButton"}]}]}]})");
  Engine engine;
  // The screen is 1920 pixels high, like the root's virtualHeight, so one UI unit is one pixel in
  // the taps below.
  auto& pointer = testsupport::QueuedPointer::Install(engine, {1080, 1920});
  GameObject& root = engine.Adopt(ReadPrefab(screen, "ui/menu.json"));
  int clicks = 0;
  int touches = 0;
  // Paths start below the root, so "UIRoot" is not part of them.
  root.transform()
      .FindPath("Menu/Play")
      ->gameObject()
      .GetComponent<LumoButton>()
      ->AddClickListener([&] { ++clicks; });
  root.transform().FindPath("Input/TouchTarget")->gameObject().GetComponent<LumoEvents>()->onPress =
      {[&] { ++touches; }};

  // The screen's centre is (540, 960) and y grows upwards, so Play at y = -500 is centred on 960 -
  // 500 = 460. The touch target lies there too, but the menu's greater depth wins and touches
  // stays 0.
  pointer.Tap({540, 460});  // Play's centre: 500 units (pixels here) below the screen's
  engine.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(touches, 0);
  // Far above Play, whose height is only 160, so the press passes the mask and the menu and
  // reaches the touch target.
  pointer.Tap({540, 1500});
  engine.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(touches, 1);
}

}  // namespace
