/*
 * Checks where UI elements land on screens of given sizes, how large a canvas unit is there, and
 * how opacity combines down a hierarchy. Each test builds a small object tree and queries it
 * directly; no frame is run, so the results must follow from the current component fields alone.
 * The scale factor turns screen pixels into canvas units, anchors and offsets place an element in
 * its parent, and its transform then shifts and shrinks it along with its children. Screen
 * rectangles are in pixels with y growing upwards from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/AlphaGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

using namespace platform;

namespace {

// Passing false keeps the new object's local transform as it is, so the child starts without any
// offset from its parent.
GameObject& Child(Engine& engine, GameObject& parent, const std::string& name) {
  GameObject& go = engine.CreateObject(name);
  go.transform().SetParent(&parent.transform(), false);
  return go;
}

void ExpectRect(const std::optional<ScreenRect>& rect, glm::vec2 min, glm::vec2 max) {
  // ASSERT leaves this helper at once when there is no rectangle, which keeps the lines below from
  // reading an empty optional.
  ASSERT_TRUE(rect.has_value());
  EXPECT_NEAR(rect->min.x, min.x, 1e-3f);
  EXPECT_NEAR(rect->min.y, min.y, 1e-3f);
  EXPECT_NEAR(rect->max.x, max.x, 1e-3f);
  EXPECT_NEAR(rect->max.y, max.y, 1e-3f);
}

// ---------------------------------------------------------------- screen rectangles

struct ShapeCase {
  std::string name;
  glm::ivec2 screen;
  // Expected results in pixels. The cases fill them by position, so their order here has to match
  // the order in the value lists.
  ScreenRect full, button, bar, popup, close;
};
// The test framework finds this overload by the argument's type and prints the case name in
// failure messages instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

// One screen laid out for 1080 x 1920 and matched to the height: a stretched background, a
// centred button, a bottom bar inset from the edges, and a popup shrunk to half by its
// transform (as a scale tween leaves it) with a close box in its top-right corner.
class UiScreenRects : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void SetUp() override {
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // A match of 1 takes the scale from the height alone: 1920 / 1920 = 1 in portrait and 1080 /
    // 1920 = 0.5625 in landscape.
    scaler.matchWidthOrHeight = 1;

    full = &Child(engine, root, "Background");
    full->AddComponent<UiRect>().Stretch();

    button = &Child(engine, root, "Button");
    auto& b = button->AddComponent<UiRect>();
    // The default anchors and pivot are centred. In portrait the centre lies at (540, 960 - 300),
    // so 400 x 200 units cover x 340 to 740 and y 560 to 760.
    b.sizeDelta = {400, 200};
    b.anchoredPosition = {0, -300};

    bar = &Child(engine, root, "Bar");
    auto& r = bar->AddComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    // Where the anchors span the parent, the size is added to that span: 1080 - 40 = 1040 units,
    // centred, leaves 20 on either side. Vertically the anchors coincide, so 150 is the height
    // itself.
    r.sizeDelta = {-40, 150};
    r.anchoredPosition = {0, 20};

    popup = &Child(engine, root, "Popup");
    popup->AddComponent<UiRect>().sizeDelta = {600, 600};
    // The transform's position is added to the anchored place: the centre moves to (640, 960).
    // Half of 600 is 300 units, so the popup covers x 490 to 790 and y 810 to 1110 in portrait.
    popup->transform().SetLocalPosition({100, 0, 0});
    popup->transform().SetLocalScale({0.5f, 0.5f, 1});

    close = &Child(engine, *popup, "Close");
    auto& c = close->AddComponent<UiRect>();
    // With anchors and pivot all at the top right, the box's own corner meets the popup's corner.
    // It inherits the popup's scale, so its 100 units become 50 pixels in portrait.
    c.anchorMin = c.anchorMax = c.pivot = {1, 1};
    c.sizeDelta = {100, 100};
  }

  Engine engine;
  // These point at objects created in the engine above and stay null until SetUp has run.
  GameObject* full = nullptr;
  GameObject* button = nullptr;
  GameObject* bar = nullptr;
  GameObject* popup = nullptr;
  GameObject* close = nullptr;
};

TEST_P(UiScreenRects, ElementsLandWhereTheirAnchorsAndTransformsPutThem) {
  // The screen size is handed to each query as an argument, so one tree can be measured for a size
  // without any window.
  const ShapeCase& c = GetParam();
  ExpectRect(UiScreenRect(*full, c.screen), c.full.min, c.full.max);
  ExpectRect(UiScreenRect(*button, c.screen), c.button.min, c.button.max);
  ExpectRect(UiScreenRect(*bar, c.screen), c.bar.min, c.bar.max);
  ExpectRect(UiScreenRect(*popup, c.screen), c.popup.min, c.popup.max);
  ExpectRect(UiScreenRect(*close, c.screen), c.close.min, c.close.max);
}

// Landscape: the canvas is 1920 units high, so one unit is 0.5625 pixels and the canvas
// 3413.33 units wide.
INSTANTIATE_TEST_SUITE_P(Shapes, UiScreenRects,
                         ::testing::Values(ShapeCase{"Portrait1080x1920",
                                                     {1080, 1920},
                                                     {{0, 0}, {1080, 1920}},
                                                     {{340, 560}, {740, 760}},
                                                     {{20, 20}, {1060, 170}},
                                                     {{490, 810}, {790, 1110}},
                                                     {{740, 1060}, {790, 1110}}},
                                           ShapeCase{"Landscape1920x1080",
                                                     {1920, 1080},
                                                     {{0, 0}, {1920, 1080}},
                                                     {{847.5f, 315}, {1072.5f, 427.5f}},
                                                     {{11.25f, 11.25f}, {1908.75f, 95.625f}},
                                                     {{931.875f, 455.625f}, {1100.625f, 624.375f}},
                                                     {{1072.5f, 596.25f}, {1100.625f, 624.375f}}}),
                         [](const auto& info) { return info.param.name; });

TEST(UiLayout, AnObjectOutsideEveryCanvasHasNoScreenRect) {
  Engine engine;
  GameObject& loose = engine.CreateObject("Loose");
  loose.AddComponent<UiRect>();
  // Without a canvas above there is nothing to measure against, so the answer is empty and not a
  // zero rectangle.
  EXPECT_FALSE(UiScreenRect(loose, {1080, 1920}).has_value());
}

TEST(UiLayout, AnObjectWithoutRectSharesItsParentsPlace) {
  Engine engine;
  GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& group = Child(engine, root, "Group");  // no UiRect: a plain folder
  GameObject& leaf = Child(engine, group, "Leaf");
  auto& r = leaf.AddComponent<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.sizeDelta = {10, 20};
  // The folder passes the canvas area on unchanged. If it counted as an empty rectangle instead,
  // the leaf's anchors would have no area to refer to.
  ExpectRect(UiScreenRect(group, {800, 600}), {0, 0}, {800, 600});
  // With no scaler on the canvas one unit is one pixel, so the leaf's 10 x 20 units appear at that
  // size in the bottom-left corner.
  ExpectRect(UiScreenRect(leaf, {800, 600}), {0, 0}, {10, 20});
}

TEST(UiRect, OffsetsMoveOneEdgeAndKeepTheOther) {
  UiRect r;
  r.Stretch();
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, -40});
  EXPECT_EQ(r.offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(r.offsetMax(), glm::vec2(-30, -40));
  // For a stretched rectangle the size is the difference of the offsets: -30 - 10 = -40 and -40 -
  // 20 = -60.
  EXPECT_EQ(r.sizeDelta, glm::vec2(-40, -60));
}

// ---------------------------------------------------------------- canvas scaler

struct ScalerCase {
  std::string name;
  CanvasScaleMode mode;
  glm::ivec2 screen;
  float match;
  // The number of screen pixels that one canvas unit should cover.
  float expected;
};
void PrintTo(const ScalerCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state; it exists to hand each case to the test below.
class CanvasScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerFactor, BlendsWidthAndHeightRatiosInLogSpace) {
  const ScalerCase& c = GetParam();
  CanvasScaler scaler;
  scaler.uiScaleMode = c.mode;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = c.match;
  // Set in each case, though only the constant mode should use it. If it leaked into the
  // screen-size mode, the results there would be doubled.
  scaler.scaleFactor = 2;
  // At match 0.5 the result is the geometric mean of both ratios. A 1080 x 2340 screen has ratios
  // 1 and 1.21875, and the square root of their product is about 1.10397. A zero-sized screen has
  // no usable logarithm and has to give 1.
  EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f);
}

// On landscape 1920 x 1080 the width ratio is 16/9 and the height ratio 9/16: halfway in
// log space is exactly 1, where a linear blend would give 1.17.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerFactor,
    ::testing::Values(
        ScalerCase{"LandscapeMatchWidth",
                   CanvasScaleMode::ScaleWithScreenSize,
                   {1920, 1080},
                   0,
                   1920.0f / 1080.0f},
        ScalerCase{
            "LandscapeHalfway", CanvasScaleMode::ScaleWithScreenSize, {1920, 1080}, 0.5f, 1.0f},
        ScalerCase{"LandscapeMatchHeight",
                   CanvasScaleMode::ScaleWithScreenSize,
                   {1920, 1080},
                   1,
                   1080.0f / 1920.0f},
        ScalerCase{
            "TallPhoneMatchWidth", CanvasScaleMode::ScaleWithScreenSize, {1080, 2340}, 0, 1.0f},
        ScalerCase{"TallPhoneHalfway",
                   CanvasScaleMode::ScaleWithScreenSize,
                   {1080, 2340},
                   0.5f,
                   1.103970f},
        ScalerCase{"TallPhoneMatchHeight",
                   CanvasScaleMode::ScaleWithScreenSize,
                   {1080, 2340},
                   1,
                   2340.0f / 1920.0f},
        ScalerCase{"ConstantPixelSizeIgnoresTheScreen",
                   CanvasScaleMode::ConstantPixelSize,
                   {1920, 1080},
                   0.5f,
                   2.0f},
        ScalerCase{"ZeroSizedScreenKeepsScaleOne",
                   CanvasScaleMode::ScaleWithScreenSize,
                   {0, 0},
                   0.5f,
                   1.0f}),
    [](const auto& info) { return info.param.name; });

TEST(Canvas, UsesItsScalerOnlyWhileItIsEnabled) {
  Engine engine;
  GameObject& root = engine.CreateObject("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.matchWidthOrHeight = 1;
  // Matching the height gives 960 / 1920 = 0.5, which relies on the scaler's default reference
  // height.
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({1080, 960}), 0.5f);
  // The canvas must look at the enabled state on each query; a factor kept from the call above
  // would still be 0.5.
  scaler.SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({1080, 960}), 1.0f);
}

// ---------------------------------------------------------------- alpha

TEST(AlphaGroup, EffectiveAlphaIsTheProductOfTheEnabledGroupsAbove) {
  Engine engine;
  GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<AlphaGroup>().alpha = 0.5f;
  GameObject& middle = Child(engine, root, "Middle");
  // The reference is kept so that this group can be switched off later, between two queries on the
  // same tree.
  auto& off = middle.AddComponent<AlphaGroup>();
  off.alpha = 0.1f;
  GameObject& leaf = Child(engine, middle, "Leaf");
  leaf.AddComponent<AlphaGroup>().alpha = 0.5f;

  // The object's own group counts too: 0.5 * 0.1 * 0.5 = 0.025.
  EXPECT_FLOAT_EQ(UiEffectiveAlpha(leaf), 0.025f);
  off.SetEnabled(false);
  // A disabled group acts as a factor of 1 and does not cut the chain, so the root's alpha still
  // reaches the leaf: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(UiEffectiveAlpha(leaf), 0.25f);
  // Groups further down have no effect on an object above them.
  EXPECT_FLOAT_EQ(UiEffectiveAlpha(root), 0.5f);
}

}  // namespace
