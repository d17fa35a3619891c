/*
 * Swaps an object between its portrait and landscape places when the window's shape changes,
 * checked on enabling and in every frame step. The portrait values are saved on the way into
 * landscape and put back on the way out.
 */
#include "platform/lumo/LumoLandscapePlace.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoWidget.h"

namespace platform {
void LumoLandscapePlace::Follow(glm::ivec2 screenSize) {
  const LumoRoot* root = LumoRoot::NearestTo(gameObject());
  const bool landscape = root && root->InLandscape(screenSize);
  // Acts only on a change: a second pass in landscape would save the landscape place as the
  // portrait one.
  if (landscape == landscape_) return;
  landscape_ = landscape;
  Transform& t = transform();
  LumoWidget* widget = gameObject().GetComponent<LumoWidget>();
  const bool sized = widget && size.x > 0 && size.y > 0;
  if (landscape) {
    portraitPosition_ = t.localPosition();
    t.SetLocalPosition(position);
    if (sized) {
      portraitSize_ = widget->size;
      widget->size = size;
    }
  } else {
    t.SetLocalPosition(portraitPosition_);
    if (sized) widget->size = portraitSize_;
  }
}

void LumoLandscapePlace::OnEnable() {
  if (Engine* engine = gameObject().engine()) Follow(engine->screenSize());
}

void LumoLandscapePlace::OnFrame() {
  if (Engine* engine = gameObject().engine()) Follow(engine->screenSize());
}

}  // namespace platform
