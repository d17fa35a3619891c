/*
 * Lays out small UI and world-label scenes, paints them into a quad batch without a GPU, and
 * checks the order, place, colour, texture and draw-call count of the quads. The fixture writes
 * two atlas files to a temporary folder, and the tests build their objects through the scene
 * builder. Paint then runs the painter over the engine's objects, and the Quad helpers read the
 * batch back. The batch holds just the latest paint, so a scene is built or changed first, then
 * painted, then measured. World labels use a derived fixture that adds a camera.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiSceneBuilder.h"
#include "platform/content/Asset.h"
#include "platform/core/Log.h"
#include "platform/input/PressRouter.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvents.h"
#include "platform/uidraw/UiDrawRegistration.h"
#include "platform/uidraw/UiFonts.h"
#include "platform/uidraw/UiPainter.h"
#include "platform/uidraw/WorldLabel.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using uidrawtest::UiSceneBuilder;

// Texture handles the tests compare quads against. They differ from each other and from 0, which
// marks an image that failed or a quad found in no batch.
constexpr uint32_t kGlyphs = 1;
constexpr uint32_t kWhite = 2;
constexpr uint32_t kAtlasImage = 3;

// Images by path without a GPU; unknown paths fail as a missing file does.
class FakeTextures : public UiTextureSource {
 public:
  FakeTextures() {
    // Each entry is handle, size in pixels, then error text. The atlas's 256 x 128 is what sprite
    // rectangles are divided by to give texture coordinates.
    images_["ui/white.png"] = {kWhite, {4, 4}, ""};
    images_["ui/atlas.png"] = {kAtlasImage, {256, 128}, ""};
  }
  uint32_t glyphTexture() const override { return kGlyphs; }
  // The reference returned points into the map. A std::map does not move its elements, so it stays
  // valid when later calls add other paths.
  const UiTexture& Image(const std::string& path) override {
    ++reads[path];
    auto it = images_.find(path);
    // A failure is stored like an image, with handle 0 and its message, so asking again finds the
    // same entry. The count above still goes up.
    if (it == images_.end())
      it =
          images_
              .emplace(path,
                       UiTexture{0, {0, 0}, "cannot show its image: image file not found: " + path})
              .first;
    return it->second;
  }
  std::map<std::string, int> reads;

 private:
  std::map<std::string, UiTexture> images_;
};

EngineOptions OptionsFor(const TempDir& content) {
  EngineOptions options;
  options.contentDir = content.path.string();
  return options;
}

class UiPainterTest : public ::testing::Test {
 protected:
  // The asset cache is cleared without naming an engine, while each test writes the same relative
  // paths to a folder of its own. An atlas left from an earlier test could otherwise stand in for
  // this test's file.
  void SetUp() override {
    RegisterUiDrawComponents();
    ClearAssetCache();
    // An ofstream creates a file but not its folder, so this comes first. The streams below are
    // temporaries, flushed and closed at the end of their statements.
    std::filesystem::create_directories(content.path / "ui");
    std::ofstream(content.path / "ui/atlas.json")
        << R"({"texture": "ui/atlas.png", "sprites": {"play": [64, 32, 128, 64]}})";
    // The sprite's width, at index 2 of its rectangle, is 0. The test of broken content looks for
    // that very place, sprites.a[2], in the error.
    std::ofstream(content.path / "ui/broken.json")
        << R"({"texture": "ui/atlas.png", "sprites": {"a": [0, 0, 0, 5]}})";
  }
  void TearDown() override { ClearAssetCache(); }

  void Paint() { painter.Paint(engine, screen, batch); }

  // The rectangle and colour of each painted quad, in painting order.
  ScreenRect QuadRect(size_t quad) const {
    // Four vertices make a quad, counted from the bottom left through bottom right and top right
    // to top left. Corners 0 and 2 are therefore the minimum and the maximum.
    const auto& v = batch.vertices();
    return {v[quad * 4].position, v[quad * 4 + 2].position};
  }
  glm::u8vec4 QuadColor(size_t quad) const { return batch.vertices()[quad * 4].color; }
  // Each batch covers a run of quads: with firstQuad 3 and quadCount 2 it owns quads 3 and 4.
  uint32_t QuadTexture(size_t quad) const {
    for (const UiBatch& b : batch.batches())
      if (quad >= b.firstQuad && quad < b.firstQuad + b.quadCount) return b.texture;
    return 0;
  }
  std::vector<glm::u8vec4> Colors() const {
    std::vector<glm::u8vec4> out;
    for (size_t q = 0; q < batch.quadCount(); ++q) out.push_back(QuadColor(q));
    return out;
  }

  // Members are built from top to bottom and destroyed in reverse. The engine needs the folder's
  // path, the builder needs the engine, and the painter is given the atlas and the textures, so
  // the order of these declarations matters.
  TempDir content;
  Engine engine{OptionsFor(content)};
  UiSceneBuilder ui{engine};
  GlyphAtlas glyphs{UiFont(FontWeight::Regular), UiFont(FontWeight::Bold)};
  FakeTextures textures;
  UiPainter painter{glyphs, textures};
  QuadBatch batch;
  // Half the widget root's height of 1920 units, so one widget unit is half a pixel here, while a
  // canvas unit is one pixel. The centre is (270, 480).
  glm::ivec2 screen{540, 960};
};

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};
// The bytes expected for the colours in use. A component of 0.5 becomes 127.5 and is rounded to
// 128.
const glm::u8vec4 kRedB{255, 0, 0, 255}, kGreenB{0, 255, 0, 255}, kBlueB{0, 0, 255, 255},
    kYellowB{255, 255, 0, 255}, kGreyB{128, 128, 128, 255};

// Panels by depth, widgets by depth within, hierarchy order on ties; the engine UI over all
// of it whatever its sort order. The topmost painted at a point is what a press there hits.
TEST_F(UiPainterTest, PaintsInTheOrderPressesAreHitTested) {
  // High is created first but has the greater depth, so its Red comes after everything in Low.
  // Within Low, depth 5 puts Green after Blue and Yellow, which tie at 0 and keep their order of
  // creation.
  GameObject& high = ui.Panel("High", 10);
  GameObject& low = ui.Panel("Low", 0);
  auto& red = ui.Sprite(high, "Red", {0, 0}, {400, 400}, kRed);
  auto& green = ui.Sprite(low, "Green", {50, 0}, {400, 400}, kGreen, 5);
  auto& blue = ui.Sprite(low, "Blue", {100, 0}, {400, 400}, kBlue);
  auto& yellow = ui.Sprite(low, "Yellow", {150, 0}, {400, 400}, kYellow);
  GameObject& canvas = ui.Canvas("Overlay", -5);
  ui.Image(canvas, "Grey", {0, 0}, {20, 20}, {0.5f, 0.5f, 0.5f, 1});

  Paint();
  EXPECT_EQ(Colors(), (std::vector<glm::u8vec4>{kBlueB, kYellowB, kGreenB, kRedB, kGreyB}));
  // Exactly where the layout puts them.
  EXPECT_EQ(QuadRect(0).min, blue.PixelRect(screen)->min);
  EXPECT_EQ(QuadRect(0).max, blue.PixelRect(screen)->max);
  EXPECT_EQ(QuadRect(3).min, red.PixelRect(screen)->min);
  // A 20-pixel square around (270, 480) reaches from 260 to 280 across and from 470 to 490 up.
  EXPECT_EQ(QuadRect(4).min, glm::vec2(260, 470));
  EXPECT_EQ(QuadRect(4).max, glm::vec2(280, 490));

  // Make them all interactive: the hit at each point is the last quad painted over it.
  for (LumoWidget* w : std::initializer_list<LumoWidget*>{&red, &green, &blue, &yellow})
    w->gameObject().AddComponent<LumoEvents>();
  canvas.transform().GetChild(0)->gameObject().AddComponent<PointerEvents>();
  PressRouter& router = PressRouter::Of(engine);
  // Widths of 400 units are 200 pixels, so Red spans x 170 to 370, Green 195 to 395, Blue 220 to
  // 420 and Yellow 245 to 445. The hits are therefore Grey at 270, Red at 200 and 340, and Green
  // at 375 and 385, just past Red's edge.
  for (const glm::vec2 point : {glm::vec2(270, 480), glm::vec2(200, 480), glm::vec2(340, 480),
                                glm::vec2(375, 480), glm::vec2(385, 480)}) {
    const GameObject* hit = router.HitTest(point, screen);
    ASSERT_NE(hit, nullptr);
    std::string painted;
    // There is no break: a later quad overwrites an earlier one, which leaves the topmost. Its
    // index then picks the name from a list in painting order.
    for (size_t q = 0; q < batch.quadCount(); ++q)
      if (QuadRect(q).Contains(point)) painted = std::to_string(q);
    const std::vector<std::string> names{"Blue", "Yellow", "Green", "Red", "Grey"};
    EXPECT_EQ(hit->name(), names[std::stoul(painted)]) << point.x;
  }
  (void)green;
  (void)yellow;
}

TEST_F(UiPainterTest, AlphasMultiplyDownAndHiddenThingsAreNotPainted) {
  GameObject& outer = ui.Panel("Outer", 0, 0.5f);
  GameObject& inner = ui.Panel("Inner", 0, 0.5f, &outer);
  ui.Sprite(inner, "Faded", {0, 0}, {100, 100}, {1, 1, 1, 0.8f});
  GameObject& off = ui.Panel("Off", 0);
  ui.Sprite(off, "InDisabledPanel", {0, 0}, {100, 100}, kRed);
  off.GetComponent<LumoPanel>()->SetEnabled(false);
  ui.Sprite(*ui.root, "Disabled", {0, 0}, {100, 100}, kRed).SetEnabled(false);
  ui.Sprite(*ui.root, "Inactive", {0, 0}, {100, 100}, kRed).gameObject().SetActive(false);
  ui.Sprite(*ui.root, "Clear", {0, 0}, {100, 100}, {1, 0, 0, 0});
  // A bare LumoWidget has a size and a colour but no image or text, so it leaves no quad.
  ui.Widget<LumoWidget>(*ui.root, "TouchTarget", {0, 0}, {100, 100}, kRed);
  GameObject& canvas = ui.Canvas("Overlay", 0);
  canvas.AddComponent<AlphaGroup>().alpha = 0.5f;
  ui.Image(canvas, "Half", {0, 0}, {10, 10}, {0, 0, 1, 0.5f});
  ui.Image(canvas, "Hidden", {0, 0}, {10, 10}, kBlue).SetEnabled(false);

  Paint();
  ASSERT_EQ(batch.quadCount(), 2u);
  // 0.2 x 255 is 51, and for the canvas image below 0.25 x 255 = 63.75 rounds to 64.
  EXPECT_EQ(QuadColor(0), glm::u8vec4(255, 255, 255, 51)) << "0.5 x 0.5 x 0.8";
  EXPECT_EQ(QuadColor(1), glm::u8vec4(0, 0, 255, 64)) << "0.5 x 0.5";

  // A root that is disabled paints nothing at all.
  ui.root->GetComponent<LumoRoot>()->SetEnabled(false);
  // The canvas does not hang under the widget root, so it has to be switched off separately for
  // the count to reach 0.
  canvas.SetActive(false);
  Paint();
  EXPECT_EQ(batch.quadCount(), 0u);
}

// Buttons of a background sprite and a label above it: two draw calls for one button or for
// forty, because flat colours and text share one texture and depth groups the kinds.
TEST_F(UiPainterTest, DrawCallsDoNotGrowWithTheNumberOfWidgets) {
  GameObject& menu = ui.Panel("Menu", 0);
  GameObject& canvas = ui.Canvas("Overlay", 0);
  int made = 0;
  // The counter lives outside the lambda, so the second call adds 39 buttons to the first one.
  // Button 7 lands in column 2 of row 1, at (0, -300); steps of 200 and 100 keep the 180 x 80
  // buttons apart.
  const auto batchesWith = [&](int buttons) {
    for (; made < buttons; ++made) {
      const glm::vec2 at{(made % 5) * 200 - 400, (made / 5) * 100 - 400};
      auto& sprite = ui.Widget<LumoAtlasSprite>(menu, "Button", at, {180, 80}, kBlue);
      sprite.atlas = "ui/atlas.json";
      sprite.spriteName = "play";
      // Depth 1 puts the captions after all the sprites of depth 0. At equal depth the two kinds
      // would alternate, and each change of texture would need another batch.
      ui.Label(menu, "Caption", "Play " + std::to_string(made), 40, at, {180, 80}, kYellow, 1);
      ui.Image(canvas, "Dot", {made * 3.0f, 0}, {2, 2}, kRed);
    }
    Paint();
    return batch.batches().size();
  };
  EXPECT_EQ(batchesWith(1), 2u) << "the sprites, then the labels and the canvas's flat colours";
  const size_t quadsForOne = batch.quadCount();
  EXPECT_EQ(batchesWith(40), 2u);
  // One button makes 7 quads: the sprite, the five glyphs with ink in "Play 0" and the dot. Forty
  // make 310, as numbers from 10 on have two digits, so passing 210 shows that the widgets really
  // were painted.
  EXPECT_GT(batch.quadCount(), quadsForOne * 30);
}

TEST_F(UiPainterTest, AtlasSpritesSampleTheirPartOfTheImage) {
  auto& play = ui.Widget<LumoAtlasSprite>(*ui.root, "Play", {0, 0}, {400, 160}, kRed);
  play.atlas = "ui/atlas.json";
  play.spriteName = "play";
  Paint();
  ASSERT_EQ(batch.quadCount(), 1u);
  EXPECT_EQ(QuadTexture(0), kAtlasImage);
  // The rectangle is left, top, width and height, counted from the image's top left. The right
  // edge is (64 + 128) / 256 and the bottom (32 + 64) / 128, both 0.75.
  EXPECT_EQ(batch.vertices()[3].uv, glm::vec2(0.25f, 0.25f)) << "top left: 64, 32 of 256 x 128";
  EXPECT_EQ(batch.vertices()[1].uv, glm::vec2(0.75f, 0.75f)) << "bottom right: 192, 96";
}

// Broken content is named once (file, object, what is wrong) and the rest is drawn.
TEST_F(UiPainterTest, BrokenImagesAndSpritesAreReportedOnceAndLeftOut) {
  GameObject& menu = ui.Panel("Menu", 0);
  ui.Sprite(menu, "Missing", {0, 0}, {10, 10}, kRed, 0, "ui/nothing.png");
  auto& unknown = ui.Widget<LumoAtlasSprite>(menu, "Unknown", {0, 0}, {10, 10}, kRed);
  unknown.atlas = "ui/atlas.json";
  unknown.spriteName = "pause";
  auto& broken = ui.Widget<LumoAtlasSprite>(menu, "Broken", {0, 0}, {10, 10}, kRed);
  broken.atlas = "ui/broken.json";
  broken.spriteName = "a";
  auto& outside = ui.Widget<LumoAtlasSprite>(menu, "NoAtlasFile", {0, 0}, {10, 10}, kRed);
  outside.atlas = "ui/none.json";
  ui.Sprite(menu, "Fine", {0, 0}, {10, 10}, kGreen);

  // Capturing starts before the first paint, since that frame is the one that reports. The two
  // further frames would show up as extra lines if an object were reported again.
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    Paint();
    ASSERT_EQ(Colors(), std::vector<glm::u8vec4>{kGreenB});
  }
  const auto errors = log.Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0],
            "\"UIRoot/Menu/Missing\" cannot show its image: image file not found: ui/nothing.png");
  EXPECT_EQ(errors[1],
            "\"UIRoot/Menu/Unknown\" names sprite \"pause\", which ui/atlas.json does not have");
  EXPECT_NE(errors[2].find("\"UIRoot/Menu/Broken\" cannot show its atlas: ui/broken.json"),
            std::string::npos)
      << errors[2];
  EXPECT_NE(errors[2].find("sprites.a[2]"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find("ui/none.json"), std::string::npos) << errors[3];
  EXPECT_EQ(textures.reads["ui/nothing.png"], 3) << "the source keeps the failure, not the painter";
}

TEST_F(UiPainterTest, LabelsPutTheirGlyphsInsideTheirRectangleAtTheirScale) {
  GameObject& group = ui.Child(*ui.root, "Group");
  auto& label = ui.Label(group, "Level", "#12 $5 x2", 96, {0, 200}, {800, 160}, {1, 1, 1, 0.5f});
  Paint();
  const ScreenRect rect = *label.PixelRect(screen);
  // Nine characters, two of them spaces, leave seven quads.
  ASSERT_EQ(batch.quadCount(), 7u) << "one quad per glyph with ink";
  float tallest = 0;
  for (size_t q = 0; q < batch.quadCount(); ++q) {
    EXPECT_EQ(QuadTexture(q), kGlyphs);
    EXPECT_EQ(QuadColor(q), glm::u8vec4(255, 255, 255, 128));
    EXPECT_TRUE(rect.Contains(QuadRect(q).min) && rect.Contains(QuadRect(q).max)) << q;
    tallest = std::max(tallest, QuadRect(q).size().y);
  }
  // 96 units on a 960-pixel screen are a 48-pixel line: "#", "$" and "1" nearly fill it.
  EXPECT_GT(tallest, 30);
  EXPECT_LT(tallest, 48);

  // The scale is set on the parent, so this also checks that a label takes the scale of the
  // objects above it. The comparison below allows a few pixels, as the glyph quads need not double
  // exactly.
  group.transform().SetLocalScale({2, 2, 1});
  Paint();
  float scaledTallest = 0;
  for (size_t q = 0; q < batch.quadCount(); ++q)
    scaledTallest = std::max(scaledTallest, QuadRect(q).size().y);
  EXPECT_NEAR(scaledTallest, tallest * 2, 3);
}

// A label made of new glyphs every frame overflows a small atlas; the painter starts it
// afresh and still draws every glyph of the frame.
TEST_F(UiPainterTest, AFullGlyphAtlasIsStartedAfreshWithinTheFrame) {
  // On a screen 1920 high a unit is a whole pixel, so the glyphs of 100-unit text are large enough
  // to fill this atlas within a few strings.
  GlyphAtlas small(UiFont(FontWeight::Regular), UiFont(FontWeight::Bold), {384, 384});
  UiPainter p(small, textures);
  auto& label = ui.Label(*ui.root, "Text", "", 100, {0, 0}, {1000, 200}, kRed);
  LogCapture log;
  size_t glyphsBefore = 0;
  bool cleared = false;
  for (const char* text : {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "abcdef", "ghijkl"}) {
    label.text = text;
    p.Paint(engine, {1080, 1920}, batch);
    EXPECT_EQ(batch.quadCount(), 6u) << text;
    // Each string needs new glyphs, so a count lower than after the previous paint means the atlas
    // was emptied in between. Once set, the flag stays set.
    cleared = cleared || small.glyphCount() < glyphsBefore;
    glyphsBefore = small.glyphCount();
  }
  EXPECT_TRUE(cleared) << "the atlas was never full: the test shows nothing";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

class WorldLabelPaintTest : public UiPainterTest {
 protected:
  void SetUp() override {
    UiPainterTest::SetUp();
    GameObject& cam = engine.CreateObject("Camera");
    cam.AddComponent<Camera>();  // at the origin, looking along +z
  }
  WorldLabel& Label(const std::string& text, glm::vec3 at, glm::vec4 color = kRed) {
    GameObject& go = engine.CreateObject("Gate");
    go.transform().SetPosition(at);
    auto& label = go.AddComponent<WorldLabel>();
    label.text = text;
    label.color = color;
    return label;
  }
  ScreenRect Bounds(glm::u8vec4 color) const {
    // The rectangle starts inside out, so the first matching quad replaces both corners. With no
    // match its width stays -1e9 - 1e9 = -2e9, which is how a test recognises a label that was not
    // painted.
    ScreenRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (size_t q = 0; q < batch.quadCount(); ++q)
      if (QuadColor(q) == color)
        r = {glm::min(r.min, QuadRect(q).min), glm::max(r.max, QuadRect(q).max)};
    return r;
  }
};

TEST_F(WorldLabelPaintTest, SitsOnTheProjectionNearestOnTopAndNotBehindTheCamera) {
  Label("x2", {0, 0, 20}, kRed);
  Label("x3", {0, 0, 10}, kBlue).offset = {0, 1, 0};
  Label("x5", {0, 0, -10}, kGreen);
  Paint();
  const ScreenRect red = Bounds(kRedB);
  EXPECT_NEAR(red.center().x, 270, 3);
  EXPECT_NEAR(red.center().y, 480, 8);
  // This is 60 pixels, so the ink has to be between 30 and 60 high.
  const float lineHeight = 120 * 960 / 1920.0f;
  EXPECT_GT(red.size().y, lineHeight * 0.5f);
  EXPECT_LT(red.size().y, lineHeight);
  const glm::vec3 blueAt = Camera::Main()->WorldToScreenPoint({0, 1, 10}, glm::vec2(screen));
  EXPECT_NEAR(Bounds(kBlueB).center().y, blueAt.y, 8);
  EXPECT_GT(blueAt.y, 500) << "the offset lifts it";
  EXPECT_EQ(QuadColor(batch.quadCount() - 1), kBlueB) << "the nearer label is painted last";
  EXPECT_EQ(Bounds(kGreenB).size().x, -2e9f) << "behind the camera: not painted";
}

TEST_F(WorldLabelPaintTest, GrowsAsTheCameraComesNearerWhenGivenAReferenceDistance) {
  auto& label = Label("x2", {0, 0, 20});
  // With a reference distance, size goes with one over the distance: coming from 20 to 10 doubles
  // the height. Setting it to 0 further down turns this off, so 40 and 5 give the same height.
  label.referenceDistance = 10;
  Paint();
  const float atTwenty = Bounds(kRedB).size().y;
  label.transform().SetPosition({0, 0, 10});
  Paint();
  EXPECT_NEAR(Bounds(kRedB).size().y, atTwenty * 2, 3);
  label.referenceDistance = 0;
  label.transform().SetPosition({0, 0, 40});
  Paint();
  const float fixed = Bounds(kRedB).size().y;
  label.transform().SetPosition({0, 0, 5});
  Paint();
  EXPECT_NEAR(Bounds(kRedB).size().y, fixed, 1) << "one size at any distance";

  engine.scenes().FindObject("Camera")->SetActive(false);
  Paint();
  EXPECT_EQ(batch.quadCount(), 0u) << "no main camera, no world labels";
}

}  // namespace
}  // namespace platform
