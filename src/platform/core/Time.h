#pragma once

#include <cstdint>

namespace platform {

// Every time value the game reads, refreshed by the engine at the start of each frame.
struct Time {
  float deltaTime = 0;              // scaled frame time
  float unscaledDeltaTime = 0;      // frame time before the time scale
  float fixedDeltaTime = 0.02f;     // physics step length
  float time = 0;                   // scaled seconds since start
  float unscaledTime = 0;           // unscaled seconds since start
  double realtimeSinceStartup = 0;  // wall clock; follows the deterministic clock when headless
  float timeSinceLevelLoad = 0;     // scaled seconds since the last single scene load
  float timeScale = 1;
  int targetFrameRate = -1;  // -1: as fast as the display allows
  int displayRefreshRate = 60;
  uint64_t frameCount = 0;
  float maximumDeltaTime = 0.3333333f;  // cap of physics catch-up per frame
  // How far the clock is past the last physics step, in steps (0 up to 1): what a renderer
  // interpolates body poses by, since physics and display rates differ.
  float fixedStepFraction = 0;
};

}  // namespace platform
