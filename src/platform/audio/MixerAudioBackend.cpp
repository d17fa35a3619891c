/*
 * Maps each voice to the SDL_mixer channel of the same index. Open brings up SDL audio, the device
 * and the channels in that order, and the destructor takes them down again. Play gets its decoded
 * samples through ChunkOf, whose cache the destructor frees.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

bool deviceOpen = false;

// Negative volumes must not get through, since Mix_Volume takes them as a query and changes
// nothing. 0.3 gives 38 of 128, and 1.5 gives 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error, int voices) {
  if (deviceOpen) {
    error = "the audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Stereo output at 44.1 kHz; mono clips are spread over both sides. 1024 frames keep the
  // latency of a tap's click near 25 ms.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // Balances the successful SDL_InitSubSystem above, which SDL counts per call.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(voices);
  deviceOpen = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(voices));
}

MixerAudioBackend::~MixerAudioBackend() {
  // -1 halts all channels, so no chunk is playing when it is freed.
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  // Mix_LoadWAV, with the file opened here so that a missing file says so.
  SDL_RWops* file = SDL_RWFromFile(clip->file().string().c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
  if (!chunk) Log::Warning("audio: cannot play " + clip->file().string() + ": " + SDL_GetError());
  // A failure is stored as null, so later calls do not try the file again. The key shares
  // ownership of the clip, so its address cannot be reused for another one.
  chunks_.emplace(clip, chunk);
  return chunk;
}

void MixerAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                             bool loop) {
  // Halting comes before the clip is checked, so a null or unreadable clip leaves the voice
  // silent.
  Mix_HaltChannel(voice);
  Mix_Chunk* chunk = clip ? ChunkOf(clip) : nullptr;
  if (!chunk) return;
  Mix_Volume(voice, MixerVolume(volume));
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
    Log::Warning("audio: cannot play " + clip->file().string() + ": " + Mix_GetError());
}

void MixerAudioBackend::Stop(int voice) {
  Mix_HaltChannel(voice);
}

void MixerAudioBackend::Pause(int voice) {
  Mix_Pause(voice);
}

void MixerAudioBackend::Resume(int voice) {
  Mix_Resume(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  Mix_Volume(voice, MixerVolume(volume));
}

bool MixerAudioBackend::IsBusy(int voice) const {
  // Mix_Playing counts a paused channel as playing, so a paused voice stays busy.
  return Mix_Playing(voice) != 0;
}

}  // namespace platform
