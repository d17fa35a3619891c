/*
 * Attaches the 3D and UI drawers to an engine and sums their draw calls, counting a drawer the
 * engine does not have as zero.
 */
#include "app/Drawers.h"

#include "platform/core/Engine.h"
#include "platform/gfx/Renderer.h"
#include "platform/uidraw/UiDrawer.h"

void AddDrawers(platform::Engine& engine) {
  platform::Renderer::Of(engine);
  platform::UiDrawer::Of(engine);
}

int DrawCalls(const platform::Engine& engine) {
  const auto* renderer = engine.FindService<platform::Renderer>();
  const auto* ui = engine.FindService<platform::UiDrawer>();
  return (renderer ? renderer->drawCalls() : 0) + (ui ? ui->drawCalls() : 0);
}
