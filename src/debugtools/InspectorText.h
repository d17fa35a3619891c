#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

// The text cut to fit `width` pixels when set `lineHeight` pixels high, ending in "…" when
// cut; a label would run over its widget's sides instead. Measured with the UI's typeface;
// without it, by a typical glyph width.
std::string FitToWidth(std::string_view text, float lineHeight, float width, bool bold);

// The text broken into lines of at most `width` pixels, at most `maxLines` of them (the last
// one cut with "…" when the text goes on); lines after the first start with `continuation`.
// Breaks fall after a space or a comma where one is near, else inside a word.
std::vector<std::string> WrapToWidth(std::string_view text, float lineHeight, float width,
                                     bool bold, std::string_view continuation, int maxLines);

}  // namespace Tolvane
