#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/EngineService.h"
#include "platform/uidraw/GlyphAtlas.h"
#include "platform/uidraw/QuadBatch.h"

namespace platform {

class Engine;
class UiGpu;
class UiPainter;
class UiTextureCache;

// Draws the UI over the 3D scene in screen space at the render step: the world labels, the
// widget toolkit's roots and the engine UI's canvases (see UiPainter for the order), as
// batched quads with straight-alpha blending, into the current GL context. Add it after the
// 3D renderer, so it draws on top, and before nothing that presents.
//
// GL resources are made at the first draw. When they cannot be made (a shader that does not
// build on this driver) that is logged at error level and the UI is not drawn from then on;
// a failed frame is logged (once for the same fault) and the next frame is drawn again. The
// game goes on either way. Needs a current GL context from its first draw to its destruction.
class UiDrawer : public EngineService {
 public:
  // The drawer of `engine`, added the first time it is asked for.
  static UiDrawer& Of(Engine& engine);

  UiDrawer();
  ~UiDrawer() override;

  void OnRender(Engine& engine) override;
  // Paints the engine's UI for a screen of `screenSize` pixels and draws it into the bound
  // framebuffer (what OnRender does with the engine's screen size).
  void Draw(Engine& engine, glm::ivec2 screenSize);

  // Draw calls of the last frame: one per run of quads sharing a texture.
  int drawCalls() const { return drawCalls_; }
  // The last frame's quads, as painted.
  const QuadBatch& lastBatch() const { return batch_; }
  GlyphAtlas& glyphs() { return *glyphs_; }

 private:
  void EnsureGpu();

  std::unique_ptr<GlyphAtlas> glyphs_;
  std::unique_ptr<UiTextureCache> textures_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<UiGpu> gpu_;
  QuadBatch batch_;
  int drawCalls_ = 0;
  bool failed_ = false;
  std::string lastError_;
};

}  // namespace platform
