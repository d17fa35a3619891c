/*
 * Scales each frame by one gain shared by its channels, which carries over from one Process call
 * to the next.
 */
#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(float sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(1.0f - std::exp(-1.0f / std::max(1.0f, releaseSeconds * sampleRate))) {}

void PeakLimiter::Process(float* samples, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<long>(f) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // With a ceiling of 0.89, a peak of 1.78 pulls a full gain down to 0.5 at once; the release
    // covers only a share of the remaining gap per frame.
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
    for (int c = 0; c < channels; ++c) frame[c] *= gain_;
  }
}

}  // namespace platform
