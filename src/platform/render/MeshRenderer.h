#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"

namespace platform {

// Draws a named mesh at its object's transform with a shared material. `localBounds` is the
// mesh's box in the object's own space: the renderer's primitives (box, cylinder, sphere,
// plane, wedge...) are made to fill it, so content sizes a part by its bounds; an axis of
// zero size keeps the primitive's unit size. Bounds queries turn the box into world space.
class MeshRenderer : public Component {
 public:
  std::string mesh;
  Bounds localBounds;
  // Main colour lit, "_SColor" on the shaded side; none draws in plain white.
  Asset<Material> material;

  ~MeshRenderer() override;

  // The axis-aligned world-space box around the transformed local box.
  Bounds worldBounds() const;

  // Every enabled mesh renderer on an active object, in no particular order.
  static const std::vector<MeshRenderer*>& Enabled() { return EnabledList<MeshRenderer>::items(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EnabledList<MeshRenderer>;
  size_t enabledSlot_ = EnabledList<MeshRenderer>::kNotListed;
};

// Makes MeshRenderer loadable from content (type "MeshRenderer": mesh, localBounds,
// material).
void RegisterMeshRenderer();

}  // namespace platform
