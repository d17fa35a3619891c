#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// The top of a widget-toolkit screen: it maps UI units to pixels. The screen is
// `virtualHeight` units high on every device (its width follows the window's shape) and the
// root's origin is the screen's centre. Widgets below it are placed by their transforms
// relative to the root's, in UI units.
//
// With a `landscapeVirtualSize`, a window wider than high is laid out in units of its own: the
// screen is at least that many units wide and high (one of the two exactly), so a layout made
// for that box fits any landscape window whole. A portrait or square window, or a root without
// it (0 0), uses `virtualHeight` alone. Objects with a LumoLandscapePlace take their landscape
// places while this holds.
class LumoRoot : public Component {
 public:
  float virtualHeight = 1920.0f;
  glm::vec2 landscapeVirtualSize{0.0f, 0.0f};

  // Whether a screen of this size uses the landscape units.
  bool InLandscape(glm::ivec2 screenSize) const;
  // The root that lays `go` out: the nearest on it or above it, or null.
  static LumoRoot* NearestTo(const GameObject& go);
  float PixelsPerUnit(glm::ivec2 screenSize) const;
  // The whole screen's width and height in UI units.
  glm::vec2 ScreenSizeInUnits(glm::ivec2 screenSize) const;
  // A point in the root's units to pixels, origin bottom left, and back.
  glm::vec2 UnitsToPixels(glm::vec2 point, glm::ivec2 screenSize) const;
  glm::vec2 PixelsToUnits(glm::vec2 pixels, glm::ivec2 screenSize) const;

  void OnEnable() override;
};

}  // namespace platform
