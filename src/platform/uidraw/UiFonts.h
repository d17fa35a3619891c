#pragma once

#include <memory>

#include "platform/uidraw/FontFace.h"
#include "platform/uidraw/GlyphAtlas.h"

namespace platform {

// The UI's typeface, DejaVu Sans, in its regular and bold weights: read from content/fonts/
// when the game ships its own copy (a phone has no system fonts), else from the system's
// font folder. Loaded once per process and shared; throws std::runtime_error naming the
// places looked in when neither has it.
std::shared_ptr<const FontFace> UiFont(FontWeight weight);

}  // namespace platform
