#pragma once

#include <string>
#include <string_view>

namespace Tolvane {

// The text cut to fit `width` pixels when set `lineHeight` pixels high, ending in "…" when
// cut; a label would run over its widget's sides instead. Measured with the UI's typeface;
// without it, by a typical glyph width.
std::string FitToWidth(std::string_view text, float lineHeight, float width, bool bold);

}  // namespace Tolvane
