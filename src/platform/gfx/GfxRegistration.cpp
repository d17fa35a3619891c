/*
 * Ties the BlobShadow component's content name to its three fields, passing a number range with
 * each.
 */
#include "platform/gfx/GfxRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/gfx/BlobShadow.h"

namespace platform {

void RegisterGfxComponents() {
  RegisterComponent<BlobShadow>("BlobShadow")
      .Field("size", &BlobShadow::size, 0, 100)
      .Field("drop", &BlobShadow::drop, -100, 100)
      .Field("opacity", &BlobShadow::opacity, 0, 1);
}

}  // namespace platform
