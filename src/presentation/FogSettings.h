#pragma once

#include "platform/core/Component.h"

// Switches the scene's distance fog on while it is enabled, from `startDistance` (clear) to
// `endDistance` (all fog) from the camera. The colour stays whatever the level's colour
// scheme sets, so the far track melts into that scheme's horizon.
class FogSettings : public platform::Component {
 public:
  float startDistance = 50;
  float endDistance = 180;

  // Throws std::invalid_argument when the fog would end before it starts (no band to fade
  // in): the fog is left as it was.
  void OnEnable() override;
  void OnDisable() override;
};
