#include "platform/audio/MixBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/PeakLimiter.h"

using platform::MixBus;
using platform::PeakLimiter;

namespace {

constexpr int kRate = 44100;

// A stereo buffer of `frames` frames of a square wave at `level` (of full scale).
std::vector<int16_t> Square(int frames, float level, int period = 100) {
  std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    const auto v =
        static_cast<int16_t>(std::lround((f / (period / 2)) % 2 ? -level * 32767 : level * 32767));
    s[2 * f] = s[2 * f + 1] = v;
  }
  return s;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(MixBus, OverlappingLoudVoicesStayUnderTheCeiling) {
  for (int voices : {1, 4, 32}) {
    SCOPED_TRACE(voices);
    MixBus bus(32, 2, kRate);
    for (int v = 0; v < voices; ++v) bus.StartVoice(v, 1, 1, nullptr, 0);
    int peak = 0;
    for (int buffer = 0; buffer < 20; ++buffer) {
      std::vector<int16_t> out(2048, 0);
      for (int v = 0; v < voices; ++v) {
        auto samples = Square(1024, 1.0f, 60 + 10 * v);
        bus.Capture(v, samples.data(), static_cast<int>(samples.size()));
        EXPECT_EQ(Peak(samples), 0) << "the mixer's own sum gets silence";
      }
      bus.Finish(out.data(), static_cast<int>(out.size()));
      peak = std::max(peak, Peak(out));
    }
    EXPECT_LE(peak, std::lround(bus.limiter().ceiling() * 32768));
    EXPECT_GT(peak, 0.5 * 32768) << "limited, not silenced";
  }
}

TEST(MixBus, AQuietVoicePassesAtItsGainTimesTheHeadroom) {
  MixBus bus(4, 2, kRate);
  bus.StartVoice(2, 0.5f, 1, nullptr, 0);
  // Two pieces of one voice in one buffer (a clip that ends and restarts) land one after
  // the other; a voice that only starts in the second half adds from the buffer's start.
  auto first = Square(300, 0.5f), second = Square(724, 0.5f), other = Square(1024, 0.25f);
  const auto firstHanded = first, secondHanded = second, otherHanded = other;
  bus.StartVoice(3, 1, 1, nullptr, 0);
  bus.Capture(2, first.data(), 600);
  bus.Capture(2, second.data(), 1448);
  bus.Capture(3, other.data(), 2048);
  std::vector<int16_t> out(2048, 0);
  bus.Finish(out.data(), 2048);
  const auto expect = [](float a, float b) {
    return std::lround((a * 0.5f + b) * MixBus::kHeadroom);
  };
  for (int i : {0, 1, 599, 600, 601, 2047}) {
    const int16_t a = i < 600 ? firstHanded[i] : secondHanded[i - 600];
    EXPECT_NEAR(out[i], expect(a, otherHanded[i]), 1) << i;
  }
  EXPECT_EQ(bus.limiter().gain(), 1);
}

TEST(MixBus, APitchedLoopStepsThroughItsClip) {
  // A ramp of 8 stereo frames; at pitch 2 the bus reads every second frame and wraps.
  std::vector<int16_t> ramp;
  for (int f = 0; f < 8; ++f) ramp.insert(ramp.end(), {static_cast<int16_t>(f * 1000), 0});
  MixBus bus(1, 2, kRate);
  bus.StartVoice(0, 1, 2, ramp.data(), 8);
  std::vector<int16_t> handed(12, 7), out(12, 0);
  bus.Capture(0, handed.data(), 12);
  bus.Finish(out.data(), 12);
  for (int f = 0; f < 6; ++f)
    EXPECT_NEAR(out[2 * f], std::lround((f * 2 % 8) * 1000 * MixBus::kHeadroom), 1) << f;
  // Half speed lands between frames: the samples are blended.
  bus.SetPitch(0, 0.5f);
  std::vector<int16_t> more(4, 0), out2(4, 0);
  bus.Capture(0, more.data(), 4);
  bus.Finish(out2.data(), 4);
  EXPECT_NEAR(out2[0], std::lround(4000 * MixBus::kHeadroom), 1);  // where the first left off
  EXPECT_NEAR(out2[2], std::lround(4500 * MixBus::kHeadroom), 1);
}

TEST(PeakLimiter, DucksAtOnceAndComesBackSmoothly) {
  PeakLimiter limiter(kRate, 0.9f, 0.25f);
  std::vector<float> loud(2 * 100, 1.8f);
  limiter.Process(loud.data(), 100, 2);
  EXPECT_NEAR(limiter.gain(), 0.5f, 1e-6f);
  for (float v : loud) EXPECT_LE(v, 0.9f + 1e-6f);
  // Quiet again: the gain rises without a step, a little each frame, and is nearly back
  // after a second.
  std::vector<float> quiet(2 * kRate, 0.1f);
  limiter.Process(quiet.data(), kRate, 2);
  for (int f = 1; f < kRate; ++f) {
    ASSERT_GE(quiet[2 * f], quiet[2 * (f - 1)]);
    ASSERT_LT(quiet[2 * f] - quiet[2 * (f - 1)], 1e-4f);
  }
  EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
