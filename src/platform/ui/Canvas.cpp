#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasPressLayer.h"
#include "platform/ui/CanvasScaler.h"

namespace platform {

float Canvas::ScaleFactorFor(glm::ivec2 screenSize) const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFactorFor(screenSize);
}

void Canvas::OnEnable() {
  // Placing a canvas is all it takes for its buttons to receive presses.
  if (Engine* engine = gameObject().engine()) CanvasPressLayer::Of(*engine).Add(*this);
}

}  // namespace platform
