#pragma once

namespace platform {

class Engine;
class UiPainter;

// The enabled world labels through the main camera, farthest first.
void PaintWorldLabels(Engine& engine, UiPainter& painter);

}  // namespace platform
