/*
 * Checks how Lumo widgets turn units into screen pixels, and how alpha passes down through panels.
 * A LumoRoot gives the pixels per unit for a screen size, and PixelRect combines that scale with
 * the transforms below the root or with screen anchors. Most tests build a small object tree in an
 * Engine and query it directly with a made-up screen size, so no window is needed and no frame is
 * run. The landscape tests add the root's second virtual size and the component that swaps a
 * widget's place when the screen turns.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoLandscapePlace.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoWidget.h"

using namespace platform;

namespace {

// Creates an object owned by the engine and hangs it below the parent. Callers set local positions
// afterwards, so those count from the parent.
GameObject& Child(Engine& engine, GameObject& parent, const std::string& name) {
  GameObject& go = engine.CreateObject(name);
  go.transform().SetParent(&parent.transform(), false);
  return go;
}

void ExpectRect(const std::optional<ScreenRect>& rect, const ScreenRect& expected) {
  // A fatal assertion leaves only this helper, so the caller still checks its remaining rects. It
  // also keeps the dereferences below from touching an empty optional.
  ASSERT_TRUE(rect.has_value());
  EXPECT_NEAR(rect->min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(rect->min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(rect->max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(rect->max.y, expected.max.y, 1e-3f);
}

// One screen size in pixels and the rect expected there for each widget of the fixture. Rects
// count from the bottom left corner with y growing upwards.
struct ShapeCase {
  std::string name;
  glm::ivec2 screen;
  ScreenRect button, mask, bar, scaled;
};
// Found by GoogleTest through argument lookup, so failures show the case name and not raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

// A root 1920 units high, placed away from the world origin (widgets are placed relative to
// it): a 200 x 100 button off centre, a mask anchored to the whole screen, a bar anchored
// to the bottom edge and 200 units high, and a widget inside a group scaled by 2.
class LumoScreenRects : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void SetUp() override {
    GameObject& root = engine.CreateObject("UIRoot");
    root.AddComponent<LumoRoot>().virtualHeight = 1920;
    // Far from the origin on purpose: a rect computed from world positions would miss every
    // expected value.
    root.transform().SetLocalPosition({5000, -300, 10});

    GameObject& b = Child(engine, root, "Button");
    button = &b.AddComponent<LumoLabel>();
    button->size = {200, 100};
    // The position is that of the button's centre. In portrait it is (540 + 100, 960 + 50) = (640,
    // 1010), and half of 200 x 100 each way gives (540, 960) to (740, 1060).
    b.transform().SetLocalPosition({100, 50, 0});

    mask = &Child(engine, root, "Mask").AddComponent<LumoWidget>();
    mask->anchorToScreen = true;
    mask->size = {1, 1};  // ignored while anchored

    bar = &Child(engine, root, "Bar").AddComponent<LumoWidget>();
    bar->anchorToScreen = true;
    // Both vertical anchors sit on the bottom edge, so the height comes from the offset alone: 200
    // units, which is 200 x 0.5625 = 112.5 pixels in landscape.
    bar->anchorMax = {1, 0};
    bar->offsetMax = {0, 200};

    GameObject& group = Child(engine, root, "Group");
    group.transform().SetLocalPosition({-200, 0, 0});
    group.transform().SetLocalScale({2, 2, 1});
    GameObject& s = Child(engine, group, "Scaled");
    scaled = &s.AddComponent<LumoWidget>();
    // The position now marks the lower left corner. Through the group it lies at -200 + 2 x 50 =
    // -100 units, pixel 440 in portrait, and the default 100 x 100 size doubles to 200 x 200.
    scaled->pivot = {0, 0};
    s.transform().SetLocalPosition({50, 0, 0});
  }

  Engine engine;
  LumoWidget* button = nullptr;
  LumoWidget* mask = nullptr;
  LumoWidget* bar = nullptr;
  LumoWidget* scaled = nullptr;
};

TEST_P(LumoScreenRects, WidgetsLandWhereTheirTransformsAndAnchorsPutThem) {
  const ShapeCase& c = GetParam();
  ExpectRect(button->PixelRect(c.screen), c.button);
  ExpectRect(mask->PixelRect(c.screen), c.mask);
  ExpectRect(bar->PixelRect(c.screen), c.bar);
  ExpectRect(scaled->PixelRect(c.screen), c.scaled);
}

// Portrait: one unit per pixel. Landscape: 1080 pixels for 1920 units, 0.5625 per unit.
INSTANTIATE_TEST_SUITE_P(Shapes, LumoScreenRects,
                         ::testing::Values(ShapeCase{"Portrait1080x1920",
                                                     {1080, 1920},
                                                     {{540, 960}, {740, 1060}},
                                                     {{0, 0}, {1080, 1920}},
                                                     {{0, 0}, {1080, 200}},
                                                     {{440, 960}, {640, 1160}}},
                                           ShapeCase{"Landscape1920x1080",
                                                     {1920, 1080},
                                                     {{960, 540}, {1072.5f, 596.25f}},
                                                     {{0, 0}, {1920, 1080}},
                                                     {{0, 0}, {1920, 112.5f}},
                                                     {{903.75f, 540}, {1016.25f, 652.5f}}}),
                         [](const auto& info) { return info.param.name; });

TEST(LumoLayout, AWidgetUnderNoRootHasNoScreenRect) {
  Engine engine;
  LumoWidget& loose = engine.CreateObject("Loose").AddComponent<LumoWidget>();
  EXPECT_FALSE(loose.PixelRect({1080, 1920}).has_value());
}

TEST(LumoRoot, UnitsAndPixelsConvertBothWaysAroundTheScreenCentre) {
  LumoRoot root;
  root.virtualHeight = 1920;
  const glm::ivec2 screen{1920, 1080};
  EXPECT_EQ(root.UnitsToPixels({0, 0}, screen), glm::vec2(960, 540));
  // The top right corner is 960 and 540 pixels from the centre; divided by 0.5625 that is 1706.67
  // and 960 units.
  EXPECT_EQ(root.PixelsToUnits({1920, 1080}, screen), glm::vec2(1706.6666f, 960));
  EXPECT_EQ(root.ScreenSizeInUnits(screen), glm::vec2(3413.3333f, 1920));
  root.virtualHeight = 0;  // a blank setting must not yield infinities
  EXPECT_EQ(root.PixelsPerUnit(screen), 1.0f);
}

// A landscape window is at least the landscape box each way; portrait and square windows,
// and a root without the box, keep the virtual height.
TEST(LumoRoot, LandscapeUnitsFitTheLandscapeBoxWhole) {
  LumoRoot root;
  root.virtualHeight = 1920;
  // The smaller of width / 1920 and height / 1080 decides in landscape. For 1024 x 768 these are
  // 0.533 and 0.711, so the width wins; for 2560 x 1080 they are 1.333 and 1, so the height does.
  root.landscapeVirtualSize = {1920, 1080};
  const struct {
    glm::ivec2 screen;
    float pixelsPerUnit;
  } cases[] = {{{540, 960}, 0.5f},      {{1000, 1000}, 1000 / 1920.0f}, {{960, 540}, 0.5f},
               {{1280, 720}, 2 / 3.0f}, {{1024, 768}, 1024 / 1920.0f},  {{2560, 1080}, 1.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(root.PixelsPerUnit(c.screen), c.pixelsPerUnit)
        << c.screen.x << "x" << c.screen.y;
    // The comparison is strict: the square 1000 x 1000 window counts as portrait.
    EXPECT_EQ(root.InLandscape(c.screen), c.screen.x > c.screen.y);
  }
  // A zero box switches the landscape rule off, so a wide window is again scaled by its height and
  // not reported as landscape.
  root.landscapeVirtualSize = {0, 0};
  EXPECT_FLOAT_EQ(root.PixelsPerUnit({960, 540}), 540 / 1920.0f);
  EXPECT_FALSE(root.InLandscape({960, 540}));
}

// The landscape place is taken when the shape turns and the portrait one given back after.
TEST(LumoLandscapePlace, TakesItsPlaceInLandscapeAndGivesThePortraitOneBack) {
  Engine engine;
  GameObject& ui = engine.CreateObject("UI");
  // Without this box InLandscape is false for every screen, as the test above shows.
  ui.AddComponent<LumoRoot>().landscapeVirtualSize = {1920, 1080};
  GameObject& label = Child(engine, ui, "Label");
  label.transform().SetLocalPosition({0, -700, 0});
  auto& widget = label.AddComponent<LumoLabel>();
  widget.size = {900, 100};
  auto& place = label.AddComponent<LumoLandscapePlace>();
  place.position = {-440, 30, 0};
  place.size = {800, 100};
  GameObject& other = Child(engine, ui, "Other");
  other.transform().SetLocalPosition({5, 6, 0});
  auto& keepsSize = other.AddComponent<LumoWidget>();
  // Only the position is set; the size stays at its default of 0 0.
  other.AddComponent<LumoLandscapePlace>().position = {1, 2, 0};

  // The second round starts from the restored state, so it fails if the first one left anything
  // behind or if the swap works only once.
  for (int round = 0; round < 2; ++round) {
    place.Follow({960, 540});
    other.GetComponent<LumoLandscapePlace>()->Follow({960, 540});
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(-440, 30, 0));
    EXPECT_EQ(widget.size, glm::vec2(800, 100));
    EXPECT_EQ(keepsSize.size, glm::vec2(100, 100)) << "a size of 0 0 keeps the widget's";
    // If this call saved the current place again, the landscape values would overwrite the
    // remembered portrait ones and the checks after turning back would fail.
    place.Follow({960, 540});  // the same shape again changes nothing
    place.Follow({540, 960});
    other.GetComponent<LumoLandscapePlace>()->Follow({540, 960});
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(0, -700, 0));
    EXPECT_EQ(widget.size, glm::vec2(900, 100));
    EXPECT_EQ(other.transform().localPosition(), glm::vec3(5, 6, 0));
  }
}

TEST(LumoAlpha, PanelAlphaMultipliesDownThroughNestedPanels) {
  Engine engine;
  GameObject& outer = engine.CreateObject("Outer");
  auto& outerPanel = outer.AddComponent<LumoPanel>();
  outerPanel.alpha = 0.5f;
  GameObject& inner = Child(engine, outer, "Inner");
  inner.AddComponent<LumoPanel>().alpha = 0.5f;
  GameObject& folder = Child(engine, inner, "Folder");  // no panel: passes through
  auto& deep = Child(engine, folder, "Deep").AddComponent<LumoWidget>();
  deep.SetAlpha(0.8f);
  auto& shallow = Child(engine, outer, "Shallow").AddComponent<LumoWidget>();

  // Own alpha times both panels: 0.8 x 0.5 x 0.5. The folder between them adds no factor.
  EXPECT_FLOAT_EQ(deep.FinalAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(shallow.FinalAlpha(), 0.5f);
  // The nearest panel above the widget, found past the folder that has none.
  EXPECT_EQ(deep.panel(), inner.GetComponent<LumoPanel>());

  // An overshooting fade must not make the panels below brighter than opaque.
  outerPanel.alpha = 1.3f;
  // The outer factor counts as 1, giving 1 x 0.5 x 0.8 = 0.4, where an unclamped 1.3 would give
  // 0.52. The field was changed directly, so this also shows that the result follows the panel's
  // present alpha and not an earlier one.
  EXPECT_FLOAT_EQ(deep.FinalAlpha(), 0.4f);
}

}  // namespace
