#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ScreenRect.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/uidraw/FontFace.h"

namespace platform {

// Text is UTF-8; a byte that starts no valid sequence reads as U+FFFD, so broken text shows
// where it is broken instead of vanishing.
std::u32string DecodeUtf8(std::string_view text);

// The width in pixels of one line of text set `lineHeight` pixels from line to line.
float LineWidth(const FontFace& face, std::u32string_view line, float lineHeight);
// The width of the widest line and the height of all lines ('\n' breaks a line), in pixels.
glm::vec2 MeasureText(const FontFace& face, std::string_view text, float lineHeight);

// One glyph to draw: its pen position on the baseline, in screen pixels (origin bottom
// left), rounded to whole pixels so glyphs drawn at their baked size stay crisp.
struct PlacedGlyph {
  int glyph = 0;
  glm::vec2 pen{0};
};

// Places the text in `box`: the block of lines centred vertically, each line aligned left,
// centred or right. Text wider than the box runs over its sides (a label never cuts a word).
std::vector<PlacedGlyph> LayoutText(const FontFace& face, std::string_view text, float lineHeight,
                                    const ScreenRect& box, LumoTextAlignment alignment);

}  // namespace platform
