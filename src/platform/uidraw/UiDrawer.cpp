#include "platform/uidraw/UiDrawer.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/uidraw/UiFonts.h"
#include "platform/uidraw/UiGpu.h"
#include "platform/uidraw/UiPainter.h"
#include "platform/uidraw/UiTextureCache.h"

namespace platform {
namespace {

std::shared_ptr<const FontFace> FontOrNone(FontWeight weight) {
  try {
    return UiFont(weight);
  } catch (const std::exception& e) {
    // The UI still draws its panels and images; labels stay empty.
    Log::Error(std::string("UI text cannot be drawn: ") + e.what());
    return nullptr;
  }
}

}  // namespace

UiDrawer& UiDrawer::Of(Engine& engine) {
  return engine.GetOrAddService<UiDrawer>();
}

UiDrawer::UiDrawer()
    : glyphs_(std::make_unique<GlyphAtlas>(FontOrNone(FontWeight::Regular),
                                           FontOrNone(FontWeight::Bold))) {}

UiDrawer::~UiDrawer() = default;

void UiDrawer::OnRender(Engine& engine) {
  Draw(engine, engine.screenSize());
}

void UiDrawer::EnsureGpu() {
  if (gpu_) return;
  textures_ = std::make_unique<UiTextureCache>(*glyphs_);
  painter_ = std::make_unique<UiPainter>(*glyphs_, *textures_);
  gpu_ = std::make_unique<UiGpu>(textures_->glyphTexture());
}

void UiDrawer::Draw(Engine& engine, glm::ivec2 screenSize) {
  drawCalls_ = 0;
  // A minimised window has nothing to draw into.
  if (failed_ || screenSize.x <= 0 || screenSize.y <= 0) return;
  // A service's step is not guarded by the engine: nothing may escape from here.
  try {
    EnsureGpu();
  } catch (const std::exception& e) {
    failed_ = true;
    Log::Error(std::string("the UI cannot be drawn: ") + e.what());
    return;
  }
  try {
    painter_->Paint(engine, screenSize, batch_);
    textures_->SyncGlyphs();
    drawCalls_ = gpu_->Draw(batch_, screenSize);
  } catch (const std::exception& e) {
    // One bad frame (a GL error flag) is no reason to stop drawing; say it once.
    if (lastError_ != e.what()) Log::Error(std::string("drawing the UI: ") + e.what());
    lastError_ = e.what();
  }
}

}  // namespace platform
