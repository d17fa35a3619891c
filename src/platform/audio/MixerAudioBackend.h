#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

// Sound through SDL2_mixer: one mixer channel per voice. Clips are decoded to the device's
// format the first time they play and kept until the backend closes. SDL_mixer has one
// device per process, so only one of these can be open at a time.
class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 32;

  // Opens the default audio device; null, with the reason in `error`, when it cannot.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error, int voices = kDefaultVoices);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "SDL_mixer"; }
  int voiceCount() const override { return voices_; }
  void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
            bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsBusy(int voice) const override;

 private:
  explicit MixerAudioBackend(int voices) : voices_(voices) {}
  // The decoded samples, or null (warned about once) when the mixer cannot read the file.
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);

  int voices_;
  std::map<std::shared_ptr<const AudioClip>, Mix_Chunk*> chunks_;
};

}  // namespace platform
