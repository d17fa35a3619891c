#pragma once

namespace platform {

// Registers the 2D physics components for content files and copying, and the loader of
// 2D physics material assets ({"friction", "bounciness"}).
void RegisterPhysics2DComponents();

}  // namespace platform
