#pragma once

namespace platform {

class Engine;
class UiPainter;

// The engine UI's canvases, by sort order (higher on top; of equal orders the later
// created), each in hierarchy order: every enabled UiImage on an active object is its
// rectangle in its colour, faded by the alpha groups above it.
void PaintCanvases(Engine& engine, UiPainter& painter);

}  // namespace platform
