#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// The root of an engine-UI screen: it covers the whole screen, and the elements below it
// are laid out in its units (see CanvasScaler; one unit is one pixel without a scaler).
// Within a canvas, elements later in hierarchy order draw on top; canvases draw by
// `sortOrder`, higher on top, and of two with one order the later created is on top. A
// canvas below another canvas is part of the outer one.
//
// The engine UI draws over the widget toolkit, and so takes presses first.
class Canvas : public Component {
 public:
  int sortOrder = 0;

  // Pixels per canvas unit on a screen of this size: its object's enabled CanvasScaler,
  // else 1.
  float ScaleFactorFor(glm::ivec2 screenSize) const;

  void OnEnable() override;
};

}  // namespace platform
