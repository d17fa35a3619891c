#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixBus.h"

struct Mix_Chunk;

namespace platform {

// Sound through SDL2_mixer: one mixer channel per voice. Clips are decoded to the device's
// format the first time they play and kept until the backend closes. SDL_mixer has one
// device per process, so only one of these can be open at a time.
//
// SDL_mixer's own sum of its channels saturates, so a few loud sounds at once clip. With a
// 16-bit device (the one asked for) every channel is summed by a MixBus instead, with
// headroom and a limiter: nothing clips however many sounds overlap.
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
  void SetPitch(int voice, float pitch) override;
  bool IsBusy(int voice) const override;

  // The bus that sums the voices; null when the device is not 16-bit.
  const MixBus* bus() const { return bus_.get(); }

 private:
  struct EffectSlot {
    MixBus* bus;
    int voice;
  };
  explicit MixerAudioBackend(int voices);
  static void CaptureVoice(int channel, void* stream, int bytes, void* slot);
  static void FinishMix(void* bus, unsigned char* stream, int bytes);
  // The decoded samples, or null (warned about once) when the mixer cannot read the file.
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);

  int voices_;
  std::unique_ptr<MixBus> bus_;
  std::vector<EffectSlot> slots_;
  std::map<std::shared_ptr<const AudioClip>, Mix_Chunk*> chunks_;
};

}  // namespace platform
