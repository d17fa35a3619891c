/*
 * Runs SDL_mixer channels as voices. Open starts the audio subsystem and the device, and the
 * constructor hooks in a MixBus when samples are 16-bit. From then on Play decodes the clip or
 * takes it from the cache, sets up the voice on the bus and starts the channel; the mixer hands
 * the channel's samples to CaptureVoice and, once the channels are mixed, the sum to FinishMix.
 * Without a bus, volume goes to the channel itself and pitch is ignored.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Set by a successful Open and cleared by the destructor, so a second Open fails while a backend
// lives.
bool deviceOpen = false;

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
    // Undoes the SDL_InitSubSystem above, since no backend exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(voices);
  deviceOpen = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(voices));
}

MixerAudioBackend::MixerAudioBackend(int voices) : voices_(voices) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
    Log::Warning("audio: the device is not 16-bit; sounds are mixed without a limiter");
    return;
  }
  bus_ = std::make_unique<MixBus>(voices, channels, static_cast<float>(rate));
  // Play hands the addresses of these slots to SDL_mixer, so slots_ must not grow after this loop.
  for (int i = 0; i < voices; ++i) slots_.push_back({bus_.get(), i});
  Mix_SetPostMix(&MixerAudioBackend::FinishMix, bus_.get());
}

void MixerAudioBackend::CaptureVoice(int, void* stream, int bytes, void* slot) {
  const auto& s = *static_cast<const EffectSlot*>(slot);
  s.bus->Capture(s.voice, static_cast<int16_t*>(stream), bytes / 2);
}

void MixerAudioBackend::FinishMix(void* bus, unsigned char* stream, int bytes) {
  static_cast<MixBus*>(bus)->Finish(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  // Unhooked while bus_ is still alive: members are destroyed only after this body, and the audio
  // thread must not call into a dead bus.
  Mix_SetPostMix(nullptr, nullptr);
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
  // A failed load is stored as null too, so later plays of the clip neither retry the file nor
  // warn again.
  chunks_.emplace(clip, chunk);
  return chunk;
}

void MixerAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                             bool loop) {
  Mix_HaltChannel(voice);  // which also drops the voice's capture effect
  Mix_Chunk* chunk = clip ? ChunkOf(clip) : nullptr;
  if (!chunk) return;
  if (bus_) {
    // Halted, the voice is not mixed until it plays again: its bus state is free to set.
    int rate = 0, channels = 1;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // alen counts bytes, and a frame takes 2 per channel: 176400 bytes in stereo are 44100 frames.
    const int frames = static_cast<int>(chunk->alen / (2u * static_cast<Uint32>(channels)));
    bus_->StartVoice(voice, volume, 1,
                     loop ? reinterpret_cast<const int16_t*>(chunk->abuf) : nullptr,
                     loop ? frames : 0);
    Mix_Volume(voice, MIX_MAX_VOLUME);
    // Registered on each Play, since the halt dropped it, and before the channel starts, so that
    // the first samples already go to the bus.
    if (Mix_RegisterEffect(voice, &MixerAudioBackend::CaptureVoice, nullptr, &slots_[voice]) == 0)
      Log::Warning(std::string("audio: cannot mix a voice through the limiter: ") + Mix_GetError());
  } else {
    Mix_Volume(voice, MixerVolume(volume));
  }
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
  if (bus_) {
    bus_->SetGain(voice, volume);
  } else {
    Mix_Volume(voice, MixerVolume(volume));
  }
}

void MixerAudioBackend::SetPitch(int voice, float pitch) {
  if (bus_) bus_->SetPitch(voice, pitch);
}

// Mix_Playing also counts a paused channel, so a paused voice stays busy.
bool MixerAudioBackend::IsBusy(int voice) const {
  return Mix_Playing(voice) != 0;
}

}  // namespace platform
