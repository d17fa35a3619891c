/*
 * Puts a blob shadow on the shared enabled list when it is enabled and takes it off when disabled
 * or destroyed.
 */
#include "platform/gfx/BlobShadow.h"

namespace platform {

BlobShadow::~BlobShadow() {
  EnabledList<BlobShadow>::Remove(enabledSlot_);
}

void BlobShadow::OnEnable() {
  EnabledList<BlobShadow>::Add(this, enabledSlot_);
}

void BlobShadow::OnDisable() {
  EnabledList<BlobShadow>::Remove(enabledSlot_);
}

}  // namespace platform
