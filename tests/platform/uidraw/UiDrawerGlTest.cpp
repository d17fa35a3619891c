/*
 * Draws small UI scenes into an offscreen target and checks single pixels, counts of lit pixels
 * and the number of draw calls. The fixture writes tiny images into a temporary content folder and
 * points the engine at it, a scene builder adds panels and widgets, and Draw() renders them and
 * keeps the pixels for the checks. Expected positions follow from the screen of 270 x 480: its
 * centre is (135, 240), and toolkit units count a quarter of a pixel each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiSceneBuilder.h"
#include "platform/content/Asset.h"
#include "platform/gl/Framebuffer.h"
#include "platform/uidraw/UiDrawRegistration.h"
#include "platform/uidraw/UiDrawer.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {
namespace {

using uidrawtest::UiSceneBuilder;

constexpr glm::ivec2 kScreen{270, 480};  // a phone-shaped target: a UI unit is a quarter pixel

// Writes a PNG of `width` pixels a row, rows from the top.
void WritePng(const std::filesystem::path& file, int width, const std::vector<glm::u8vec4>& rgba) {
  std::filesystem::create_directories(file.parent_path());
  // The height follows from the number of pixels, which has to be a multiple of the width: two
  // pixels at width 1 make a column, at width 2 a row.
  const int height = static_cast<int>(rgba.size()) / width;
  ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4), 0);
}

// The engine takes its content folder at construction, so the options must be ready inside a
// member initialiser.
EngineOptions OptionsFor(const TempDir& content) {
  EngineOptions options;
  options.contentDir = content.path.string();
  return options;
}

// Draws the engine's UI into an offscreen target over black and reads it back.
class UiDrawerGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiDrawComponents();
    // The tests use the same file names in different temporary folders, so an asset cached by an
    // earlier test could otherwise stand in for this one's. Clearing again in TearDown leaves
    // nothing for later tests.
    ClearAssetCache();
    WritePng(content.path / "ui/white.png", 1, {{255, 255, 255, 255}});
    // Top row red, bottom row blue: shows which way up images are drawn.
    WritePng(content.path / "ui/updown.png", 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
    WritePng(content.path / "ui/atlas.png", 2, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    std::ofstream(content.path / "ui/atlas.json")
        << R"({"texture": "ui/atlas.png", "sprites": {"left": [0, 0, 1, 1], "right": [1, 0, 1, 1]}})";
  }
  void TearDown() override { ClearAssetCache(); }

  void Draw() {
    gl::Framebuffer target(kScreen);
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawer.Draw(engine, kScreen);
    // Read back while the target is still bound and alive; it is gone when this function returns,
    // whereas `pixels` stays for the checks.
    pixels = target.ReadPixels();
    gl::Framebuffer::BindDefault();
  }
  // Counts y from the bottom of the screen, like the UI's own pixel rectangles.
  glm::u8vec4 At(int x, int y) const { return gl::PixelAt(pixels, kScreen.x, x, y); }
  // Pixels in `rect` (screen pixels, whole ones) brighter than the black background.
  int LitIn(const ScreenRect& rect, bool inside) const {
    int lit = 0;
    for (int y = 0; y < kScreen.y; ++y)
      for (int x = 0; x < kScreen.x; ++x) {
        const glm::vec2 centre(x + 0.5f, y + 0.5f);
        // Comparing with `inside` lets one loop count either side of the rectangle. Only the red
        // channel is tested, which suits red and white content but would miss pure green or blue.
        if (rect.Contains(centre) == inside && At(x, y).r > 40) ++lit;
      }
    return lit;
  }

  // The order matters: the folder must exist before the engine's options name it, and the engine
  // before the scene builder refers to it.
  TempDir content;
  Engine engine{OptionsFor(content)};
  UiSceneBuilder ui{engine};
  UiDrawer drawer;
  std::vector<uint8_t> pixels;
};

MATCHER_P2(NearColor, expected, tolerance, "") {
  // Widened to int before subtracting, since bytes would wrap around: 0 - 1 would give 255. Alpha
  // is printed on failure but not compared.
  const glm::ivec4 d = glm::abs(glm::ivec4(arg) - glm::ivec4(expected));
  *result_listener << "is (" << int(arg.r) << ", " << int(arg.g) << ", " << int(arg.b) << ", "
                   << int(arg.a) << ")";
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

const glm::u8vec4 kBlack{0, 0, 0, 255}, kRedB{255, 0, 0, 255}, kGreenB{0, 255, 0, 255},
    kBlueB{0, 0, 255, 255};

TEST_F(UiDrawerGlTest, APanelsColourFillsExactlyItsRectangle) {
  PELOTON_REQUIRE_GL();
  // 400 x 200 units right of centre: pixels 110..210 across, 215..265 up.
  auto& sprite = ui.Sprite(ui.Panel("Menu", 0), "Red", {100, 0}, {400, 200}, {1, 0, 0, 1});
  Draw();
  const ScreenRect rect = *sprite.PixelRect(kScreen);
  // The centre is 135 + 100 / 4 = 160 across, and half of 400 units is 50 pixels, giving 110 to
  // 210. The far edge is exclusive, so 209 is the last pixel inside.
  ASSERT_EQ(rect.min, glm::vec2(110, 215));
  EXPECT_THAT(At(160, 240), NearColor(kRedB, 2));
  EXPECT_THAT(At(110, 215), NearColor(kRedB, 2)) << "first pixel inside";
  EXPECT_THAT(At(209, 264), NearColor(kRedB, 2)) << "last pixel inside";
  EXPECT_THAT(At(109, 240), NearColor(kBlack, 2));
  EXPECT_THAT(At(210, 240), NearColor(kBlack, 2));
  EXPECT_THAT(At(160, 265), NearColor(kBlack, 2));
  EXPECT_EQ(LitIn(rect, false), 0);
  EXPECT_EQ(drawer.drawCalls(), 1);
}

TEST_F(UiDrawerGlTest, HalfAlphaBlendsWithWhatIsBelow) {
  PELOTON_REQUIRE_GL();
  ui.Sprite(ui.Panel("Back", 0), "Blue", {0, 0}, {800, 800}, {0, 0, 1, 1});
  ui.Sprite(ui.Panel("Front", 1, 0.5f), "Red", {0, 0}, {400, 400}, {1, 0, 0, 1});
  Draw();
  // The sprite itself is opaque; the 0.5 comes from its panel. Half of red 255 is about 128, and
  // the other half of the blue below gives 127.
  EXPECT_THAT(At(135, 240), NearColor(glm::u8vec4(128, 0, 127, 255), 3));
  // Red reaches from 85 to 185 across and blue from 35 to 235, so x = 205 lies in the blue alone.
  EXPECT_THAT(At(135 + 70, 240), NearColor(kBlueB, 2)) << "outside the red, inside the blue";
}

TEST_F(UiDrawerGlTest, TheTopmostOfTwoOverlappingPanelsWins) {
  PELOTON_REQUIRE_GL();
  // The higher panel comes first in the hierarchy; depth, not order, puts it on top.
  ui.Sprite(ui.Panel("High", 10), "Red", {-100, 0}, {400, 400}, {1, 0, 0, 1});
  // Red covers 60 to 160 across and green 110 to 210. They overlap at 135, while 170 is green
  // only.
  ui.Sprite(ui.Panel("Low", 0), "Green", {100, 0}, {400, 400}, {0, 1, 0, 1});
  GameObject& canvas = ui.Canvas("Overlay", 0);
  ui.Image(canvas, "Blue", {0, -100}, {20, 20}, {0, 0, 1, 1});  // canvas units are pixels
  Draw();
  EXPECT_THAT(At(135, 240), NearColor(kRedB, 2)) << "the overlap";
  EXPECT_THAT(At(170, 240), NearColor(kGreenB, 2));
  EXPECT_THAT(At(135, 140), NearColor(kBlueB, 2)) << "the engine UI draws over the toolkit";
}

TEST_F(UiDrawerGlTest, ImagesAreDrawnTheRightWayUpAndAtlasSpritesShowTheirPart) {
  PELOTON_REQUIRE_GL();
  ui.Sprite(*ui.root, "UpDown", {-200, 0}, {200, 400}, {1, 1, 1, 1}, 0, "ui/updown.png");
  auto& right = ui.Widget<LumoAtlasSprite>(*ui.root, "Right", {200, 0}, {200, 200}, {1, 1, 1, 1});
  right.atlas = "ui/atlas.json";
  right.spriteName = "right";
  Draw();
  // The image covers 190 to 290 in height. Both samples lie 5 pixels from an end, far from the
  // middle, where filtering could mix red and blue.
  EXPECT_THAT(At(85, 285), NearColor(kRedB, 2)) << "the image's top row at the top";
  EXPECT_THAT(At(85, 195), NearColor(kBlueB, 2));
  EXPECT_THAT(At(185, 240), NearColor(kGreenB, 2)) << "only the atlas's right pixel";
  EXPECT_EQ(drawer.drawCalls(), 2) << "one per image";
}

TEST_F(UiDrawerGlTest, ALabelsGlyphsCoverItsRectangleAndNothingElse) {
  PELOTON_REQUIRE_GL();
  auto& label =
      ui.Label(ui.Panel("Hud", 0), "Gate", "x2 #5 $+", 160, {0, 300}, {900, 200}, {1, 1, 1, 1});
  label.bold = true;
  Draw();
  const ScreenRect rect = *label.PixelRect(kScreen);
  const int inside = LitIn(rect, true);
  // The text is about 40 pixels high and 200 wide: a good part of it is ink.
  EXPECT_GT(inside, 600);
  // The rectangle has about 225 * 50 = 11250 pixels. Staying below half of them rules out glyphs
  // drawn as solid blocks.
  EXPECT_LT(inside, static_cast<int>(rect.size().x * rect.size().y) / 2);
  EXPECT_EQ(LitIn(rect, false), 0);
  // Centred: as much ink left of the middle as right of it, within a glyph's worth.
  const ScreenRect leftHalf{rect.min, {rect.center().x, rect.max.y}};
  const int left = LitIn(leftHalf, true);
  // The characters differ in weight from left to right, so the halves may differ by a quarter of
  // all the ink.
  EXPECT_NEAR(left, inside - left, inside / 4);
}

TEST_F(UiDrawerGlTest, DrawCallsStayFlatFromTenWidgetsToAHundred) {
  PELOTON_REQUIRE_GL();
  GameObject& menu = ui.Panel("Menu", 0);
  const auto add = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      // A grid ten columns wide, with integer division giving the row: i = 23 lands at (-150,
      // -250). A spacing of 100 for widgets of 90 keeps them from overlapping.
      const glm::vec2 at{(i % 10) * 100 - 450, (i / 10) * 100 - 450};
      ui.Sprite(menu, "Back", at, {90, 90}, {0, 0, 1, 1});
      ui.Label(menu, "Number", std::to_string(i), 40, at, {90, 90}, {1, 1, 1, 1}, 1);
    }
  };
  add(0, 10);
  Draw();
  const int forTen = drawer.drawCalls();
  add(10, 100);
  Draw();
  EXPECT_EQ(drawer.drawCalls(), forTen);
  // Backgrounds and numbers are added in turn, and drawing them in that order could switch texture
  // up to 20 times for ten pairs. Two calls mean that all backgrounds go first and all numbers
  // after them.
  EXPECT_EQ(forTen, 2);
  // A hundred backgrounds plus 10 one-digit and 90 two-digit numbers make 290 quads, so the low
  // call count does not come from leaving widgets out.
  EXPECT_GT(drawer.lastBatch().quadCount(), 250u);
}

}  // namespace
}  // namespace platform
