#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class CanvasScaleMode {
  ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels on every screen
  ScaleWithScreenSize,  // the layout made for `referenceResolution` grows with the screen
};

// How many pixels one unit of its object's canvas covers. Scaling with the screen compares
// the screen with the reference resolution on each axis and blends the two ratios by
// `matchWidthOrHeight` (0 follows the width, 1 the height) in log2 space: halfway between a
// screen twice as wide and one as high as the reference is a scale of sqrt(2), not 1.5, so
// the same match value feels the same on every screen shape.
class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  // Pixels per canvas unit on a screen of this size.
  float ScaleFactorFor(glm::ivec2 screenSize) const;
};

}  // namespace platform
