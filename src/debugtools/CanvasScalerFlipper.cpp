#include "debugtools/CanvasScalerFlipper.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace Tolvane {

float CanvasScalerFlipper::MatchFor(glm::vec2 referenceResolution, glm::ivec2 screenSize) {
  // Compared as cross products: the same test as height / width on each side, without a
  // division by a zero width.
  const double referenceTall = static_cast<double>(referenceResolution.y) * screenSize.x;
  const double screenTall = static_cast<double>(screenSize.y) * referenceResolution.x;
  return referenceTall > screenTall ? 1.0f : 0.0f;
}

void CanvasScalerFlipper::Adjust() {
  auto* scaler = GetComponent<platform::CanvasScaler>();
  if (!scaler)
    throw std::runtime_error("missing component \"CanvasScaler\" on \"" + gameObject().name() +
                             "\"");
  if (scaler->uiScaleMode != platform::CanvasScaleMode::ScaleWithScreenSize) return;
  const glm::ivec2 screen = platform::Engine::Get().screenSize();
  // A minimised window has no shape to match; the scaler keeps what it has.
  if (screen.x <= 0 || screen.y <= 0) return;
  scaler->matchWidthOrHeight = MatchFor(scaler->referenceResolution, screen);
}

void CanvasScalerFlipper::OnStart() {
  Adjust();
}

void CanvasScalerFlipper::OnFrame() {
  if (adjustEveryFrame) Adjust();
}

}  // namespace Tolvane
