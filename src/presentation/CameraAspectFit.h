#pragma once

#include "platform/core/Component.h"

// Fits a camera's field of view to the window's shape. The game is framed for a portrait
// phone: `portraitFieldOfView` (vertical) at `designAspect` (width over height). A wider
// window keeps the vertical angle and so shows more to the sides and the road ever smaller;
// instead the vertical angle narrows as the window widens, by `widthShare` of what would
// keep the horizontal angle as designed (0: the vertical angle is kept, 1: the horizontal).
// A narrower window widens the vertical angle the same way, up to `maxFieldOfView`.
// Put it on the camera's object; it sets the field of view in its late per-frame step.
class CameraAspectFit : public platform::Component {
 public:
  float portraitFieldOfView = 60;
  float designAspect = 0.5625f;  // 9:16
  float widthShare = 0.6f;
  float maxFieldOfView = 75;

  // The vertical field of view, in degrees, for a window of `aspect` (width over height).
  float FieldOfViewFor(float aspect) const;

  void OnLateFrame() override;
};
