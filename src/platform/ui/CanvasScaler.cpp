#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::ScaleFactorFor(glm::ivec2 screenSize) const {
  // A zero-sized screen or reference (a minimised window, a blank field) or a zero factor
  // must not give an infinite or NaN scale that poisons every rectangle below it.
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1.0f;
  const float logWidth = std::log2(static_cast<float>(screenSize.x) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screenSize.y) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace platform
