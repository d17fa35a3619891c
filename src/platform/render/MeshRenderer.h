#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

namespace platform {

// Draws a named mesh at its object's transform. `localBounds` is the mesh's box in the
// object's own space; bounds queries turn it into world space.
class MeshRenderer : public Component {
 public:
  std::string mesh;
  Bounds localBounds;

  // The axis-aligned world-space box around the transformed local box.
  Bounds worldBounds() const;
};

// Makes MeshRenderer loadable from content (type "MeshRenderer": mesh, localBounds).
void RegisterMeshRenderer();

}  // namespace platform
