/*
 * Keeps the list of enabled renderers up to date, binds a MeshHolder on the same object and
 * computes world bounds. The link can come from either side: OnEnable searches for a holder, or a
 * holder created later calls AttachHolder.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace platform {

MeshRenderer::~MeshRenderer() {
  // Does nothing if OnDisable already took the renderer out; otherwise the list would keep a
  // dangling pointer.
  EnabledList<MeshRenderer>::Remove(enabledSlot_);
}

void MeshRenderer::OnEnable() {
  if (!holder_)
    if (MeshHolder* found = GetComponent<MeshHolder>()) AttachHolder(*found);
  EnabledList<MeshRenderer>::Add(this, enabledSlot_);
}

void MeshRenderer::AttachHolder(MeshHolder& holder) {
  if (holder_) return;  // the first holder of the object stays the one drawn
  holder_ = &holder;
  drawsHeldMesh_ = true;
}

void MeshRenderer::OnDisable() {
  EnabledList<MeshRenderer>::Remove(enabledSlot_);
}

Bounds MeshRenderer::worldBounds() const {
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::vec3 lo = localBounds.min();
  const glm::vec3 hi = localBounds.max();
  Bounds world;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks the low or high side of one axis: 5 is binary 101, so high x, low
    // y, high z.
    const glm::vec3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                          (corner & 4) ? hi.z : lo.z);
    const glm::vec3 p = glm::vec3(toWorld * glm::vec4(local, 1));
    // The first corner starts the box, so the origin is not drawn in.
    if (corner == 0) {
      world = Bounds{p, glm::vec3(0)};
    } else {
      world.Encapsulate(p);
    }
  }
  return world;
}

void RegisterMeshRenderer() {
  RegisterComponent<MeshRenderer>("MeshRenderer")
      .Field("mesh", &MeshRenderer::mesh)
      // As a transform's own bounds.
      .Field("localBounds", &MeshRenderer::localBounds, -1e5, 1e5)
      .Field("material", &MeshRenderer::material);
}

}  // namespace platform
