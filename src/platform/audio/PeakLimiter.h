#pragma once

namespace platform {

// Keeps a mix under a ceiling without looking ahead: each frame's loudest channel sets the
// gain it needs; a louder frame pulls the gain down at once (so no sample ever passes the
// ceiling), and the gain comes back up smoothly over `releaseSeconds` once the peak has
// gone, so a burst of sounds ducks the mix instead of clipping it. Below the ceiling the
// signal passes unchanged.
class PeakLimiter {
 public:
  explicit PeakLimiter(float sampleRate, float ceiling = 0.89f, float releaseSeconds = 0.25f);

  // Limits `frames` interleaved frames of `channels` samples in place.
  void Process(float* samples, int frames, int channels);
  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float release_;  // share of the way back to full gain covered each frame
  float gain_ = 1;
};

}  // namespace platform
