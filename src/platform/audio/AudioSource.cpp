#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// The audio of the engine the source lives in, without setting one up.
AudioSystem* ExistingAudio(const Component& c) {
  Engine* engine = c.gameObject().engine();
  return engine ? engine->FindService<AudioSystem>() : nullptr;
}

}  // namespace

void AudioSource::Play() {
  Engine* engine = gameObject().engine();
  if (!engine || !isActiveAndEnabled()) {
    Log::Warning("audio: cannot play the disabled audio source on \"" + gameObject().name() + "\"");
    return;
  }
  AudioSystem& audio = AudioSystem::Of(*engine);
  audio.Stop(voice_);
  voice_ = audio.Start(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = ExistingAudio(*this)) audio->Stop(voice_);
  voice_ = {};
}

void AudioSource::Pause() {
  if (AudioSystem* audio = ExistingAudio(*this)) audio->Pause(voice_);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = ExistingAudio(*this)) audio->Resume(voice_);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = ExistingAudio(*this);
  return audio && audio->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  // A source just added has no clip yet; that is no reason for a warning.
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace platform
