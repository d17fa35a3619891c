#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Plays nothing, but keeps time as if it did: a voice is busy until its clip's length has
// passed on the given clock (paused time not counted), and a looping one until it is
// stopped. Headless runs use it, so sources end on the same frames with or without sound.
class NullAudioBackend : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 32;

  explicit NullAudioBackend(std::function<double()> clock, int voices = kDefaultVoices);

  const char* name() const override { return "null"; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
            bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  bool IsBusy(int voice) const override;

  // What the voice would sound like now (tests): its clip, or null when it is free.
  const AudioClip* clip(int voice) const;
  float volume(int voice) const { return voices_.at(voice).volume; }
  float pitch(int voice) const { return voices_.at(voice).pitch; }
  bool paused(int voice) const { return voices_.at(voice).paused; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 0;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double playedBeforePause = 0;  // seconds played up to the last pause
    double resumedAt = 0;          // clock reading when it last started or resumed
  };
  double Played(const Voice& v) const;

  std::function<double()> clock_;
  std::vector<Voice> voices_;
};

}  // namespace platform
