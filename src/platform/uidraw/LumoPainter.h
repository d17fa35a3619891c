#pragma once

namespace platform {

class Engine;
class UiPainter;

// The widget toolkit's roots, in the order the press layer hit-tests them: panels by depth,
// widgets by depth within their panel, later in hierarchy order on top at equal depths,
// over every root. Labels, texture sprites and atlas sprites are drawn in their colour with
// their final alpha; a plain widget (a touch target) is invisible. A disabled widget, or a
// widget whose nearest panel is disabled, is not drawn.
void PaintLumo(Engine& engine, UiPainter& painter);

}  // namespace platform
