#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshHolder.h"

namespace platform {

// Draws a named mesh at its object's transform with a shared material. `localBounds` is the
// mesh's box in the object's own space: the renderer's primitives (box, cylinder, sphere,
// plane, wedge...) are made to fill it, so content sizes a part by its bounds; an axis of
// zero size keeps the primitive's unit size. Bounds queries turn the box into world space.
//
// On an object that also has a MeshHolder it draws the holder's mesh instead, in the
// object's own space, and the name and `localBounds` are not used for drawing.
class MeshRenderer : public Component {
  // Read for every renderer in every frame: first, beside the fields the frame reads anyway
  // (at the end it would cost a cache line more per renderer).
  bool drawsHeldMesh_ = false;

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

  // Whether this renderer draws a MeshHolder's mesh rather than a named primitive: from the
  // moment a holder on its object is found (when the renderer is enabled, or when the holder
  // is created after it), for good. The renderer keeps drawing a held mesh, and draws
  // nothing once that holder is destroyed, until another holder comes.
  bool drawsHeldMesh() const { return drawsHeldMesh_; }
  // The holder whose mesh is drawn; null when there is none or it was destroyed.
  MeshHolder* holder() const { return holder_.get(); }
  // Called by a MeshHolder created on the renderer's object.
  void AttachHolder(MeshHolder& holder);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EnabledList<MeshRenderer>;
  size_t enabledSlot_ = EnabledList<MeshRenderer>::kNotListed;
  // Found once, not per frame: the renderer's frame loop must not search components.
  Ref<MeshHolder> holder_;
};

// Makes MeshRenderer loadable from content (type "MeshRenderer": mesh, localBounds,
// material).
void RegisterMeshRenderer();

}  // namespace platform
