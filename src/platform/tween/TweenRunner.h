#pragma once

namespace platform {

// Advances every live tween; the engine calls Advance once per frame after the per-frame steps.
class TweenRunner {
 public:
  void Advance(float deltaTime, float unscaledDeltaTime);
};

}  // namespace platform
