/*
 * Derives each random value from one shared 256-bit state. The integer and float mappings take a
 * single NextU64 step per draw, so one added or dropped draw shifts all later results until the
 * next Seed.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {

// xoshiro256** seeded through splitmix64.
uint64_t g_state[4];

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// A draw made by another file's static initializer before this one runs sees an all-zero state and
// gets 0.
struct AutoSeed {
  AutoSeed() { Random::Seed(1); }
} g_autoSeed;

}  // namespace

void Random::Seed(uint64_t seed) {
  for (uint64_t& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

float Random::Value() {
  // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding cannot
  // reach 1.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>(1ULL << 24);
}

int Random::Range(int min, int max) {
  // An empty range draws nothing and leaves the sequence where it was.
  if (max <= min) return min;
  // Widened first, as max - min can exceed an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace platform
