#pragma once

namespace platform {

// Registers the renderer's components with content: "BlobShadow" (size, drop, opacity).
void RegisterGfxComponents();

}  // namespace platform
