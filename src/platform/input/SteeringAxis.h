#pragma once

#include "platform/core/EngineService.h"

namespace platform {

// Steering from devices other than the pointer (arrow keys, A and D, a gamepad stick), from
// -1 (full left) to 1 (full right). The window writes it once per frame at the input step;
// the game adds it to the drag's steering, so a keyboard or a stick steers like a finger.
// Without a window it stays 0.
class SteeringAxis : public EngineService {
 public:
  // The engine's axis, added the first time it is asked for.
  static SteeringAxis& Of(Engine& engine);

  float value() const { return value_; }
  // Clamped to -1..1; a value that is not a number reads as no steering.
  void Set(float value);

 private:
  float value_ = 0;
};

}  // namespace platform
