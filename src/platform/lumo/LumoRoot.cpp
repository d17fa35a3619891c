#include "platform/lumo/LumoRoot.h"

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoPressLayer.h"

namespace platform {

float LumoRoot::PixelsPerUnit(glm::ivec2 screenSize) const {
  // A blank height or a minimised window must not give infinite or NaN placements.
  if (!(virtualHeight > 0) || screenSize.y <= 0) return 1.0f;
  return static_cast<float>(screenSize.y) / virtualHeight;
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
