#pragma once

#include <glm/glm.hpp>

#include "platform/lumo/LumoLabel.h"
#include "platform/uidraw/GlyphAtlas.h"

namespace platform {

FontWeight LabelWeight(const LumoLabel& label);
// The label's line height on a screen of this size, in pixels: its font size in UI units
// through its root's scale and the scaling of the objects between them. Anchored labels
// ignore their transforms, and so the scaling too.
float LabelLineHeight(const LumoLabel& label, glm::ivec2 screenSize);
// How large the label's text is in its own UI units (before any scaling of the objects
// above it): the widest line's width and the height of its lines. For layouts that fit a
// widget to its text. Throws std::runtime_error when the UI font cannot be read.
glm::vec2 MeasureLabel(const LumoLabel& label);

}  // namespace platform
