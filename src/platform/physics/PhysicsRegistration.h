#pragma once

namespace platform {

// Registers the physics components for content files and copying, and the loader of
// physics material assets ({"dynamicFriction", "staticFriction", "bounciness"}).
void RegisterPhysicsComponents();

}  // namespace platform
