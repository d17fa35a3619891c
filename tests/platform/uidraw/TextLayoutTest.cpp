/*
 * Follows text from its bytes to placed glyphs: UTF-8 decoding, measuring, the line height of a
 * label on a given screen, and pen positions inside a box. Real fonts are used, so expected widths
 * come from measuring again or from comparing two results, not from fixed numbers. Pen positions
 * are in screen pixels with y growing upward, which the checks of baselines and stacked lines
 * depend on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/uidraw/LabelText.h"
#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/UiFonts.h"

namespace platform {
namespace {

const FontFace& Regular() {
  return *UiFont(FontWeight::Regular);
}

TEST(TextMeasureTest, WidthGrowsWithLengthAndScalesWithTheLineHeight) {
  float previous = 0;
  // Ordered from narrowest to widest, since each text has to be wider than the one before it.
  for (const char* text : {"x", "x2", "x25", "+$125", "#1000 $"}) {
    const glm::vec2 size = MeasureText(Regular(), text, 40);
    EXPECT_GT(size.x, previous) << text;
    EXPECT_FLOAT_EQ(size.y, 40) << text;
    // Twice the line height gives twice the width, so measuring does not round glyphs to whole
    // pixels.
    EXPECT_NEAR(MeasureText(Regular(), text, 80).x, size.x * 2, 1e-3f) << text;
    previous = size.x;
  }
  EXPECT_EQ(MeasureText(Regular(), "", 40), glm::vec2(0, 40)) << "an empty label is one line";
  // Several lines: the widest one, all their heights.
  const glm::vec2 two = MeasureText(Regular(), "x2\nTap to play", 50);
  // The shorter first line adds nothing to the width, while the height is two lines of 50.
  EXPECT_FLOAT_EQ(two.x, MeasureText(Regular(), "Tap to play", 50).x);
  EXPECT_FLOAT_EQ(two.y, 100);
  EXPECT_GT(MeasureText(*UiFont(FontWeight::Bold), "x25", 40).x,
            MeasureText(Regular(), "x25", 40).x);
}

TEST(TextMeasureTest, ALabelMeasuresInItsOwnUnits) {
  Engine engine;
  GameObject& root = engine.CreateObject("UIRoot");
  root.AddComponent<LumoRoot>().virtualHeight = 1920;
  GameObject& go = engine.CreateObject("Label");
  go.transform().SetParent(&root.transform(), false);
  go.transform().SetLocalScale({3, 3, 1});
  auto& label = go.AddComponent<LumoLabel>();
  label.text = "#12";
  label.fontSize = 96;
  // The measure stays in the label's own units, so neither the scale of 3 nor the root's virtual
  // height enters into it.
  EXPECT_EQ(MeasureLabel(label), MeasureText(Regular(), "#12", 96)) << "scaling is not its own";
  // On a 540 x 960 screen a unit is half a pixel; the object's scale of 3 makes 1.5.
  EXPECT_FLOAT_EQ(LabelLineHeight(label, {540, 960}), 96 * 1.5f);
  label.anchorToScreen = true;
  // Only the root's half pixel per unit is left: 96 * 0.5 = 48, against 144 above.
  EXPECT_FLOAT_EQ(LabelLineHeight(label, {540, 960}), 48) << "anchored ignores the transform";
}

struct AlignCase {
  std::string name;
  LumoTextAlignment alignment;
};
void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << c.name;
}

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// The line sits where its alignment says within the box, and the block of lines is centred
// vertically, on whole pixels.
TEST_P(TextAlignment, PlacesTheLineInTheBox) {
  const ScreenRect box{{100, 200}, {500, 300}};
  const std::string text = "Level 12";
  const float lineHeight = 40;
  const auto glyphs = LayoutText(Regular(), text, lineHeight, box, GetParam().alignment);
  // One glyph for each character, the space included. The text is plain ASCII, so its byte count
  // is also its character count.
  ASSERT_EQ(glyphs.size(), text.size());
  const float width = MeasureText(Regular(), text, lineHeight).x;
  const float left = glyphs.front().pen.x;
  // The box runs from 100 to 500 across, so its middle is 300. A centred line starts half its
  // width to the left of that.
  const float expectedLeft = GetParam().alignment == LumoTextAlignment::Left    ? 100
                             : GetParam().alignment == LumoTextAlignment::Right ? 500 - width
                                                                                : 300 - width / 2;
  // Pens are rounded to whole pixels, which can move the line by up to half a pixel.
  EXPECT_NEAR(left, expectedLeft, 0.5f);
  for (size_t i = 1; i < glyphs.size(); ++i) {
    EXPECT_GT(glyphs[i].pen.x, glyphs[i - 1].pen.x);
    EXPECT_EQ(glyphs[i].pen.y, glyphs[0].pen.y) << "one baseline";
  }
  for (const PlacedGlyph& g : glyphs) {
    EXPECT_EQ(g.pen.x, std::round(g.pen.x));
    EXPECT_EQ(g.pen.y, std::round(g.pen.y));
  }
  // The line box (ascent above, descent below the baseline) is centred on the box.
  const float scale = lineHeight / static_cast<float>(Regular().lineAdvance());
  // The face gives its metrics in font units, and the scale maps its line advance to 40 pixels.
  // With the box centred at y = 250, the top of the line belongs at 270, give or take a pixel of
  // rounding.
  const float top = glyphs[0].pen.y + static_cast<float>(Regular().ascent()) * scale;
  EXPECT_NEAR(top, 250 + lineHeight / 2, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(, TextAlignment,
                         ::testing::Values(AlignCase{"Left", LumoTextAlignment::Left},
                                           AlignCase{"Center", LumoTextAlignment::Center},
                                           AlignCase{"Right", LumoTextAlignment::Right}),
                         [](const auto& info) { return info.param.name; });

TEST(TextLayoutTest, LinesStackDownward) {
  const ScreenRect box{{0, 0}, {400, 400}};
  const auto glyphs = LayoutText(Regular(), "ab\ncd", 50, box, LumoTextAlignment::Left);
  ASSERT_EQ(glyphs.size(), 4u);
  // The line break makes no glyph of its own, so index 2 is the "c". The first line has the larger
  // y because y grows upward.
  EXPECT_EQ(glyphs[0].pen.y - glyphs[2].pen.y, 50);
  EXPECT_EQ(glyphs[0].pen.x, glyphs[2].pen.x);
  // A line height of zero gives no glyphs at all, rather than glyphs of no size.
  EXPECT_TRUE(LayoutText(Regular(), "ab", 0, box, LumoTextAlignment::Left).empty());
}

struct Utf8Case {
  std::string name;
  std::string bytes;
  std::u32string decoded;
};
void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, ReadsCharactersAndMarksBrokenBytes) {
  // Broken input is not an error: decoding carries on and puts U+FFFD where the bytes make no
  // character.
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().decoded);
}

// Each rejected byte gives its own U+FFFD, so a sequence cut after two bytes gives two. C0 AF
// would be an overlong "/" and ED A0 80 the surrogate U+D800; both are refused byte by byte. In
// the three-byte case the literal is split so that the digit 1 is not read as part of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(, Utf8Decoding,
                         ::testing::Values(Utf8Case{"Ascii", "+$5 x2", U"+$5 x2"},
                                           Utf8Case{"TwoBytes", "3\xC3\x97", U"3\u00D7"},
                                           Utf8Case{"ThreeBytes",
                                                    "\xE2\x82\xAC"
                                                    "1",
                                                    U"\u20AC1"},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x8F\x81", U"\U0001F3C1"},
                                           Utf8Case{"LoneContinuation", "a\x80z", U"a\uFFFDz"},
                                           Utf8Case{"CutShort", "a\xE2\x82", U"a\uFFFD\uFFFD"},
                                           Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80",
                                                    U"\uFFFD\uFFFD\uFFFD"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
