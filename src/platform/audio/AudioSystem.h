#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineService.h"
#include "platform/core/Object.h"

namespace platform {

class AudioSource;

// A voice as a source holds it: which voice, and which use of it. A voice taken over by
// another source has moved on to a later generation, so the old holder reads as stopped.
struct AudioVoice {
  int index = -1;
  uint32_t generation = 0;
};

// The engine's sound: the backend, the voices sources play on, and the master volume and
// mute of the settings. Headless engines get the null backend; a windowed one gets
// SDL_mixer, or the null backend with a warning when no audio device opens, so a machine
// without sound still runs the game the same way.
//
// Voices are few (32). When all are busy, a new sound takes the voice of the least important
// one playing (the highest priority number; of equals, the one started first) if that one
// is not more important than itself; otherwise the new sound does not play.
class AudioSystem : public EngineService {
 public:
  // The running engine's audio, set up the first time it is asked for.
  static AudioSystem& Of(Engine& engine);

  explicit AudioSystem(Engine& engine);
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }
  // Stops everything and plays through `backend` from now on (tests, a device that returns).
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);  // clamped to 0 .. 1
  bool muted() const { return muted_; }
  void SetMuted(bool muted);

  // Starts the source's clip with its volume, loop flag and priority; an invalid voice
  // (index -1) when every voice holds a more important sound.
  AudioVoice Start(AudioSource& source);
  void Stop(AudioVoice voice);
  void Pause(AudioVoice voice);
  void Resume(AudioVoice voice);
  // Sounding: started, not ended, not stopped, not paused, not taken over.
  bool IsPlaying(AudioVoice voice) const;
  bool IsPaused(AudioVoice voice) const;
  // Voices holding a sound (playing or paused).
  int busyVoices() const;

  // Volumes and pitches follow their sources' fields; voices of destroyed sources stop.
  void OnAfterFrame(Engine& engine) override;

 private:
  struct Voice {
    Ref<AudioSource> owner;
    uint32_t generation = 0;
    int priority = 0;
    uint64_t startSequence = 0;
    float appliedVolume = 0;
    float appliedPitch = 1;
    bool paused = false;
  };
  bool Holds(AudioVoice voice) const;
  int PickVoice(int priority) const;
  float Gain(float sourceVolume) const;
  void ApplyVolumes();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  uint64_t nextSequence_ = 1;
  float masterVolume_ = 1;
  bool muted_ = false;
};

}  // namespace platform
