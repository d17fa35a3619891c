#include "platform/lumo/LumoRoot.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoPressLayer.h"

namespace platform {

LumoRoot* LumoRoot::NearestTo(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (LumoRoot* r = t->gameObject().GetComponent<LumoRoot>()) return r;
  return nullptr;
}

bool LumoRoot::InLandscape(glm::ivec2 screenSize) const {
  return screenSize.x > screenSize.y && landscapeVirtualSize.x > 0 && landscapeVirtualSize.y > 0;
}

float LumoRoot::PixelsPerUnit(glm::ivec2 screenSize) const {
  // A blank height or a minimised window must not give infinite or NaN placements.
  if (screenSize.y <= 0) return 1.0f;
  const glm::vec2 pixels(screenSize);
  if (InLandscape(screenSize))
    return std::min(pixels.x / landscapeVirtualSize.x, pixels.y / landscapeVirtualSize.y);
  if (!(virtualHeight > 0)) return 1.0f;
  return pixels.y / virtualHeight;
}

glm::vec2 LumoRoot::ScreenSizeInUnits(glm::ivec2 screenSize) const {
  return glm::vec2(screenSize) / PixelsPerUnit(screenSize);
}

glm::vec2 LumoRoot::UnitsToPixels(glm::vec2 point, glm::ivec2 screenSize) const {
  return glm::vec2(screenSize) * 0.5f + point * PixelsPerUnit(screenSize);
}

glm::vec2 LumoRoot::PixelsToUnits(glm::vec2 pixels, glm::ivec2 screenSize) const {
  return (pixels - glm::vec2(screenSize) * 0.5f) / PixelsPerUnit(screenSize);
}

void LumoRoot::OnEnable() {
  // Placing a root is all it takes for its widgets to receive presses.
  if (Engine* engine = gameObject().engine()) LumoPressLayer::Of(*engine).Add(*this);
}

}  // namespace platform
