#pragma once

#include <cstdint>

namespace platform {

// The one seeded random generator behind everything the game calls "random". Same seed,
// same sequence, on every platform (the generator and the mappings are our own).
class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t NextU64();
  // Uniform in 0 .. 1 (1 excluded).
  static float Value();
  // Uniform integer in min .. max, max excluded; min when max <= min.
  static int Range(int min, int max);
  // Uniform float in min .. max.
  static float Range(float min, float max);
};

}  // namespace platform
