#pragma once

namespace platform {
class Engine;
}

// The drawers of a run with a window, added right after it so that they draw in this order:
// the 3D scene (the gfx module's platform::Renderer::Of), then the UI over it (the uidraw
// module's platform::UiDrawer::Of).
void AddDrawers(platform::Engine& engine);

// The last frame's draw calls over every drawer added; 0 without any.
int DrawCalls(const platform::Engine& engine);
