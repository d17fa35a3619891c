#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// The top of a widget-toolkit screen: it maps UI units to pixels. The screen is
// `virtualHeight` units high on every device (its width follows the window's shape) and the
// root's origin is the screen's centre. Widgets below it are placed by their transforms
// relative to the root's, in UI units.
class LumoRoot : public Component {
 public:
  float virtualHeight = 1920.0f;

  float PixelsPerUnit(glm::ivec2 screenSize) const;
  // The whole screen's width and height in UI units.
  glm::vec2 ScreenSizeInUnits(glm::ivec2 screenSize) const;
  // A point in the root's units to pixels, origin bottom left, and back.
  glm::vec2 UnitsToPixels(glm::vec2 point, glm::ivec2 screenSize) const;
  glm::vec2 PixelsToUnits(glm::vec2 pixels, glm::ivec2 screenSize) const;

  void OnEnable() override;
};

}  // namespace platform
