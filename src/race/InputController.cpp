/*
 * Measures the pointer's horizontal distance from a drag anchor each physics step, adds the
 * steering axis and shapes the sum through the curve. The anchor and the dragging flag carry over
 * between steps. Releasing the pointer ends the drag, so the next press sets a new anchor.
 */
#include "race/InputController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/input/SteeringAxis.h"
#include "platform/math/MathUtil.h"

void InputController::OnPhysicsStep() {
  if (!inputEnabled) {
    linearInput = 0;
    input = 0;
    return;
  }
  platform::Engine& engine = platform::Engine::Get();
  const platform::PointerState& pointer = platform::PointerInput::Of(engine).state();
  if (pointer.held && !dragging) {
    dragging = true;
    startDragPos = pointer.position;
  }
  float L = 0;
  if (pointer.held) {
    linearInput = 0;
    if (dragging) {
      const float x = pointer.position.x;
      const float dx = x - startDragPos.x;
      const float W = static_cast<float>(pointer.screenSize.x);
      const float Z = screenFractionIsControlZone;
      if (std::abs(dx) > Z * W) startDragPos.x = x - Z * platform::Sign(dx) * W;
      if (std::abs(dx) < deadZoneFraction * Z * W) {
        linearInput = 0;
      } else {
        // On a 1000 pixel wide screen with a zone of 0.25, 125 pixels steer 0.5 and 250 or more
        // steer 1.
        L = std::clamp(dx / W / Z, -1.0f, 1.0f);
        linearInput = L;
      }
    }
  } else {
    dragging = false;
    linearInput = 0;
  }
  // Keys and a stick steer as a drag of that size would, on top of any drag.
  const platform::SteeringAxis* axis = engine.FindService<platform::SteeringAxis>();
  if (axis && axis->value() != 0) {
    L = std::clamp(linearInput + axis->value(), -1.0f, 1.0f);
    linearInput = L;
  }
  // The curve sees only the magnitude, so both directions respond alike.
  input = inputCurve.Evaluate(std::abs(L)) * platform::Sign(linearInput);
}
