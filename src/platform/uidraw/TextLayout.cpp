/*
 * Turns UTF-8 text into line measurements and placed glyphs. Text is decoded to code points and
 * split at newlines, then each line is walked glyph by glyph with kerning. MeasureText and
 * LayoutText share LineWidth, so measuring and aligning agree on a line's width.
 */
#include "platform/uidraw/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Makes the font's line advance span lineHeight pixels: an advance of 2000 units at 20 pixels
// gives 0.01 pixels per unit.
float ScaleFor(const FontFace& face, float lineHeight) {
  return lineHeight / static_cast<float>(face.lineAdvance());
}

// The views point into `text`, which must outlive them. The step at i == size closes the last
// line, so empty text yields one empty line and "a\n" yields two.
std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
  std::vector<std::u32string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a continuation byte.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // Keeps the lead byte's payload bits; each following byte adds six. C3 A9 gives 3, then 3 * 64
    // + 0x29 = 0xE9.
    char32_t cp = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = (next >> 6) == 0x2;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters either.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: C0 80 decodes to 0, below the two-byte minimum 0x80, and is
    // refused.
    if (valid && (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
      valid = false;
    out.push_back(valid ? cp : kReplacement);
    // Skipping just one byte after a fault keeps the good text behind it: E2 41 reads as U+FFFD,
    // then "A".
    i += valid ? static_cast<size_t>(length) : 1;
  }
  return out;
}

float LineWidth(const FontFace& face, std::u32string_view line, float lineHeight) {
  int units = 0;
  int previous = -1;
  for (const char32_t cp : line) {
    const int glyph = face.GlyphIndex(cp);
    if (previous >= 0) units += face.Kerning(previous, glyph);
    units += face.AdvanceWidth(glyph);
    previous = glyph;
  }
  return static_cast<float>(units) * ScaleFor(face, lineHeight);
}

glm::vec2 MeasureText(const FontFace& face, std::string_view text, float lineHeight) {
  const std::u32string decoded = DecodeUtf8(text);
  const auto lines = SplitLines(decoded);
  float widest = 0;
  for (const auto line : lines) widest = std::max(widest, LineWidth(face, line, lineHeight));
  return {widest, lineHeight * static_cast<float>(lines.size())};
}

std::vector<PlacedGlyph> LayoutText(const FontFace& face, std::string_view text, float lineHeight,
                                    const ScreenRect& box, LumoTextAlignment alignment) {
  std::vector<PlacedGlyph> placed;
  // Written as a negation so that NaN is turned away along with zero and negative heights.
  if (!(lineHeight > 0)) return placed;
  const std::u32string decoded = DecodeUtf8(text);
  const auto lines = SplitLines(decoded);
  const float scale = ScaleFor(face, lineHeight);
  // Screen y grows upwards: two lines of 20 pixels around centre 100 start at 120, and each row
  // moves down by 20.
  const float blockTop = box.center().y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
  placed.reserve(decoded.size());
  for (size_t row = 0; row < lines.size(); ++row) {
    const std::u32string_view line = lines[row];
    const float width = LineWidth(face, line, lineHeight);
    float x = alignment == LumoTextAlignment::Left    ? box.min.x
              : alignment == LumoTextAlignment::Right ? box.max.x - width
                                                      : box.center().x - width * 0.5f;
    const float baseline = std::round(blockTop - lineHeight * static_cast<float>(row) -
                                      static_cast<float>(face.ascent()) * scale);
    int previous = -1;
    for (const char32_t cp : line) {
      const int glyph = face.GlyphIndex(cp);
      if (previous >= 0) x += static_cast<float>(face.Kerning(previous, glyph)) * scale;
      // Only the stored pen is rounded. x keeps its fraction, so rounding errors do not add up
      // along the line.
      placed.push_back({glyph, {std::round(x), baseline}});
      x += static_cast<float>(face.AdvanceWidth(glyph)) * scale;
      previous = glyph;
    }
  }
  return placed;
}

}  // namespace platform
