#include "app/Drawers.h"

#include "platform/core/Engine.h"
#include "platform/gfx/Renderer.h"

// The UI drawer joins here once its module is part of the build.
void AddDrawers(platform::Engine& engine) {
  platform::Renderer::Of(engine);
}

int DrawCalls(const platform::Engine& engine) {
  const auto* renderer = engine.FindService<platform::Renderer>();
  return renderer ? renderer->drawCalls() : 0;
}
