#include "app/Drawers.h"

#include "platform/core/Engine.h"

// The renderer and the UI drawer come with modules of their own; each one is added here, and
// counted in DrawCalls, once it is part of the build.
void AddDrawers(platform::Engine&) {}

int DrawCalls(const platform::Engine&) {
  return 0;
}
