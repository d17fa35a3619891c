#pragma once

#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/ScreenRect.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/uidraw/GlyphAtlas.h"
#include "platform/uidraw/QuadBatch.h"
#include "platform/uidraw/UiTextureSource.h"

namespace platform {

class Engine;
class GameObject;

// Turns the UI of an engine into quads, bottom first: the world labels, the widget
// toolkit's roots, then the engine UI's canvases on top. Everything is placed by the same
// layout functions the press layers hit-test with, so what is drawn is what takes presses.
// No GL here: the drawer uploads and draws the batch, tests read it.
//
// Broken content found while painting (a missing image, an unknown sprite, no font) is
// logged at error level once per object and fault, and that element is left out; the rest of
// the frame is drawn.
class UiPainter {
 public:
  UiPainter(GlyphAtlas& glyphs, UiTextureSource& textures) : glyphs_(glyphs), textures_(textures) {}

  void Paint(Engine& engine, glm::ivec2 screen, QuadBatch& out);

  // --- for the element painters ---
  glm::ivec2 screen() const { return screen_; }
  void FillRect(const ScreenRect& rect, glm::vec4 color);
  // An image file over `rect`; `part` (x, y, w, h in the image's pixels from its top left)
  // picks a piece of it, all of it when its size is 0.
  void DrawImage(const std::string& path, glm::ivec4 part, const ScreenRect& rect, glm::vec4 color,
                 const GameObject& owner);
  void DrawText(std::string_view text, FontWeight weight, float lineHeight, const ScreenRect& box,
                LumoTextAlignment alignment, glm::vec4 color, const GameObject& owner);
  // Logs "<subject> <fault>" at error level the first time it is seen; an object is named
  // by its hierarchy path.
  void ReportOnce(const GameObject& owner, const std::string& fault);
  void ReportOnce(std::string_view subject, const std::string& fault);

 private:
  GlyphAtlas& glyphs_;
  UiTextureSource& textures_;
  QuadBatch* out_ = nullptr;
  glm::ivec2 screen_{0};
  std::set<std::string> reported_;
};

}  // namespace platform
