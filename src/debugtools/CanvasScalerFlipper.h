#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {
class CanvasScaler;
}

namespace Tolvane {

// Makes the canvas scaler on its object follow whichever screen side keeps the layout on the
// screen: a screen relatively taller than the reference layout matches its width (the
// layout's full width fits and the extra height is free), a relatively wider one matches its
// height. A scaler of constant pixel size is left alone.
class CanvasScalerFlipper : public platform::Component {
 public:
  bool adjustEveryFrame = false;

  // The match value for a screen of that size: 1 (height) when the reference is relatively
  // taller than the screen, else 0 (width).
  static float MatchFor(glm::vec2 referenceResolution, glm::ivec2 screenSize);
  // Sets the scaler's match for the engine's screen now.
  void Adjust();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace Tolvane
