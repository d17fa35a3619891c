#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/PeakLimiter.h"

namespace platform {

// The sum of the voices, mixed in floating point so that overlapping sounds add up instead
// of clipping, turned down by a fixed headroom and kept under full scale by a limiter
// before it becomes 16-bit samples. SDL_mixer still plays the clips (their positions,
// loops, pauses): each voice's samples are handed to Capture() instead of SDL_mixer's own
// saturating sum, and Finish() writes the limited mix once every voice is in.
//
// A looping voice may play at another pitch: the bus reads a looping clip itself, stepping
// through it `pitch` frames per frame (between kMinPitch and kMaxPitch), and ignores the
// samples it is handed, so a pitch can change while the loop plays without a jump.
//
// Threads: SetGain and SetPitch are called by the game while the device plays; StartVoice
// only while the voice is halted (the mixer's own locking orders it against the device);
// Capture and Finish run on the audio device's thread.
class MixBus {
 public:
  static constexpr float kHeadroom = 0.6f;  // about -4.4 dB, so a single clip is never limited
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4.0f;

  MixBus(int voices, int channels, float sampleRate, int maxFrames = 8192);

  void StartVoice(int voice, float gain, float pitch, const int16_t* loopSamples, int loopFrames);
  void SetGain(int voice, float gain);
  void SetPitch(int voice, float pitch);

  // One piece of one voice's samples, in the order SDL_mixer mixes them: each voice's
  // pieces of a device buffer one after the other from its start. Adds them to the bus at
  // the voice's gain and silences `data`.
  void Capture(int voice, int16_t* data, int samples);
  // Adds the bus to what SDL_mixer summed into `out` (silence, as every voice was taken),
  // limits it and starts the next buffer.
  void Finish(int16_t* out, int samples);

  const PeakLimiter& limiter() const { return limiter_; }

 private:
  struct Voice {
    std::atomic<float> gain{0};
    std::atomic<float> pitch{1};
    const int16_t* loop = nullptr;  // the clip's interleaved samples, for a pitched loop
    int loopFrames = 0;
    double phase = 0;  // frames into the loop
  };

  int channels_;
  std::unique_ptr<Voice[]> voices_;
  int voiceCount_;
  std::vector<float> bus_;
  int lastVoice_ = -1;  // the voice whose pieces Capture is adding, and where the next goes
  int offset_ = 0;
  PeakLimiter limiter_;
};

}  // namespace platform
