#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Curve.h"

// Turns a horizontal drag into a steering value between -1 and 1, once per physics step.
// The anchor of the drag follows the finger past the control zone's edge, so moving the
// finger back steers the other way at once. The keyboard's and a gamepad stick's steering
// axis adds to the drag, clamped, so they steer like a finger.
class InputController : public platform::Component {
 public:
  platform::Curve inputCurve = platform::Curve::Linear(0, 0, 1, 1);
  bool inputEnabled = false;
  float screenFractionIsControlZone = 0.25f;
  float deadZoneFraction = 0.05f;
  bool dragging = false;
  glm::vec2 startDragPos{0};
  float linearInput = 0;
  float input = 0;

  float Input() const { return input; }
  float LinearInput() const { return linearInput; }

  void OnPhysicsStep() override;
};
