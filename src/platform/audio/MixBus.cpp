/*
 * Sums the voices into one float buffer and turns it into 16-bit output once per device buffer.
 * Capture adds each voice's pieces at a running offset, using the gain, pitch and loop the other
 * methods set. Finish scales and limits the sum, writes it out and clears the bus, so it must
 * follow the last Capture of each buffer.
 */
#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

MixBus::MixBus(int voices, int channels, float sampleRate, int maxFrames)
    : channels_(std::max(1, channels)),
      voices_(std::make_unique<Voice[]>(static_cast<size_t>(std::max(0, voices)))),
      voiceCount_(std::max(0, voices)),
      bus_(static_cast<size_t>(maxFrames) * static_cast<size_t>(std::max(1, channels)), 0.0f),
      limiter_(sampleRate) {}

void MixBus::StartVoice(int voice, float gain, float pitch, const int16_t* loopSamples,
                        int loopFrames) {
  if (voice < 0 || voice >= voiceCount_) return;
  Voice& v = voices_[voice];
  v.gain = gain;
  v.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  v.loop = loopFrames > 0 ? loopSamples : nullptr;
  v.loopFrames = loopFrames;
  v.phase = 0;
}

void MixBus::SetGain(int voice, float gain) {
  if (voice >= 0 && voice < voiceCount_) voices_[voice].gain = gain;
}

void MixBus::SetPitch(int voice, float pitch) {
  if (voice >= 0 && voice < voiceCount_)
    voices_[voice].pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void MixBus::Capture(int voice, int16_t* data, int samples) {
  // A change of voice goes back to the start of the bus, so voices overlap while pieces of one
  // voice follow on: 1500 then 548 samples land at 0 and 1500.
  if (voice != lastVoice_) {
    lastVoice_ = voice;
    offset_ = 0;
  }
  const int room = static_cast<int>(bus_.size()) - offset_;
  const int n = std::clamp(samples, 0, std::max(0, room));
  if (voice >= 0 && voice < voiceCount_ && n > 0) {
    Voice& v = voices_[voice];
    const float gain = v.gain.load(std::memory_order_relaxed) / 32768.0f;
    const float pitch = v.pitch.load(std::memory_order_relaxed);
    float* out = bus_.data() + offset_;
    if (v.loop) {
      const int frames = n / channels_;
      const double length = v.loopFrames;
      for (int f = 0; f < frames; ++f) {
        const int i0 = static_cast<int>(v.phase);
        // The last frame blends into the first, so nothing is read past the clip: in a 100-frame
        // loop, phase 99.5 mixes frames 99 and 0 equally.
        const int i1 = i0 + 1 < v.loopFrames ? i0 + 1 : 0;
        const float t = static_cast<float>(v.phase - i0);
        for (int c = 0; c < channels_; ++c) {
          const float a = v.loop[i0 * channels_ + c], b = v.loop[i1 * channels_ + c];
          out[f * channels_ + c] += (a + (b - a) * t) * gain;
        }
        v.phase = std::fmod(v.phase + pitch, length);
      }
    } else {
      for (int i = 0; i < n; ++i) out[i] += static_cast<float>(data[i]) * gain;
    }
  }
  offset_ += n;
  // The mixer still adds this buffer to its own sum; left in place, the samples would be heard
  // twice.
  std::memset(data, 0, static_cast<size_t>(std::max(0, samples)) * sizeof(int16_t));
}

void MixBus::Finish(int16_t* out, int samples) {
  const int n = std::clamp(samples, 0, static_cast<int>(bus_.size()));
  for (int i = 0; i < n; ++i) bus_[i] = bus_[i] * kHeadroom + static_cast<float>(out[i]) / 32768.0f;
  limiter_.Process(bus_.data(), n / channels_, channels_);
  for (int i = 0; i < n; ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(bus_[i] * 32768.0f, -32767.0f, 32767.0f)));
    bus_[i] = 0;
  }
  // Without this reset, a lone voice would carry on at the old offset in the next buffer.
  lastVoice_ = -1;
  offset_ = 0;
}

}  // namespace platform
