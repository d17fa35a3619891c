#pragma once

#include <cstdint>

namespace platform {

// Every time value the game reads, refreshed by the engine at the start of each frame.
// The clocks are sums over every frame since start, so they are kept in double: a float sum
// stops growing once a frame is less than half its last digit (at about 2^19 s, six days,
// with 60 frames a second), and loses frames long before. A component that keeps a reading
// in float gets the rounding of that one reading, never a clock that stalls.
struct Time {
  float deltaTime = 0;              // scaled frame time
  float unscaledDeltaTime = 0;      // frame time before the time scale
  float fixedDeltaTime = 0.02f;     // physics step length
  double time = 0;                  // scaled seconds since start
  double unscaledTime = 0;          // unscaled seconds since start
  double realtimeSinceStartup = 0;  // wall clock; follows the deterministic clock when headless
  double timeSinceLevelLoad = 0;    // scaled seconds since the last single scene load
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
