/*
 * Ties names used in content to C++ types: label fields through member pointers, the numeric ones
 * with bounds, and atlas files through a reader function.
 */
#include "platform/uidraw/UiDrawRegistration.h"

#include "platform/content/Asset.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/uidraw/SpriteAtlas.h"
#include "platform/uidraw/WorldLabel.h"

namespace platform {

void RegisterUiDrawComponents() {
  // Far beyond any view, yet well inside the types.
  constexpr double kMaxWorld = 1e6;
  // The lower bound of 0 on referenceDistance admits the value that keeps text one size at any
  // distance; offset may be negative on each axis.
  RegisterComponent<WorldLabel>("WorldLabel")
      .Field("text", &WorldLabel::text)
      .Field("fontSize", &WorldLabel::fontSize, 1, 2000)
      .Field("bold", &WorldLabel::bold)
      .Field("color", &WorldLabel::color, 0, 1)
      .Field("offset", &WorldLabel::offset, -kMaxWorld, kMaxWorld)
      .Field("referenceDistance", &WorldLabel::referenceDistance, 0, kMaxWorld)
      .Field("keepOnScreen", &WorldLabel::keepOnScreen);
  // Only hands over the reader; no atlas path is named here.
  RegisterAssetLoader<SpriteAtlas>(ReadSpriteAtlas, "sprite atlas");
}

}  // namespace platform
