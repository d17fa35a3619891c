/*
 * Checks the atlas that draws font glyphs into one shared coverage image, and the errors of the
 * font loader. A test asks for a glyph by weight, size class and glyph index, then reads the
 * atlas's pixels through the rectangle it gets back. Other tests cover the rounding of sizes to
 * classes, the rows reported as changed, and what happens when a small atlas fills up and is
 * cleared. The fonts are real ones, so the checks use bounds and comparisons rather than exact
 * glyph shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/uidraw/GlyphAtlas.h"
#include "platform/uidraw/UiFonts.h"
#include "support/TempDir.h"

namespace platform {
namespace {

std::unique_ptr<GlyphAtlas> MakeAtlas(glm::ivec2 size = GlyphAtlas::kDefaultSize) {
  return std::make_unique<GlyphAtlas>(UiFont(FontWeight::Regular), UiFont(FontWeight::Bold), size);
}

// Pixels are one byte each, row after row, so texel (x, y) sits at y * width + x. A glyph of size
// zero gives 0.
int MaxCoverage(const GlyphAtlas& atlas, const AtlasGlyph& g) {
  int best = 0;
  for (int y = g.atlasMin.y; y < g.atlasMin.y + g.size.y; ++y)
    for (int x = g.atlasMin.x; x < g.atlasMin.x + g.size.x; ++x)
      best = std::max<int>(best, atlas.pixels()[static_cast<size_t>(y) * atlas.size().x + x]);
  return best;
}

// Codes 32 to 126, which makes 95 characters, starting with the space. The loop ends at 127, the
// largest value a signed char can hold.
std::string PrintableAscii() {
  std::string chars;
  for (char c = 32; c < 127; ++c) chars += c;
  return chars;
}

// Every printable ASCII character (the game's "#", "$", "+" and "x" among them) has a glyph of
// its own in both weights, with ink where it has a shape, and no two glyphs share a texel.
TEST(GlyphAtlasTest, CoversPrintableAsciiInBothWeightsWithoutOverlap) {
  auto atlas = MakeAtlas();
  struct Placed {
    char c;
    AtlasGlyph g;
  };
  for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const FontFace& face = *atlas->face(weight);
    for (const int sizeClass : {12, 48, 128}) {
      // Starts empty for each weight and size, so the overlap check below compares glyphs within
      // one such set.
      std::vector<Placed> placed;
      for (const char c : PrintableAscii()) {
        const int index = face.GlyphIndex(static_cast<char32_t>(c));
        // Glyph 0 of a TrueType font stands for missing characters, so a character mapped to it
        // has no shape of its own.
        ASSERT_NE(index, 0) << "no glyph for '" << c << "'";
        const AtlasGlyph* g = atlas->Glyph(weight, sizeClass, index);
        ASSERT_NE(g, nullptr) << c;
        EXPECT_GT(face.AdvanceWidth(index), 0) << c;
        if (c == ' ') {
          EXPECT_EQ(g->size, glm::ivec2(0)) << "a space has no ink";
          continue;
        }
        ASSERT_GT(g->size.x * g->size.y, 0) << c;
        // Thin strokes at small sizes are grey, not black: any real ink will do.
        EXPECT_GT(MaxCoverage(*atlas, *g), 64) << "'" << c << "' at " << sizeClass;
        placed.push_back({c, *g});
      }
      for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
          const AtlasGlyph& a = placed[i].g;
          const AtlasGlyph& b = placed[j].g;
          // Rectangles exclude their far edge, so touching ones count as apart: one at x = 10 with
          // width 5 and another at x = 15 share no texel, as 15 <= 15. Being separate along one
          // axis is enough.
          const bool apart =
              a.atlasMin.x + a.size.x <= b.atlasMin.x || b.atlasMin.x + b.size.x <= a.atlasMin.x ||
              a.atlasMin.y + a.size.y <= b.atlasMin.y || b.atlasMin.y + b.size.y <= a.atlasMin.y;
          EXPECT_TRUE(apart) << placed[i].c << " and " << placed[j].c << " overlap";
        }
    }
  }
  // The white block the flat colours sample is fully covered.
  const glm::ivec2 white(atlas->whitePixel());
  // The sampling position was cut down to whole texels above, because it has to serve as an index
  // here.
  EXPECT_EQ(atlas->pixels()[static_cast<size_t>(white.y) * atlas->size().x + white.x], 255);
}

TEST(GlyphAtlasTest, BoldInkIsHeavierThanRegular) {
  auto atlas = MakeAtlas();
  // Adds up coverage instead of counting texels, so a grey edge weighs only as much as it covers.
  const auto ink = [&](FontWeight w) {
    const AtlasGlyph& g = *atlas->Glyph(w, 64, atlas->face(w)->GlyphIndex(U'x'));
    long sum = 0;
    for (int y = 0; y < g.size.y; ++y)
      for (int x = 0; x < g.size.x; ++x)
        sum += atlas->pixels()[static_cast<size_t>(g.atlasMin.y + y) * atlas->size().x +
                               g.atlasMin.x + x];
    return sum;
  };
  // Multiplying before dividing keeps the integer arithmetic exact enough: a regular sum of 1000
  // asks for more than 1250 in bold.
  EXPECT_GT(ink(FontWeight::Bold), ink(FontWeight::Regular) * 5 / 4);
}

// Size classes: whole pixels up to 32, then steps of about 9 %, never more than half a step
// from the size asked for, up to the largest class.
TEST(GlyphAtlasTest, SizeClassesStayCloseToTheAskedSize) {
  // Small sizes keep their own class down to 4, which also catches zero and negative heights, so
  // no class is ever empty or negative here.
  EXPECT_EQ(GlyphAtlas::SizeClassFor(5), 5);
  EXPECT_EQ(GlyphAtlas::SizeClassFor(0), 4);
  EXPECT_EQ(GlyphAtlas::SizeClassFor(-3), 4);
  int previous = 0;
  for (float h = 8; h <= GlyphAtlas::kLargestClass; h += 0.5f) {
    const int c = GlyphAtlas::SizeClassFor(h);
    EXPECT_GE(c, previous) << h;
    // The allowance is half a pixel up to a height of 10 and 5 % of the height beyond that, so 5
    // pixels at 100.
    EXPECT_LE(std::abs(c - h), std::max(0.5f, 0.05f * h)) << h;
    previous = c;
  }
  EXPECT_EQ(GlyphAtlas::SizeClassFor(4000), GlyphAtlas::kLargestClass);
  // A tween across 40..80 pixels touches a handful of classes, not one per frame.
  std::vector<int> classes;
  for (float h = 40; h <= 80; h += 0.1f) classes.push_back(GlyphAtlas::SizeClassFor(h));
  // std::unique drops only neighbouring repeats, which is enough because classes do not fall as
  // the height rises. Doubling the height takes about eight steps of 9 % (1.09^8 is about 1.99),
  // hence at most nine classes.
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  EXPECT_LE(classes.size(), 9u);
}

TEST(GlyphAtlasTest, AFullAtlasSaysSoAndStartsAfreshWhenCleared) {
  auto atlas = MakeAtlas({128, 128});
  const FontFace& face = *atlas->face(FontWeight::Regular);
  EXPECT_EQ(atlas->TakeDirtyRows(), glm::ivec2(0, 128)) << "all of it is new at first";
  // Taking the rows also resets them, so a second call with nothing drawn in between gives an
  // empty range. The end of the range is exclusive.
  EXPECT_EQ(atlas->TakeDirtyRows(), glm::ivec2(0, 0));

  const AtlasGlyph* w = atlas->Glyph(FontWeight::Regular, 40, face.GlyphIndex(U'W'));
  ASSERT_NE(w, nullptr);
  const glm::ivec2 rows = atlas->TakeDirtyRows();
  EXPECT_LE(rows.x, w->atlasMin.y);
  EXPECT_GE(rows.y, w->atlasMin.y + w->size.y);
  // The same pointer comes back, so asking again for a glyph finds the stored one instead of
  // drawing it twice.
  EXPECT_EQ(atlas->Glyph(FontWeight::Regular, 40, face.GlyphIndex(U'W')), w) << "kept";

  // Starts at 1 for the "W" already there. A final count below 95 means that at least two of the
  // 95 large characters were refused.
  int placed = 1;
  for (const char c : PrintableAscii())
    if (atlas->Glyph(FontWeight::Regular, 100, face.GlyphIndex(static_cast<char32_t>(c)))) ++placed;
  EXPECT_TRUE(atlas->full());
  EXPECT_LT(placed, 95);
  // A glyph this small might still fit into a gap, but being full is a lasting state that ends
  // only with Clear().
  EXPECT_EQ(atlas->Glyph(FontWeight::Bold, 10, face.GlyphIndex(U'a')), nullptr)
      << "no glyph is added once full, so a frame's text never overwrites itself";

  atlas->Clear();
  EXPECT_FALSE(atlas->full());
  EXPECT_EQ(atlas->glyphCount(), 0u);
  // Clearing marks all rows as changed again, and the white block is back at once, before any
  // glyph is asked for.
  EXPECT_EQ(atlas->TakeDirtyRows(), glm::ivec2(0, 128));
  EXPECT_NE(atlas->Glyph(FontWeight::Regular, 40, face.GlyphIndex(U'W')), nullptr);
  const glm::ivec2 white(atlas->whitePixel());
  EXPECT_EQ(atlas->pixels()[static_cast<size_t>(white.y) * 128 + white.x], 255);
}

TEST(GlyphAtlasTest, AWeightWithoutAFaceHasNoGlyphs) {
  GlyphAtlas atlas(UiFont(FontWeight::Regular), nullptr, {256, 256});
  EXPECT_EQ(atlas.face(FontWeight::Bold), nullptr);
  EXPECT_EQ(atlas.Glyph(FontWeight::Bold, 20, 5), nullptr);
  // A missing face also returns null, but must not look like a full atlas, which clearing could
  // help.
  EXPECT_FALSE(atlas.full());
}

TEST(FontFaceTest, ReadingAFileThatIsNotAFontNamesIt) {
  // EXPECT_THROW looks at the type alone, so the inner handler compares the message and then
  // rethrows for the outer check to see.
  EXPECT_THROW(
      {
        try {
          FontFace::Load("/nonexistent/DejaVuSans.ttf");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "font file not found: /nonexistent/DejaVuSans.ttf");
          throw;
        }
      },
      std::runtime_error);
  TempDir dir;
  const auto write = [&](const char* name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test loads it.
    std::ofstream(dir.path / name, std::ios::binary) << bytes;
    return dir.path / name;
  };
  EXPECT_THROW(FontFace::Load(write("text.ttf", "just some text, no tables at all")),
               std::runtime_error);
  // A font cut short keeps a valid header whose tables point past the end of the file.
  std::ifstream real("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  std::string head(4096, '\0');
  real.read(head.data(), static_cast<std::streamsize>(head.size()));
  try {
    FontFace::Load(write("cut.ttf", head));
    ADD_FAILURE() << "a truncated font loads";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("not a TrueType font"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform
